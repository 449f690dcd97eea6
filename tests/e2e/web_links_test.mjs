// Figure links in headless Chromium driven by Playwright: a link opens at its figure, whose frame is
// the headless frame of the same keys; bad addresses apply nothing and say why; the address follows
// keys and drags and opens again at the same figure; no request leaves the site.
//   node web_links_test.mjs SITE_DIR RENDER_FRAME
import { readFileSync } from "node:fs";
import jsQR from "jsqr";
import { PNG } from "pngjs";
import { KEY, check, cssOf, differingIn, finish, launch, render, settleOn, site, startServer, tool } from "./web_common.mjs";

const { server, url } = await startServer(site);
const browser = await launch();
const context = await browser.newContext({ viewport: { width: 1200, height: 800 } });
const outside = [];
context.on("request", (r) => { if (!r.url().startsWith(url)) outside.push(r.url()); });
const open = async (hash) => {
  const page = await context.newPage();
  await page.goto(url + hash);
  return page;
};

// A(100, 50) to (120, 40): two PageDown and one Home; then T and S.
let page = await open("#A=120,40&B=50,300&C=500,350&D=600,100&aids=TS");
await settleOn(KEY.page_down + KEY.page_down + KEY.home + "TS", "a link opens at its figure, with its aids", page);
check(!(await page.isVisible("#notice")), "a good link shows no notice");
await page.close();

// The marks and the proof's second step: the frame of M and two presses of P, its rows included.
page = await open("#aids=P2M");
await settleOn("MPP", "a link with the marks and the proof's second step opens at them", page);
await page.keyboard.press("5");
await settleOn("MPP5", "and C moved up from there, the proof still at its second step", page);
const followed2 = await page.waitForFunction(() => location.hash.endsWith("&aids=MP2"), null, { timeout: 5000 })
  .then(() => true, () => false);
check(followed2, `the address follows, the aids in the program's order (${await page.evaluate(() => location.hash)})`);
await page.close();

// A link with a path opens at the figure its keys give, and the address goes on carrying the path.
page = await open("#aids=T&path=3i2p");
await settleOn("T55599", "a link's path opens at the figure of its keys", page);
await page.keyboard.press("1");
await settleOn("T555991", "and goes on from there", page);
await (await tool(page, "qr")).click();
await page.waitForSelector("#qr-code svg", { timeout: 3000 }).catch(() => {});
const carried = await page.textContent("#qr-address");
check(carried === url + "#aids=T&path=3i2pj", `the link handed on carries the path and its new step (${carried})`);
await page.keyboard.press("Escape");
await page.close();
// A path too long for a QR code a phone reads from the screen (over version 25): the code holds the
// figure's link without it, and the view says so. A up and left, a thousand times each, in turn.
page = await open("#path=" + "ab".repeat(1000));
await settleOn((KEY.home + KEY.delete).repeat(1000), "a path of 2000 steps opens at its end", page);
await (await tool(page, "qr")).click();
await page.waitForSelector("#qr-code svg", { timeout: 3000 }).catch(() => {});
const longShot = PNG.sync.read(await page.screenshot());
const longCode = jsQR(new Uint8ClampedArray(longShot.data), longShot.width, longShot.height);
check(longCode && longCode.data === url + "#A=-9900,-9950&B=50,300&C=500,350&D=600,100",
      `a path too long: the QR code is the figure's link alone (${longCode && longCode.data})`);
check((await page.textContent("#qr-hint")).includes("道のり"), "and the view says the path is not in it");
await page.keyboard.press("Escape");
await page.close();

