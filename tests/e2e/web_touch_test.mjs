// The web build in pupils' hands, in headless Chromium driven by Playwright: on a touch-only tablet
// (1024x768 at 2x) every on-screen key, a held key, a finger's drag, quitting and restarting, and
// opening again with no network; on a desktop, a mouse drag. Each path must give exactly the frame of
// the keys it stands for.
//   node web_touch_test.mjs SITE_DIR RENDER_FRAME
import { KEY, check, cssOf, differingIn, fingerprint, finish, launch, render, settleOn, site, startServer } from "./web_common.mjs";

const { server, url } = await startServer(site);
const browser = await launch();

// The buttons' accessible names, and the key texts of the keys they stand for.
const moves = [
  ["Ａ", [KEY.home, KEY.delete, KEY.end, KEY.page_down]], ["Ｂ", [KEY.up, KEY.left, KEY.down, KEY.right]],
  ["Ｃ", ["5", "1", "2", "3"]], ["Ｄ", ["/", "7", "8", "9"]],
];
const directions = ["上", "左", "下", "右"];
const names = [...moves.flatMap(([p]) => directions.map((d) => `点${p}を${d}へ`)), "終了（０）", "初期画面（９）"];

async function changed(page, before) {
  for (let t = 0; t < 200 && (await fingerprint(page)) === before; t++) await page.waitForTimeout(5);
}

// --- A touch-only tablet.
const tablet = await browser.newContext({ viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
const page = await tablet.newPage();
await page.goto(url);
await settleOn("", "tablet: the first frame", page);
check(await page.isVisible("#pad"), "tablet: the on-screen keys are shown on a touch screen");
check((await page.textContent("#hint")).includes("ドラッグ"), "tablet: one line says what a finger can do");

const { picture } = await cssOf(page, 0, 0);
let all = true, big = true, apart = true;
for (const name of names) {
  const b = page.getByRole("button", { name, exact: true });
  all = all && (await b.count()) === 1;
  const box = await b.boundingBox();
  big = big && box.width >= 44 && box.height >= 44;
  apart = apart && (box.x >= picture.x + picture.width || box.x + box.width <= picture.x ||
                    box.y >= picture.y + picture.height || box.y + box.height <= picture.y);
}
for (const id of ["#pad-toggle", "#fullscreen"]) {
  const box = await page.locator(id).boundingBox();
  apart = apart && (box.x >= picture.x + picture.width || box.x + box.width <= picture.x ||
                    box.y >= picture.y + picture.height || box.y + box.height <= picture.y);
}
check(all, "tablet: every button is found by its accessible name");
check(big, "tablet: every button is at least 44x44 CSS pixels");
check(apart, "tablet: no button covers the picture");
check(await page.getByRole("button", { name: "初期画面（９）" }).isDisabled(), "tablet: 初期画面（９） is off while the figure moves");

let keys = "";
for (const [p, texts] of moves) {
  for (let i = 0; i < 4; i++) {
    const before = await fingerprint(page);
    await page.getByRole("button", { name: `点${p}を${directions[i]}へ` }).tap();
    keys += texts[i];
    await changed(page, before);
  }
  await settleOn(keys, `tablet: the four buttons of ${p} give the frame of their keys`, page);
}
check(await page.evaluate(() => document.activeElement === document.body || document.activeElement.id === "screen"),
      "tablet: a tapped button does not take the focus");

// Held for a second: one press, then after 400 ms about 15 a second.
const cdp = await tablet.newCDPSession(page);
const box = await page.getByRole("button", { name: "点Ｃを右へ" }).boundingBox();
const centre = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [centre] });
await page.waitForTimeout(1000);
await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
await page.waitForTimeout(200);
let held = 0;
for (let n = 1; n <= 30 && !held; n++) if ((await differingIn(page, render(keys + "3".repeat(n)))) === 0) held = n;
check(held >= 6 && held <= 14, `tablet: a button held for a second repeats as a held key (${held} moves)`);
keys += "3".repeat(held);

