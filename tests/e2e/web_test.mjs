// End-to-end test of the web build in headless Chromium, driven by Playwright: the page is served
// from 127.0.0.1, keys are pressed as a learner would, and the canvas must hold, pixel for pixel,
// the frame the headless build renders for the same keys, scaled to the canvas's device pixels by
// this test's own reference of the scaling rule, at several viewports and device pixel ratios.
//   node web_test.mjs SITE_DIR RENDER_FRAME
import { readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { KEY, backing, check, fingerprint, finish, inDevicePixels, launch, settleOn, site, startServer } from "./web_common.mjs";

// Every pupil's device keeps the folder whole for offline use, and fetches what a page loads: each
// stays small. The main page (with its QR encoder: 312 KiB since it names a crossed figure's two
// triangles, places its sign by the figure and offers 「続きから」); the gallery (its decoder, loaded
// where the browser reads no QR code, apart); the whole folder.
const size = (names) => names.reduce((sum, name) => sum + statSync(join(site, name)).size, 0);
const budgets = [
  ["the main page", ["index.html", "midpoints.js", "page.css", "start.js", "sw.js", "manifest.webmanifest", "midpoints-64.png", "qrcode.js"], 315],
  ["the gallery", ["gallery.html", "gallery.css", "gallery.js", "tiles.js", "start.js", "midpoints-64.png"], 230],
  ["the gallery's QR decoder", ["jsqr.js"], 200],
  ["the web folder", readdirSync(site), 720],
];
for (const [what, names, kib] of budgets) check(size(names) <= kib * 1024, `${what} holds ${Math.round(size(names) / 1024)} KiB, within ${kib} KiB`);

const { server, url } = await startServer(site);
const browser = await launch();
const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
const offline = [];
page.on("request", (r) => { if (!r.url().startsWith(url)) offline.push(r.url()); });
await page.goto(url);

await inDevicePixels(page, "1400x900");
await settleOn("", "first frame equals the native frame, scaled to the canvas", page);

// Every row of the move table, keypad keys included.
const script = [
  ["PageDown", KEY.page_down], ["PageDown", KEY.page_down], ["Delete", KEY.delete], ["Home", KEY.home],
  ["Home", KEY.home], ["End", KEY.end], ["ArrowRight", KEY.right], ["ArrowRight", KEY.right], ["ArrowLeft", KEY.left],
  ["ArrowUp", KEY.up], ["ArrowDown", KEY.down], ["ArrowDown", KEY.down], ["ArrowDown", KEY.down],
  ["3", "3"], ["1", "1"], ["Numpad3", "3"], ["Numpad3", "3"], ["Numpad5", "5"], ["Numpad5", "5"], ["Numpad5", "5"],
  ["Numpad5", "5"], ["Numpad5", "5"], ["2", "2"], ["Numpad1", "1"], ["Numpad2", "2"], ["5", "5"], ["5", "5"],
  ["9", "9"], ["Numpad9", "9"], ["7", "7"], ["Slash", "/"], ["NumpadDivide", "/"], ["NumpadDivide", "/"], ["Numpad8", "8"],
];
let keys = "";
for (const [name, text] of script) {
  const before = await fingerprint(page);
  await page.keyboard.press(name);
  keys += text;
  for (let t = 0; t < 200 && (await fingerprint(page)) === before; t++) await page.waitForTimeout(5);
}
await settleOn(keys, "after the moves the canvas equals the native frame", page);
const scrolled = await page.evaluate(() => window.scrollY + window.scrollX);
check(scrolled === 0, "the page did not scroll for the demonstration's keys");

// Resized, the picture follows at once: the canvas takes the new size in device pixels. Then turned
// (as many pixels in other rows) and made larger again.
for (const [width, height] of [[900, 700], [700, 900], [1600, 1000]]) {
  const what = `resized to ${width}x${height}`, before = await backing(page);
  await page.setViewportSize({ width, height });
  let b = before;
  for (let t = 0; t < 100 && b.width === before.width && b.height === before.height; t++) {
    await page.waitForTimeout(20);
    b = await backing(page);
  }
  check(b.width !== before.width || b.height !== before.height, `${what}: the canvas is ${b.width}x${b.height}, no longer ${before.width}x${before.height}`);
  await inDevicePixels(page, what);
  await settleOn(keys, `${what}, the picture takes the new size`, page);
}

await page.keyboard.press("0");
await settleOn(keys + "0", "0 shows the quit prompt", page);
await page.keyboard.press("y");
await page.keyboard.press("9");
await settleOn("", "9 restarts with the first screen", page);
await page.keyboard.press("0");
await page.waitForTimeout(100);
await page.keyboard.press("0");
await page.waitForSelector("#ended:not([hidden])", { timeout: 3000 }).then(() => true, () => false)
  .then((shown) => check(shown, "0 then 0 shows the end message"));
const message = await page.textContent("#ended");
check(message.includes("デモを終了しました。") && message.includes("もう一度始める"), "the end message is Japanese, with a button to start again");
check(offline.length === 0, `no request outside the page's folder (${offline.join(" ")})`);

// The screens pupils and teachers have, at their device pixel ratios, fractional ones included, with
// a key, the bright colours and a turn of the screen.
for (const [width, height, dpr] of [[1366, 768, 1], [1024, 768, 2], [500, 350, 1], [1280, 800, 1.25], [1280, 720, 1.5], [390, 844, 3]]) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: dpr });
  const p = await context.newPage();
  await p.goto(url);
  const what = `${width}x${height} at ${dpr}x`;
  await inDevicePixels(p, what);
  await settleOn("", `${what}: the first frame`, p);
  await p.keyboard.press("ArrowRight");
  await settleOn(KEY.right, `${what}: after a key`, p);
  await p.keyboard.press("L");
  await settleOn(KEY.right + "L", `${what}: in the bright colours`, p);
  await p.setViewportSize({ width: height, height: width });
  await inDevicePixels(p, `${what}, turned`);
  await settleOn(KEY.right + "L", `${what}: turned`, p);
  // Left alone a moment, the page keeps the picture for the screen turned back on its other canvas,
  // which the turn shows, with the focus; a key after it lands on it as on any frame. A turn right
  // after a key finds the kept picture behind it, and composes the picture anew.
  await p.waitForTimeout(700);
  const kept = await p.evaluate(() => {
    const k = document.getElementById("turned");
    k.dataset.kept = "yes";
    document.getElementById("screen").focus();
    return [k.width, k.height];
  });
  await p.setViewportSize({ width, height });
  await inDevicePixels(p, `${what}, turned back`);
  await settleOn(KEY.right + "L", `${what}: turned back`, p);
  const after = await p.evaluate(() => [document.getElementById("screen").dataset.kept, document.activeElement.id]);
  const b = await backing(p);
  check(after[0] === "yes" && kept[0] === b.width && kept[1] === b.height,
        `${what}: the turn back showed the picture kept for it (${after[0]}, kept ${kept}, shown ${b.width}x${b.height})`);
  check(after[1] === "screen", `${what}: the focus stays on the picture through the turn (${after[1]})`);
  await p.keyboard.press("ArrowUp");
  await settleOn(KEY.right + "L" + KEY.up, `${what}: a key after the turn back`, p);
  await p.setViewportSize({ width: height, height: width });
  await inDevicePixels(p, `${what}, turned right after a key`);
  await settleOn(KEY.right + "L" + KEY.up, `${what}: turned right after a key`, p);
  await context.close();
}