// 「再生」 replays the path at ten steps a second, and leaves the figure at its end; a key stops it at
// once and is then taken from there; a second press stops it too. Twenty steps of C up: two seconds.
{
  const small = await context.newPage();
  await small.setViewportSize({ width: 700, height: 480 });
  await small.goto(url + "#path=20i");
  const end = "5".repeat(20);
  await settleOn(end, "a path of twenty steps opens at its end", small);
  const replay = (await tool(small, "replay"));
  await replay.click();
  await small.waitForTimeout(400);
  check((await differingIn(small, render(end))) > 0, "during the replay the figure is on its way, not at the end");
  check((await replay.textContent()) === "停止" && (await replay.getAttribute("aria-pressed")) === "true",
        `during the replay its button says 「停止」, pressed (${await replay.textContent()})`);
  for (let t = 0; t < 40 && (await differingIn(small, render(end))) > 0; t++) await small.waitForTimeout(100);
  await settleOn(end, "the replay ends at the path's end", small);
  check((await replay.textContent()) === "再生" && (await replay.getAttribute("aria-pressed")) === "false",
        `after it, 「再生」 again (${await replay.textContent()})`);
  await replay.click();
  await small.waitForTimeout(500);
  await small.keyboard.press("3");
  await settleOn(end + "3", "a key stops the replay at once, at the end, and moves from there", small);
  await replay.click();
  await small.waitForTimeout(300);
  await replay.click();
  // At once: well before the replay's own two seconds could reach the end.
  const stopped = Date.now();
  while ((await differingIn(small, render(end + "3"))) > 0 && Date.now() - stopped < 600) await small.waitForTimeout(20);
  check(Date.now() - stopped < 600, `a second press of 「再生」 stops it at the end at once (${Date.now() - stopped} ms)`);
  await small.close();
}

// Where the path's start leaves what a link holds, what is handed on opens the figure shown or says
// why it cannot. The figure beyond the range, its path's start within: the start and the path open it;
// one more step takes the start beyond too, and the view and the copy say there is no link.
const shownBy = async (p) => {
  await (await tool(p, "qr")).click();
  await p.waitForFunction(() => !document.getElementById("qr-view").hidden, null, { timeout: 3000 });
  const out = { address: await p.textContent("#qr-address"), hint: await p.textContent("#qr-hint"),
                codes: await p.locator("#qr-code svg").count() };
  await p.keyboard.press("Escape");
  return out;
};
const rest = (p) => p.waitForTimeout(1200);
const far = "A=100000,50&B=50,300&C=500,350&D=600,100";
page = await open("#" + far + "&aids=T&path=2000d");
await rest(page);
let qr = await shownBy(page);
check(qr.codes === 1 && qr.address === url + "#" + far + "&aids=T&path=2000d", `the figure beyond, the start within: start and path (${qr.address})`);
await page.keyboard.press("PageDown");
await rest(page);
qr = await shownBy(page);
check(qr.codes === 0 && qr.address === "" && qr.hint.includes("広すぎ"), `both beyond: no code, and the view says why (${qr.hint})`);
await (await tool(page, "copy")).click();
const beyondNotice = await page.waitForFunction(() => !document.getElementById("notice").hidden, null, { timeout: 3000 })
  .then(() => page.textContent("#notice"), () => "");
check(beyondNotice.includes("広すぎ"), `and the copy says why instead of copying (${beyondNotice})`);
await page.close();
// The start beyond, the figure within: the figure alone, and the view says the path was left out.
page = await open("#" + far + "&aids=T&path=d1999b");
await rest(page);
await page.keyboard.press("Delete");
await rest(page);
qr = await shownBy(page);
check(qr.codes === 1 && qr.address === url + "#A=80010,50&B=50,300&C=500,350&D=600,100&aids=T" && qr.hint.includes("道のり"),
      `the start beyond: the figure alone, the path said left out (${qr.address}; ${qr.hint})`);
await page.close();

// A link tapped in a chat message, with the message's full stop or bracket after it, as the browser
// opens it: the figure, its path walked, and no notice.
for (const after of ["。", "）", ".", ")"]) {
  page = await open("#A=120,40&B=50,300&C=500,350&D=600,100&path=3i2p" + after);
  await settleOn(KEY.page_down + KEY.page_down + KEY.home + "555" + "99", `a link with 「${after}」 after it opens its figure`, page);
  check(await page.evaluate(() => document.getElementById("notice").hidden), `and says nothing of 「${after}」`);
  await page.close();
}

// A path the program cannot read: the notice, and the link's figure without it.
page = await open("#A=120,40&B=50,300&C=500,350&D=600,100&path=3i0p");
await settleOn(KEY.page_down + KEY.page_down + KEY.home, "a bad path: the link's figure without it", page);
const pathNotice = await page.waitForFunction(() => !document.getElementById("notice").hidden, null, { timeout: 5000 })
  .then(() => page.textContent("#notice"), () => "");