// 「ＱＲコード」 by a finger, as real touches with the click the browser adds: each tap opens or closes
// the view exactly once, the first time, every time after, and after 「カード」 too. A tool that opens a
// view of its own closes its tray: the tray is opened anew for each.
const tapAt = async (locator) => {
  const b = await locator.boundingBox();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: b.x + b.width / 2, y: b.y + b.height / 2 }] });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await page.waitForTimeout(500);
};
const qrShown = () => page.evaluate(() => !document.getElementById("qr-view").hidden);
const qrButton = page.getByRole("button", { name: "ＱＲコード", exact: true });
for (const when of ["the first time", "the second time", "the third time", "after 「カード」"]) {
  await tapAt(page.locator("#tray-share"));
  if (when === "after 「カード」") {
    await tapAt(page.getByRole("button", { name: "カード", exact: true }));
    await tapAt(page.locator("#tray-share"));
  }
  await tapAt(qrButton);
  check(await qrShown(), `tablet: a tap on 「ＱＲコード」 opens the view, ${when}`);
  await tapAt(page.locator("#qr-hint"));
  check(!(await qrShown()), `tablet: a tap on the view closes it, ${when}`);
}
await settleOn(keys, "tablet: the taps on the QR view moved nothing", page);

// Every other button by a finger acts once a tap, the click after it included: each row taps a
// button and reads what one act leaves (two would undo it, or give two pictures).
const state = (id, attribute) => page.evaluate(([id, a]) => String(a === "hidden" ? document.getElementById(id).hidden
                                                                       : document.getElementById(id).getAttribute(a)), [id, attribute]);
let downloads = 0;
page.on("download", () => { downloads++; });
for (const [id, read, want] of [
  ["tray-share", () => state("tray-share", "aria-expanded"), "true"],
  ["tray-share", () => state("tray-share", "aria-expanded"), "false"],
  ["tray-share", () => state("tray-share", "aria-expanded"), "true"],
  ["save", async () => { await page.waitForTimeout(1000); return String(downloads); }, "1"],
  ["tray-share", () => state("tray-share", "aria-expanded"), "true"],
  ["card", async () => { await page.waitForTimeout(1500); return String(downloads); }, "2"],
  ["tray-share", () => state("tray-share", "aria-expanded"), "true"],
  ["tray-share", () => state("tray-share", "aria-expanded"), "false"],
  ["tray-aids", () => state("tray-aids", "aria-expanded"), "true"],
  ["replay", () => state("replay", "aria-pressed"), "true"],
  ["replay", () => state("replay", "aria-pressed"), "false"],
  ["tray-aids", () => state("tray-aids", "aria-expanded"), "false"],
  ["pad-toggle", () => state("pad", "hidden"), "true"],
  ["pad-toggle", () => state("pad", "hidden"), "false"]]) {
  await tapAt(page.locator("#" + id));
  const now = await read();
  check(now === want, `tablet: a tap on #${id} acts once (${now}, want ${want})`);
}
await settleOn(keys, "tablet: the stopped replay leaves the figure at its end", page);

// A finger drags C by about (-62, -41) plane pixels: six steps left and four up.
const drag = async (from, by, what, expect) => {
  const a = await cssOf(page, from[0], from[1]), b = await cssOf(page, from[0] + by[0], from[1] + by[1]);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: a.x, y: a.y }] });
  for (let i = 1; i <= 5; i++) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove",
      touchPoints: [{ x: a.x + (b.x - a.x) * i / 5, y: a.y + (b.y - a.y) * i / 5 }] });
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await page.waitForTimeout(300);
  await settleOn(expect, what, page);
};
const cx = 500 + 10 * held;
await drag([cx + 2, 349], [-62, -41], "tablet: a finger's drag moves C as its keys do", keys + "111111" + "5555");
keys += "111111" + "5555";
await drag([300, 200], [80, 40], "tablet: a drag far from every vertex changes nothing", keys);

// Quit and restart by buttons; the prompt is page text that is announced.
await page.getByRole("button", { name: "終了（０）" }).tap();
keys += "0";
await settleOn(keys, "tablet: 終了（０） shows the quit prompt", page);
check((await page.textContent("#prompt")).includes("終了しますか。"), "tablet: the prompt is page text, announced (aria-live)");
check(await page.getAttribute("#texts", "lang") === "ja" && (await page.textContent("#row-0")).startsWith("点Ａの移動"),
      "tablet: the instruction rows are Japanese page text");
