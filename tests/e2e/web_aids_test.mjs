// The lesson aids on the web page, in headless Chromium driven by Playwright: T, S and L by key and by
// their buttons, each frame held to the headless frame of the same keys; the row of lengths and areas
// read from the page; the buttons pressed as the program says; and the live region telling that EFGH
// has become a rhombus.
//   node web_aids_test.mjs SITE_DIR RENDER_FRAME
import { KEY, check, cssOf, finish, launch, settleOn, site, startServer } from "./web_common.mjs";

const { server, url } = await startServer(site);
const browser = await launch();
const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
await page.goto(url);
await settleOn("", "the first frame, every aid off", page);
const pressed = () => page.evaluate(() => ["T", "S", "L"].map((k) => document.getElementById("aid-" + k).getAttribute("aria-pressed")).join(""));

let keys = "";
for (const [key, what] of [["t", "T: the diagonals"], ["s", "S: lengths and areas"], ["L", "L: bright-room colours"]]) {
  await page.keyboard.press(key);
  keys += key;
  await settleOn(keys, `${what}, by key`, page);
}
check((await pressed()) === "truetruetrue", "the three buttons are pressed as the program says");
check(await page.evaluate(() => document.body.classList.contains("bright")), "the page turns white with L");
check((await page.textContent("#row-24")) === "AC=50.0 BD=58.5 EF=25.0 FG=29.3 ABCD=1225 EFGH=612.5（単位は１０ドット）",
      `row 24 is page text (${await page.textContent("#row-24")})`);
check((await page.textContent("#row-23")) === "平行四辺形 凸 EFGH=1/2 ABCD", `row 23's names are page text (${await page.textContent("#row-23")})`);

// D to (530, 160): seven presses of 7 and six of 8 make EFGH a rhombus.
for (const k of "7777777888888") {
  await page.keyboard.press(k);
  keys += k;
}
await settleOn(keys, "D moved to (530, 160)", page);
await page.waitForFunction(() => document.getElementById("shape").textContent !== "", null, { timeout: 3000 }).catch(() => {});
check((await page.textContent("#shape")) === "ＥＦＧＨはひし形になりました", `the live region says EFGH became a rhombus (${await page.textContent("#shape")})`);
check((await page.textContent("#row-24")).includes("ABCD=1000 EFGH=500（"), "row 24 has the rhombus's areas");
check((await page.textContent("#row-23")) === "ひし形 凸 EFGH=1/2 ABCD", "row 23 names the rhombus");

for (const key of ["T", "s", "l"]) await page.keyboard.press(key);
keys += "Tsl";
await settleOn(keys, "every aid off again: the frame of the moves alone", page);
await settleOn("7777777888888", "which is the frame of the moves without any aid", page);
check((await pressed()) === "falsefalsefalse", "the buttons are no longer pressed");
check(((await page.textContent("#row-24").catch(() => "")) || "") === "", "row 24 is empty again");

// The marks, the proof and the record by their keys on the page; each step of the proof announced once.
const q = "（終了＝0）";
const stepTexts = ["△ＡＢＣで　Ｅ、Ｆは辺ＡＢ、ＢＣの中点だから　ＥＦ∥ＡＣ、ＥＦ＝１／２ＡＣ　" + q,
                   "△ＣＤＡで　Ｇ、Ｈは辺ＣＤ、ＤＡの中点だから　ＨＧ∥ＡＣ、ＨＧ＝１／２ＡＣ　" + q,
                   "よって　ＥＦ∥ＨＧ、ＥＦ＝ＨＧ　１組の対辺が平行でその長さが等しいから、四角形ＥＦＧＨは平行四辺形" + q];
for (const [key, what] of [["m", "M: the marks"], ["r", "R: a dot at D, the vertex moved last"], ["p", "P: the proof's first step"]]) {
  await page.keyboard.press(key);
  keys += key;
  await settleOn(keys, `${what}, by key`, page);
}
for (let step = 0; step < 3; step++) {
  if (step) {
    await page.keyboard.press("p");
    keys += "p";
    await settleOn(keys, `P: the proof's step ${step + 1}`, page);
  }
  const said = await page.waitForFunction((want) => document.getElementById("shape").textContent === want, stepTexts[step], { timeout: 3000 })
    .then(() => true, () => false);
  check(said, `the live region says step ${step + 1} once (${await page.textContent("#shape")})`);
}
await page.evaluate(() => { document.getElementById("shape").textContent = ""; });
await page.keyboard.press("5");
keys += "5";
await settleOn(keys, "a move during the proof: its step follows the figure", page);
check((await page.textContent("#shape")) === "", "a move says no step again");
for (const key of ["p", "x", "m"]) await page.keyboard.press(key);
keys += "pxm";
await settleOn(keys, "the proof off, the dots cleared, the marks off", page);
await settleOn("7777777888888" + "5", "which is the frame of the moves alone", page);