check(pathNotice === "アドレスの図のたどり方を読めません。", `a bad path shows the notice in a pupil's words (${pathNotice})`);
// Links of the same start typed one after another, each with a path that cannot be read: every one
// shows the notice, as a teacher opening pupils' links one by one must see.
for (const [aids, keys] of [["T", "T"], ["S", "S"], ["", ""]]) {
  const hash = "#A=120,40&B=50,300&C=500,350&D=600,100" + (aids ? "&aids=" + aids : "") + "&path=5q";
  await page.evaluate((h) => { location.hash = h; }, hash);
  await settleOn(KEY.page_down + KEY.page_down + KEY.home + keys, `${hash}: the link's figure without its path`, page);
  const again = await page.waitForFunction(() => !document.getElementById("notice").hidden, null, { timeout: 5000 })
    .then(() => page.textContent("#notice"), () => "");
  check(again === "アドレスの図のたどり方を読めません。", `${hash}: the notice again (${again})`);
}
await page.close();

for (const [hash, why] of [["#A=105,50&B=50,300&C=500,350&D=600,100", "１０の倍数"], ["#A=1,2&B=50,300", "ありません"],
                           ["#aids=Q", "知らない文字"], ["#aids=P4", "知らない文字"], ["#zoom=2", "知らない項目"], ["#A=200000,0&B=0,0&C=0,0&D=0,0", "大きすぎ"]]) {
  page = await open(hash);
  await settleOn("", `${hash}: the first figure, nothing applied`, page);
  const notice = await page.textContent("#notice");
  check((await page.isVisible("#notice")) && notice.includes(why), `${hash}: the notice says why (${notice})`);
  await page.close();
}

// The address follows keys and a drag; opened again, it shows the same figure.
page = await open("");
await settleOn("", "no # opens the first figure", page);
const entries = await page.evaluate(() => history.length);
await page.keyboard.press("5");
await page.keyboard.press("s");
await settleOn("5s", "a key and S", page);
await page.waitForFunction(() => location.hash.includes("C=500,340"), null, { timeout: 3000 }).catch(() => {});
check((await page.evaluate(() => location.hash)) === "#A=100,50&B=50,300&C=500,340&D=600,100&aids=S",
      `the address follows the key and the aid (${await page.evaluate(() => location.hash)})`);
const a = await cssOf(page, 600, 101), b = await cssOf(page, 600 - 41, 101 + 19);
await page.mouse.move(a.x, a.y);
await page.mouse.down();
await page.mouse.move(b.x, b.y, { steps: 4 });
await page.mouse.up();
const keys = "5s" + "7777" + "88";
await settleOn(keys, "a drag of D", page);
await page.waitForFunction(() => location.hash.includes("D=560,120"), null, { timeout: 3000 }).catch(() => {});
const followed = await page.evaluate(() => location.hash);
check(followed === "#A=100,50&B=50,300&C=500,340&D=560,120&aids=S", `the address follows the drag (${followed})`);
check((await page.evaluate(() => history.length)) === entries, "the address is replaced, with no new history entry");
await page.close();
page = await open(followed);
await settleOn(keys, "the followed address opens at the same figure", page);
await page.close();

// Many steps in a row change the address once they rest, not at every step: each change is a
// navigation step for the browser, and browsers refuse many in a row. The steps come 60 ms apart, so
// that the address may change only where 250 ms passed without a step.
page = await open("");
await settleOn("", "the first figure, before many steps", page);
await page.evaluate(() => {
  window.__replaced = [];
  window.__keys = [];
  addEventListener("keydown", () => window.__keys.push(performance.now()), true);
  const replace = history.replaceState.bind(history);
  history.replaceState = (...args) => { window.__replaced.push(performance.now()); return replace(...args); };
});
for (let i = 0; i < 12; i++) {
  await page.keyboard.press("5");
  await page.waitForTimeout(60);
}
await settleOn("5".repeat(12), "twelve steps of C", page);
await page.waitForFunction(() => location.hash.includes("C=500,230"), null, { timeout: 3000 }).catch(() => {});
const [replaced, early] = await page.evaluate(() => [window.__replaced.length,
  window.__replaced.filter((t) => window.__keys.some((k) => k < t && t - k < 240)).length]);