await drag([500, 300], [60, 0], "tablet: a drag at the quit prompt does nothing", keys);
const restart = page.getByRole("button", { name: "初期画面（９）" });
check(await restart.isEnabled(), "tablet: 初期画面（９） is on while the prompt waits");
await restart.tap();
await settleOn("", "tablet: 初期画面（９） starts again", page);
// A second tap 0.6 s after the question ends (web_end_test.mjs holds a quicker one to the question).
await page.getByRole("button", { name: "終了（０）" }).tap();
await page.waitForTimeout(700);
await page.getByRole("button", { name: "終了（０）" }).tap();
await page.waitForSelector("#ended:not([hidden])", { timeout: 3000 }).then(() => true, () => false)
  .then((shown) => check(shown, "tablet: 終了（０） twice ends the demonstration"));
check(await page.evaluate(() => document.activeElement.id === "resume"), "tablet: the focus moves to 「続きから」");
await Promise.all([page.waitForEvent("load"), page.keyboard.press("Enter")]);
await settleOn("", "tablet: Enter on 「続きから」 opens the figure as it was", page);
await tablet.close();

// --- A desktop: no on-screen keys until asked for, and a mouse drag.
const desk = await browser.newPage({ viewport: { width: 1366, height: 768 } });
await desk.goto(url);
await settleOn("", "desktop: the first frame", desk);
check(!(await desk.isVisible("#pad")), "desktop: the on-screen keys are hidden where the pointer is fine");
const a = await cssOf(desk, 502, 349), b = await cssOf(desk, 502 + 62, 349 - 41);
await desk.mouse.move(a.x, a.y);
await desk.mouse.down();
await desk.mouse.move(b.x, b.y, { steps: 5 });
await desk.mouse.up();
await settleOn("333333" + "5555", "desktop: a mouse drag moves C as its keys do", desk);
const covers = async (p, id) => {
  const box = await p.locator(id).boundingBox(), { picture } = await cssOf(p, 0, 0);
  return !(box.x >= picture.x + picture.width - 0.5 || box.x + box.width <= picture.x + 0.5 ||
           box.y >= picture.y + picture.height - 0.5 || box.y + box.height <= picture.y + 0.5);
};
check(!(await covers(desk, "#pad-toggle")) && !(await covers(desk, "#fullscreen")),
      "desktop: the toggle and the fullscreen button sit over the black border, not the picture");
await desk.getByRole("button", { name: "ボタンを表示" }).click();
check(await desk.isVisible("#pad"), "desktop: the toggle shows the on-screen keys");
await desk.getByRole("button", { name: "全画面" }).click();
await desk.waitForFunction(() => !!document.fullscreenElement, null, { timeout: 3000 }).then(() => true, () => false)
  .then((ok) => check(ok, "desktop: 全画面 asks the browser for fullscreen"));
await desk.keyboard.press("Alt+Enter");
await desk.waitForFunction(() => !document.fullscreenElement, null, { timeout: 3000 }).then(() => true, () => false)
  .then((ok) => check(ok, "desktop: Alt+Enter leaves fullscreen again, and gives the program nothing"));
await settleOn("333333" + "5555", "desktop: the picture is unchanged by the buttons", desk);
// A press beside the picture, in the border at its left, grabs A standing on the picture's left edge
// (x 0, ten steps left of the first figure's), as a press just inside would.
await desk.goto("about:blank");
await desk.goto(url + "#A=0,50&B=50,300&C=500,350&D=600,100");
await settleOn(KEY.delete.repeat(10), "desktop: A on the picture's left edge", desk);
{
  const edge = await cssOf(desk, 0, 50), to = await cssOf(desk, 60, 50);
  check(edge.picture.x >= 8, `desktop: the picture has a border at its left (${edge.picture.x} CSS pixels)`);
  await desk.mouse.move(edge.picture.x - 4, edge.y);
  await desk.mouse.down();
  await desk.mouse.move(to.x - 4, to.y, { steps: 5 });
  await desk.mouse.up();
  await settleOn(KEY.delete.repeat(10) + KEY.page_down.repeat(6), "desktop: a drag begun beside the picture moves A as its keys do", desk);
}
await desk.close();

