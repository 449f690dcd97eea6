// What a hostile lesson does to the page, in headless Chromium driven by Playwright: presses of
// 「終了（０）」 and 「初期画面（９）」 that began before the quit question answer nothing; a link typed
// into an open page applies as a fresh open would, at the question only after 9; links as sharing
// tools write them; a bare address stays bare; the QR view is a named modal dialog that says who can
// open its address; and no button's label breaks.
//   node web_classroom_test.mjs SITE_DIR RENDER_FRAME
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { chromium } from "playwright-core";
import jsQR from "jsqr";
import { PNG } from "pngjs";
import { KEY, check, finish, launch, pngText, settleOn, site, startServer, tool } from "./web_common.mjs";

const { server, url } = await startServer(site);
const browser = await launch();
const errors = [];
const watch = (page) => page.on("pageerror", (e) => errors.push(String(e)));
const ended = (page) => page.isVisible("#ended");

// --- The quit question, on a touch tablet that has a mouse too.
const tablet = await browser.newContext({ viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
let page = await tablet.newPage();
watch(page);
const cdp = await tablet.newCDPSession(page);
const centre = async (id, dx = 0) => {
  const b = await page.locator("#" + id).boundingBox();
  return { x: b.x + b.width / 2 + dx, y: b.y + b.height / 2 };
};
const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
await page.goto(url);
await settleOn("", "tablet: the first frame", page);

// A finger rests on 終了（０）, the key 0 brings the question, the finger lifts.
await touch("touchStart", [await centre("quit")]);
await page.keyboard.press("0");
await settleOn("0", "a finger resting on 終了（０）: the key 0 asks", page);
await touch("touchEnd", []);
await page.waitForTimeout(300);
check(!(await ended(page)), "the finger that rested before the question lifts: the demonstration goes on");
await settleOn("0", "the question is still asked", page);

// Then a finger rests on 初期画面（９） while it is off... (it comes on with the question): pressed
// before the question, let go at it, it does not start again either.
await page.keyboard.press("9");
await settleOn("", "9 starts again", page);
await touch("touchStart", [await centre("restart")]);
await page.keyboard.press("0");
await settleOn("0", "a finger on 初期画面（９） before the question: 0 asks", page);
await touch("touchEnd", []);
await page.waitForTimeout(300);
await settleOn("0", "the finger lifts from 初期画面（９）: still asking, nothing restarted", page);
// A press that begins after the question answers it.
await page.getByRole("button", { name: "初期画面（９）" }).tap();
await settleOn("", "a fresh tap of 初期画面（９） starts again", page);

// The mouse held on 終了（０）, a finger taps it (the question comes), the mouse is let go.
const q = await centre("quit");
await page.mouse.move(q.x, q.y);
await page.mouse.down();
await touch("touchStart", [await centre("quit", 4)]);
await touch("touchEnd", []);
await settleOn("0", "a tap of 終了（０） asks while the mouse is held on it", page);
await page.mouse.up();
await page.waitForTimeout(300);
check(!(await ended(page)), "the mouse held before the question is let go: the demonstration goes on");
await page.keyboard.press("9");
await settleOn("", "9 starts again after the mouse", page);

// Two fingers lifted together from 終了（０）.
await touch("touchStart", [await centre("quit", -6), await centre("quit", 6)]);
await touch("touchEnd", []);
await page.waitForTimeout(300);
check(!(await ended(page)), "two fingers lifted together: the second answers nothing");
await settleOn("0", "two fingers lifted together: the question is asked", page);
// And a fresh tap, 0.6 s after the question, answers: it ends.
await page.waitForTimeout(650);
await page.getByRole("button", { name: "終了（０）" }).tap();
await page.waitForTimeout(300);
check(await ended(page), "a fresh tap of 終了（０） at the question ends it");
await tablet.close();

// --- Links in an open page, and as sharing tools write them.
const desk = await browser.newContext({ viewport: { width: 1200, height: 800 } });
page = await desk.newPage();
watch(page);
await page.goto(url);
await settleOn("", "desk: the first frame", page);
await page.waitForTimeout(600);
check((await page.evaluate(() => location.href)) === url, `the bare address stays bare after loading (${await page.evaluate(() => location.href)})`);
await page.keyboard.press("5");
await settleOn("5", "desk: a key", page);
await page.waitForFunction(() => location.hash !== "", null, { timeout: 3000 }).catch(() => {});
check((await page.evaluate(() => location.hash)) === "#A=100,50&B=50,300&C=500,340&D=600,100",
      `aids= only with a letter (${await page.evaluate(() => location.hash)})`);
await page.keyboard.press("5");
await page.keyboard.press("t");
await settleOn("55t", "desk: another key and T", page);
// A new link typed in the open page: from the first figure, with exactly its aids.
await page.evaluate(() => { location.hash = "#A=120,40&B=50,300&C=500,350&D=600,100&aids=S"; });
await settleOn(KEY.page_down + KEY.page_down + KEY.home + "S", "a link typed into an open page applies as a fresh open", page);
// A bad one: the notice, nothing applied.
await page.evaluate(() => { location.hash = "#A=105,50&B=50,300&C=500,350&D=600,100"; });
await page.waitForTimeout(300);
check((await page.textContent("#notice")).includes("１０の倍数") && (await page.isVisible("#notice")), "a bad link typed in says why");
await settleOn(KEY.page_down + KEY.page_down + KEY.home + "S", "a bad link typed in applies nothing", page);
// At the question it waits: 9 applies it, after the restart.
await page.keyboard.press("0");
await settleOn(KEY.page_down + KEY.page_down + KEY.home + "S0", "the question", page);
check((await page.textContent("#prompt")) === "終了しますか。（Ｙ＝０，初期画面＝９）",
      `the prompt's region holds the prompt alone (${await page.textContent("#prompt")})`);
check((await page.textContent("#row-23")) === "平行四辺形 凸 EFGH=1/2 ABCD", `the names beside it are page text (${await page.textContent("#row-23")})`);
await page.evaluate(() => { location.hash = "#A=100,50&B=50,300&C=500,330&D=600,100&aids=T"; });
await page.waitForTimeout(300);
await settleOn(KEY.page_down + KEY.page_down + KEY.home + "S0", "a link typed at the question waits", page);
await page.keyboard.press("9");
await settleOn("55T", "after 9 it applies from the first figure", page);
await page.close();

// Commas and equals signs encoded, a trailing &: the same figure.
for (const hash of ["#A=120%2C40&B=50%2C300&C=500%2C350&D=600%2C100", "#A%3D120%2C40%26B%3D50%2C300%26C%3D500%2C350%26D%3D600%2C100",
                    "#A=120,40&B=50,300&C=500,350&D=600,100&"]) {
  page = await desk.newPage();
  watch(page);
  await page.goto(url + hash);
  await settleOn(KEY.page_down + KEY.page_down + KEY.home, `${hash}: the link's figure`, page);
  check(!(await page.isVisible("#notice")), `${hash}: no notice`);
  await page.close();
}
// Hostile items: quoted short, the notice within the page; huge numbers too large.
for (const [hash, why] of [["#" + "x".repeat(100000), "「" + "x".repeat(40) + "…」"], ["#" + "y".repeat(200000) + "=1", "…」"],
                           ["#A=99999999999999999999990,50&B=50,300&C=500,350&D=600,100", "大きすぎ"],
                           ["#A=10000000000000000000000000000,0&B=0,0&C=0,0&D=0,0", "大きすぎ"]]) {
  page = await desk.newPage();
  watch(page);
  await page.goto(url + hash);
  await settleOn("", `a hostile link (${hash.length} characters): nothing applied`, page);
  const text = await page.textContent("#notice"), box = await page.locator("#notice").boundingBox();
  check(text.includes(why) && text.length < 100, `it says why, briefly (${text.slice(0, 80)})`);
  check(box && box.x >= 0 && box.x + box.width <= 1200 && box.y + box.height <= 800, `the notice fits the page (${JSON.stringify(box)})`);
  await page.close();
}

// The largest corners open with one present more than the first figure: both timed in this run, for
// the record (the time to the first text row, which follows the first present).
const openTime = async (hash) => {
  const p = await desk.newPage();
  watch(p);
  const t0 = Date.now();
  await p.goto(url + hash);
  await p.waitForFunction(() => document.getElementById("row-0") && document.getElementById("row-0").textContent !== "", null, { timeout: 10000 });
  await p.waitForFunction(() => !document.documentElement.classList.contains("starting"), null, { timeout: 10000 });
  const t = Date.now() - t0, notice = await p.isVisible("#notice");
  await p.close();
  return { t, notice };
};
const largest = "#A=-100000,-100000&B=-100000,100000&C=100000,100000&D=100000,-100000";
const times = { first: [], largest: [] };
for (let i = 0; i < 3; i++) {
  times.first.push((await openTime("")).t);
  const l = await openTime(largest);
  times.largest.push(l.t);
  check(!l.notice, "the largest corners open with no notice");
}
console.log(`measured: open to the first rows, the first figure ${times.first} ms, the largest corners ${times.largest} ms`);
page = await desk.newPage();
watch(page);
await page.goto(url + largest);
await page.waitForFunction(() => location.hash.includes("A=-100000"), null, { timeout: 5000 }).catch(() => {});
check((await page.evaluate(() => location.hash)) === largest, "the largest corners' address stays as it is");
await page.close();

// 「もう一度始める」 after quitting starts at the first figure.
page = await desk.newPage();
watch(page);
await page.goto(url + "#A=120,40&B=50,300&C=500,350&D=600,100&aids=T");
await settleOn(KEY.page_down + KEY.page_down + KEY.home + "T", "a link before quitting", page);
await page.keyboard.press("0");
await page.keyboard.press("0");
await page.waitForSelector("#ended:not([hidden])");
await Promise.all([page.waitForEvent("load"), page.getByRole("button", { name: "もう一度始める" }).click()]);
await settleOn("", "もう一度始める opens the first figure", page);
check((await page.evaluate(() => location.hash)) === "", "with a bare address");
await page.close();

// --- The QR view: a modal dialog with a name, the focus inside it, a line for pupils.
page = await desk.newPage();
watch(page);
await page.goto(url);
await settleOn("", "QR: the first frame", page);
await (await tool(page, "qr")).focus();
await page.keyboard.press("Enter");
await page.waitForSelector("#qr-code svg", { timeout: 3000 }).catch(() => {});
const dialog = page.getByRole("dialog", { name: "このページのＱＲコード" });
check(await dialog.isVisible(), "the QR view is a dialog with a name");
check(await page.evaluate(() => document.getElementById("qr-view").contains(document.activeElement)), "the focus moves into it");
for (let i = 0; i < 3; i++) await page.keyboard.press("Tab");
check(await page.evaluate(() => document.getElementById("qr-view").contains(document.activeElement)), "Tab keeps the focus inside it");
check((await page.textContent("#qr-reach")).includes("タブレットでは開けません"), "from 127.0.0.1 it says tablets cannot open it");
check(!(await page.textContent("#qr-hint")).includes("カメラ"), "and does not say that a camera opens the figure");
await page.keyboard.press("Enter");
check(!(await dialog.isVisible()), "Enter on its button closes it");
// 「ＱＲコード」 closed its tray as the view opened: the focus returns to the tray's button.
check(await page.evaluate(() => document.activeElement.id === "tray-share"), "the focus returns to 「共有」, where ＱＲコード stands");
await settleOn("", "nothing reached the figure", page);
// An address too long for a code: the view says so, and nothing throws.
await page.evaluate(() => history.replaceState(null, "", location.pathname + "?" + "z".repeat(3000)));
await (await tool(page, "qr")).click();
await page.waitForTimeout(300);
check((await dialog.isVisible()) && (await page.textContent("#qr-hint")).includes("長すぎ"), "an address too long for a code says so");
await page.keyboard.press("Escape");
await page.close();

// From a school's server by name the line is not there; from a file it is.
const named = await chromium.launch({
  executablePath: process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"]).toString().trim(),
  args: ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
         "--host-resolver-rules=MAP school.example 127.0.0.1"],
});
for (const [where, address, says] of [["a school's server", url.replace("127.0.0.1", "school.example"), ""],
                                      ["a file", pathToFileURL(site + "/index.html").href, "タブレットでは開けません"]]) {
  const p = await (await named.newContext({ viewport: { width: 1200, height: 800 } })).newPage();
  watch(p);
  await p.goto(address);
  await settleOn("", `${where}: the first frame`, p);
  await (await tool(p, "qr")).click();
  await p.waitForSelector("#qr-view:not([hidden])", { timeout: 3000 }).catch(() => {});
  const reach = (await p.isVisible("#qr-reach")) ? await p.textContent("#qr-reach") : "";
  check(says ? reach.includes(says) : reach === "", `${where}: the QR view says "${reach}"`);
  const camera = (await p.textContent("#qr-hint")).includes("カメラで読み取る");
  check(camera === !says, `${where}: the view ${says ? "does not say" : "says"} what a tablet's camera does with it`);
}

// 「カード」: 1280x960, the saved picture above a band in the palette's background; from a school's
// server the band holds the figure's link, without its path, as a QR code at its right; from this
// machine (loopback) it holds none.
const png = async (download) => PNG.sync.read(readFileSync(await download.path()));
const cardPage = async (address) => {
  const p = await (await named.newContext({ viewport: { width: 1200, height: 800 }, acceptDownloads: true })).newPage();
  watch(p);
  await p.goto(address);
  for (const k of ["5", "S"]) await p.keyboard.press(k);
  await settleOn("5S", "the card's figure", p);
  return p;
};
for (const [where, base, coded] of [["a school's server", url.replace("127.0.0.1", "school.example"), true], ["loopback", url, false]]) {
  const p = await cardPage(base);
  const [saved] = await Promise.all([p.waitForEvent("download"), (await tool(p, "save")).click()]);
  const [carded] = await Promise.all([p.waitForEvent("download"), (await tool(p, "card")).click()]);
  const picture = await png(saved), card = await png(carded);
  // Both carry the figure's link with its path, from the first figure: C up once, the lengths' aid.
  for (const [what, file] of [["picture", saved], ["card", carded]]) {
    const carried = pngText(readFileSync(await file.path()), "midpoints-link");
    check(carried === base + "#aids=S&path=i", `${where}: the ${what} carries the figure's link with its path (${carried})`);
  }
  check(card.width === 1280 && card.height === 960, `${where}: the card is ${card.width}x${card.height}`);
  let same = 0;
  for (let i = 0; i < 1280 * 800 * 4; i++) if (card.data[i] === picture.data[i]) same++;
  check(same === 1280 * 800 * 4, `${where}: its top is the saved picture, pixel for pixel`);
  const band = { width: 1280, height: 160, data: card.data.subarray(1280 * 800 * 4) };
  const read = jsQR(new Uint8ClampedArray(band.data), band.width, band.height);
  const link = await p.evaluate(() => location.href);
  check(coded ? read && read.data === link : read === null,
        `${where}: ${coded ? "the band's code opens the figure shown" : "the band has no code"} (${read && read.data})`);
  // The band's text in the palette's foreground, in each of its four lines; its background elsewhere.
  const lit = (y0, y1) => { let n = 0; for (let y = y0; y < y1; y++) for (let x = 0; x < 1100; x++) if (band.data[(y * 1280 + x) * 4] > 128) n++; return n; };
  check(lit(0, 64) > 500 && lit(64, 96) > 200 && lit(96, 128) > 200 && lit(128, 160) > 100,
        `${where}: the band holds the shape in large text, the readout's two lines and the date (${[lit(0, 64), lit(64, 96), lit(96, 128), lit(128, 160)]})`);
  check(carded.suggestedFilename().startsWith("中点四角形-カード-"), `${where}: the card's name (${carded.suggestedFilename()})`);
  await p.close();
}
await named.close();

// --- No label breaks: each of the page's own buttons holds its label on one line, with a tenth to spare.
const labels = async (p) => p.evaluate(() => [...document.querySelectorAll(".command, .aid, .tool, .corner")]
  .filter((b) => b.getClientRects().length > 0).map((b) => {
    const r = document.createRange();
    r.selectNodeContents(b);
    return { text: b.textContent, lines: new Set([...r.getClientRects()].map((x) => Math.round(x.top))).size,
             label: r.getBoundingClientRect().width, room: b.clientWidth };
  }));
// This machine's font is narrower than the fonts of pupils' devices; a wider one is tried as well, by
// spacing the letters as a wide font would.
for (const wide of [false, true]) {
  for (const [w, h, touchscreen] of [[800, 600, false], [1024, 768, false], [1366, 768, false], [1920, 1080, false],
                                     [1024, 768, true], [1366, 768, true], [768, 1024, true], [390, 844, true], [844, 390, true]]) {
    const ctx = await browser.newContext({ viewport: { width: w, height: h }, hasTouch: touchscreen, isMobile: touchscreen });
    if (wide) await ctx.addInitScript(() => {
      const add = () => {
        if (!document.documentElement) return false;
        const s = document.createElement("style");
        s.textContent = "button { letter-spacing: 3px; }";
        document.documentElement.append(s);
        return true;
      };
      if (!add()) new MutationObserver((m, o) => { if (add()) o.disconnect(); }).observe(document, { childList: true });
    });
    const p = await ctx.newPage();
    watch(p);
    await p.goto(url);
    const name = `${w}x${h}${touchscreen ? " touch" : ""}${wide ? ", a wide font" : ""}`;
    await settleOn("", `${name}: the first frame`, p);
    await p.evaluate(() => document.fonts.ready);
    await p.waitForTimeout(300);
    const bad = (await labels(p)).filter((l) => l.lines !== 1 || l.room < 1.1 * l.label);
    check(bad.length === 0, `${name}: every label on one line with room to spare ${JSON.stringify(bad)}`);
    await ctx.close();
  }
}

check(errors.length === 0, `no error in the page (${errors.join(" | ")})`);
await browser.close();
server.close();
finish();