check((await page.evaluate(() => location.hash)).includes("C=500,230") && replaced <= 3 && early === 0,
      `twelve steps change the address ${replaced} times, ${early} of them within 240 ms of a step`);
await page.close();

// And after a tap of an on-screen key, on a tablet.
const tablet = await browser.newContext({ viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
tablet.on("request", (r) => { if (!r.url().startsWith(url)) outside.push(r.url()); });
const t = await tablet.newPage();
await t.goto(url + followed);
await settleOn(keys, "tablet: the followed address opens at its figure", t);
await t.getByRole("button", { name: "点Ｂを右へ" }).tap();
await settleOn(keys + KEY.right, "tablet: a tap of 点Ｂを右へ", t);
await t.waitForFunction(() => location.hash.includes("B=60,300"), null, { timeout: 3000 }).catch(() => {});
check((await t.evaluate(() => location.hash)) === "#A=100,50&B=60,300&C=500,340&D=560,120&aids=S",
      `the address follows the tap (${await t.evaluate(() => location.hash)})`);
await tablet.close();

// 「ＱＲコード」: the address as a QR code over the page, read back from the page's pixels; a tap closes it.
page = await open("#A=100,50&B=50,300&C=500,340&D=600,100&aids=S");
await settleOn("5S", "the link of the QR test", page);
await (await tool(page, "qr")).click();
// The encoder is loaded at the first use: the code comes up a moment after the press.
await page.waitForSelector("#qr-code svg", { timeout: 3000 }).catch(() => {});
const shot = PNG.sync.read(await page.screenshot());
const code = jsQR(new Uint8ClampedArray(shot.data), shot.width, shot.height);
const here = await page.evaluate(() => location.href);
check(code && code.data === here, `the QR code reads as the address (${code && code.data})`);
const box = await page.locator("#qr-code svg").boundingBox();
check(box && box.width >= 0.6 * Math.min(1200, 800), `the QR code is ${box && Math.round(box.width)} px, at least 60 % of the shorter side`);
check((await page.textContent("#qr-address")) === here, "the address stands below it as text");
await page.keyboard.press("Escape");
check(!(await page.isVisible("#qr-view")), "Esc closes it");
await (await tool(page, "qr")).click();
await page.mouse.click(20, 20);
check(!(await page.isVisible("#qr-view")), "a tap closes it");

// 「リンクをコピー」 and the picture: saved as 1280 x 800, each plane pixel a 2 x 2 block; Ctrl+C copies it.
await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: url });
await (await tool(page, "copy")).click();
await page.waitForTimeout(300);
check((await page.evaluate(() => navigator.clipboard.readText())) === here, "リンクをコピー puts the address on the clipboard");
const [download] = await Promise.all([page.waitForEvent("download"), (await tool(page, "save")).click()]);
check(/^中点四角形-\d{8}-\d{6}\.png$/.test(download.suggestedFilename()), `the picture's name (${download.suggestedFilename()})`);
const saved = PNG.sync.read(readFileSync(await download.path()));
const frame = render("5S");
let wrong = 0;
for (let y = 0; y < 800; y++)
  for (let x = 0; x < 1280; x++)
    for (let k = 0; k < 3; k++)
      if (saved.data[(y * 1280 + x) * 4 + k] !== frame[(((y >> 1) * 640) + (x >> 1)) * 3 + k]) { wrong++; k = 3; }
check(saved.width === 1280 && saved.height === 800 && wrong === 0, `the saved PNG is the frame doubled (${wrong} pixels differ)`);
await page.keyboard.press("Control+c");
await page.waitForTimeout(500);
const types = await page.evaluate(async () => (await navigator.clipboard.read()).flatMap((i) => i.types));
check(types.includes("image/png"), `Ctrl+C puts a PNG on the clipboard (${types})`);
await settleOn("5S", "Ctrl+C moves nothing", page);
await page.close();

check(outside.length === 0, `no request outside the site (${outside.join(" ")})`);
await browser.close();
server.close();
finish();