// A 16:10 viewport has no border: the corner buttons take a strip of at most one row of 48 CSS
// pixels and its padding of 4 above and below.
const wide = await browser.newPage({ viewport: { width: 1280, height: 800 } });
await wide.goto(url);
await settleOn("", "16:10 viewport: the first frame", wide);
const stage = await wide.locator("#stage").boundingBox();
check(!(await covers(wide, "#pad-toggle")) && !(await covers(wide, "#fullscreen")) && 800 - stage.height <= 56,
      `16:10 viewport: the corner buttons take a strip of ${800 - stage.height} CSS pixels, off the picture`);
await wide.close();

// --- Installed: after one visit the page opens with the server stopped.
const { server: school, url: schoolUrl } = await startServer(site);
// Where copying is refused (plain http on a school address), 「リンクをコピー」 shows the address
// selected with one line on how to copy it, over the picture and never over a key, and it closes with
// Esc, a tap elsewhere, or its own button.
{
  const phone = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  await phone.addInitScript(() => {
    if (navigator.clipboard) navigator.clipboard.writeText = () => Promise.reject(new Error("refused"));
  });
  const p = await phone.newPage();
  const touch = await phone.newCDPSession(p);
  const tap = async (b) => {
    await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: b.x + b.width / 2, y: b.y + b.height / 2 }] });
    await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await p.waitForTimeout(400);
  };
  await p.goto(url);
  await settleOn("", "phone: the first frame", p);
  const shown = () => p.evaluate(() => !document.getElementById("address-box").hidden);
  const copy = async () => {
    if ((await p.locator("#tray-share").getAttribute("aria-expanded")) !== "true") await tap(await p.locator("#tray-share").boundingBox());
    await tap(await p.getByRole("button", { name: "リンクをコピー", exact: true }).boundingBox());
  };
  await copy();
  check(await shown(), "phone: where copying is refused, the address is shown");
  check((await p.textContent("#address-hint")).includes("Ctrl＋C"), "phone: with one line on how to copy it");
  const covered = await p.evaluate(() => {
    const box = document.getElementById("address-box").getBoundingClientRect();
    return [...document.querySelectorAll("#pad button")].filter((b) => {
      const r = b.getBoundingClientRect();
      return r.width && r.left < box.right && r.right > box.left && r.top < box.bottom && r.bottom > box.top;
    }).map((b) => b.getAttribute("aria-label") || b.textContent);
  });
  check(covered.length === 0, `phone: the box covers no key (${covered.join(", ")})`);
  await p.keyboard.press("Escape");
  check(!(await shown()), "phone: Esc closes it");
  await copy();
  const stage = await p.locator("#stage").boundingBox();
  await tap({ x: stage.x + 20, y: stage.y + stage.height - 30, width: 0, height: 0 });
  check(!(await shown()), "phone: a tap elsewhere closes it");
  await copy();
  await tap(await p.locator("#address-close").boundingBox());
  check(!(await shown()), "phone: its own button closes it");
  await settleOn("", "phone: none of it moved the figure", p);
  await phone.close();
}

const pwa = await browser.newContext({ viewport: { width: 1024, height: 768 } });
const visit = await pwa.newPage();
await visit.goto(schoolUrl);
await visit.evaluate(() => navigator.serviceWorker.ready);
const manifest = await visit.evaluate(() => fetch("manifest.webmanifest").then((r) => r.json()));
check(manifest.name === "中点四角形" && ["standalone", "fullscreen"].includes(manifest.display) &&
      manifest.icons.some((i) => i.sizes === "512x512"), "the web app manifest names the app, standalone, with its icons");
await visit.reload();
check(await visit.evaluate(() => !!navigator.serviceWorker.controller), "after one visit the service worker serves the page");
school.closeAllConnections();
await new Promise((r) => school.close(r));
await visit.reload();
await settleOn("", "with the server stopped, a reload shows the first frame", visit);
await pwa.close();

await browser.close();
server.close();
finish();