// The trays by keyboard: Tab reaches each closed tray's button and skips its hidden tools; Enter
// opens it with the focus on its first tool, the tools work by Enter, and Esc closes it and gives
// the focus back to its button.
{
  const focused = () => page.evaluate(() => document.activeElement.id);
  await page.focus("#tray-aids");
  await page.keyboard.press("Tab");
  check((await focused()) === "tray-share", `Tab goes from a closed 「授業の補助」 to 「共有」 (${await focused()})`);
  await page.keyboard.press("Shift+Tab");
  await page.keyboard.press("Enter");
  check((await page.getAttribute("#tray-aids", "aria-expanded")) === "true" && (await focused()) === "aid-T",
        `Enter opens 「授業の補助」, the focus on 「対角線」 (${await focused()})`);
  await page.keyboard.press("Enter");
  await page.keyboard.press("Tab");
  await page.keyboard.press("Enter");
  keys += "TS";
  await settleOn(keys, "Enter on 「対角線」, Tab, Enter on 「長さと面積」: T and S", page);
  await page.keyboard.press("Escape");
  check((await page.getAttribute("#tray-aids", "aria-expanded")) === "false" && (await focused()) === "tray-aids",
        `Esc closes it and the focus is back on 「授業の補助」 (${await focused()})`);
  check((await page.getAttribute("#tray-aids", "aria-label")) === "授業の補助（対角線・長さと面積がオン）", "its name tells the aids on");
  await settleOn(keys, "Esc reaches no key of the program's", page);
  for (const key of ["T", "S"]) await page.keyboard.press(key);
  keys += "TS";
  await settleOn(keys, "the aids off again", page);
  check((await page.getAttribute("#tray-aids", "aria-label")) === "授業の補助", "and its name is its own again");
}

// By their buttons, on a tablet.
const tablet = await browser.newContext({ viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
const t = await tablet.newPage();
await t.goto(url);
await settleOn("", "tablet: the first frame", t);
keys = "";
let proofWidth = 0;
const cdp = await tablet.newCDPSession(t);
const touch = (type, touchPoints) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
const tap = async (at) => { await touch("touchStart", [at]); await touch("touchEnd", []); };
const centre = async (locator) => { const b = await locator.boundingBox(); return { x: b.x + b.width / 2, y: b.y + b.height / 2 }; };
const tray = t.locator("#tray-aids");
await tap(await centre(tray));
check((await tray.getAttribute("aria-expanded")) === "true", "tablet: a tap opens 「授業の補助」");
// The aids, the marks, the proof step by step (its button names its step), and the record, one
// after another in the open tray: each button, the key it gives, its name after the press, and
// whether it then shows pressed.
for (const [name, key, after, pressed] of [["対角線", "T", "対角線", "true"], ["長さと面積", "S", "長さと面積", "true"],
                                            ["明るい画面", "L", "明るい画面", "true"], ["しるし", "M", "しるし", "true"],
                                            ["証明", "P", "証明（１／３）", "true"], ["証明（１／３）", "P", "証明（２／３）", "true"],
                                            ["跡を残す", "R", "跡を残す", null], ["跡を消す", "X", "跡を消す", null]]) {
  const b = t.getByRole("button", { name, exact: true });
  const box = await b.boundingBox();
  check(box.width >= 44 && box.height >= 44, `tablet: 「${name}」 is at least 44x44 CSS pixels`);
  await tap(await centre(b));
  keys += key;
  await settleOn(keys, `tablet: 「${name}」 gives the frame of ${key}`, t);
  const now = t.getByRole("button", { name: after, exact: true });
  check(await now.count() === 1, `tablet: then the button is named 「${after}」`);
  check((await now.textContent()) === after, `tablet: and shows 「${after}」 on its face (${await now.textContent()})`);
  if (pressed) {
    check((await now.getAttribute("aria-pressed")) === pressed, `tablet: 「${after}」 is pressed`);
    const form = await now.evaluate((b) => getComputedStyle(b).boxShadow);
    check(form !== "none", `tablet: 「${after}」 shows it is on by form, not colour alone (${form})`);
  }
  if (key === "P") {
    const width = (await now.boundingBox()).width;
    proofWidth = proofWidth || width;
    check(width === proofWidth, `tablet: 「${after}」 keeps its width through the steps (${width}, ${proofWidth})`);
  }
  check((await tray.getAttribute("aria-expanded")) === "true", `tablet: the tray stays open after 「${name}」`);
}
// A tap outside closes the tray and does nothing else: a drag of C begun there moves nothing, and
// neither does a tap on a move key.
{
  const from = await cssOf(t, 440, 310), to = await cssOf(t, 380, 250);
  await touch("touchStart", [from]);
  for (let i = 1; i <= 4; i++) await touch("touchMove", [{ x: from.x + (to.x - from.x) * i / 4, y: from.y + (to.y - from.y) * i / 4 }]);
  await touch("touchEnd", []);
  await t.waitForTimeout(300);
  await settleOn(keys, "tablet: a drag begun outside the open tray closes it and moves no vertex", t);
  check((await tray.getAttribute("aria-expanded")) === "false", "tablet: the tray is closed");
  const name = await tray.getAttribute("aria-label"), form = await tray.evaluate((b) => getComputedStyle(b).boxShadow);
  check(name === "授業の補助（対角線・長さと面積・明るい画面・しるし・証明（２／３）がオン）" && form !== "none",
        `tablet: closed, 「授業の補助」 shows by form and name that its aids are on (${name}, ${form})`);
  // A tap on an on-screen key with the tray open closes the tray and counts as the key: no tap on a
  // key is lost to a tray left open.
  await tap(await centre(tray));
  await tap(await centre(t.getByRole("button", { name: "点Ａを右へ" })));
  await t.waitForTimeout(300);
  await settleOn(keys + KEY.page_down, "tablet: a tap on a move key with the tray open closes it and moves A", t);
  check((await tray.getAttribute("aria-expanded")) === "false", "tablet: and the tray is closed");
  await tap(await centre(tray));
  await tap(await centre(tray));
  check((await tray.getAttribute("aria-expanded")) === "false", "tablet: a second tap on 「授業の補助」 closes it");
  await tap(await centre(t.getByRole("button", { name: "点Ａを右へ" })));
  await settleOn(keys + KEY.page_down + KEY.page_down, "tablet: with the tray closed, the move key moves A", t);
}
await tablet.close();

await browser.close();
server.close();
finish();