// Opened from a folder, as from a USB stick, with no server at all.
const local = await browser.newPage({ viewport: { width: 700, height: 450 } });
await local.goto("file://" + join(site, "index.html"));
await settleOn("", "opened from the folder itself (file://), the first frame is there", local);

// A browser that compiles no large program synchronously, nor decodes base64 into bytes itself: the
// program is compiled asynchronously from the same bytes, and runs as before.
const older = await browser.newContext({ viewport: { width: 700, height: 450 } });
await older.addInitScript(() => {
  delete Uint8Array.fromBase64;
  WebAssembly.Module = function () { throw new RangeError("WebAssembly.Compile is disallowed on the main thread"); };
});
const late = await older.newPage();
await late.goto(url);
await settleOn("", "where the program cannot be compiled at once, the first frame is there", late);
await late.keyboard.press("ArrowRight");
await settleOn(KEY.right, "where the program cannot be compiled at once, a key moves as before", late);
await older.close();

// The program's memory grows while the picture is up (as for a picture to save at a large size): the
// puts that follow take the frame from the memory as it is now.
const grows = await browser.newPage({ viewport: { width: 700, height: 450 } });
await grows.goto(url);
await settleOn("", "before the program's memory grows, the first frame", grows);
check(await grows.evaluate(() => { const was = HEAPU8.buffer; Module._malloc(64 << 20); return HEAPU8.buffer !== was; }),
      "the program's memory grew");
await grows.keyboard.press("ArrowRight");
await settleOn(KEY.right, "after the program's memory grew, a key moves as before", grows);
await grows.close();

// Where the style sheet is refused (a filter, or a server that sends it with another type), the page
// still shows the figure: the canvas's backing store never exceeds the window's device pixels.
const bare = await browser.newPage({ viewport: { width: 700, height: 450 }, deviceScaleFactor: 2 });
await bare.route("**/page.css*", (route) => route.fulfill({ status: 200, contentType: "text/plain", body: "body { color: red }" }));
await bare.goto(url);
await bare.waitForTimeout(1500);
const store = await bare.evaluate(() => {
  const c = document.getElementById("screen");
  return { w: c.width, h: c.height, most_w: Math.round(innerWidth * devicePixelRatio), most_h: Math.round(innerHeight * devicePixelRatio),
           styled: getComputedStyle(document.body).color === "rgb(255, 0, 0)" };
});
check(!store.styled && store.w <= store.most_w && store.h <= store.most_h,
      `without its style sheet the canvas stays within the window (${store.w}x${store.h} of ${store.most_w}x${store.most_h})`);
await settleOn("", "without its style sheet, the first frame", bare);
await bare.keyboard.press("ArrowRight");
await settleOn(KEY.right, "without its style sheet, a key moves as before", bare);
await bare.close();

await browser.close();
server.close();
finish();
