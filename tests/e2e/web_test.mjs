// End-to-end test of the web build in headless Chromium, driven by Playwright: the page is served
// from 127.0.0.1, keys are pressed as a learner would, and the canvas must hold, pixel for pixel,
// the frame the headless build renders for the same keys, scaled to the canvas's device pixels by
// this test's own reference of the scaling rule, at several viewports and device pixel ratios.
//   node web_test.mjs SITE_DIR RENDER_FRAME
import { execFileSync } from "node:child_process";
import { readFileSync, mkdtempSync, existsSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { dirname, join, extname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const [site, renderFrame] = process.argv.slice(2).map((a) => resolve(a));
let passed = 0, failed = 0;
const check = (ok, what) => {
  console.log((ok ? "ok   " : "FAIL ") + what);
  ok ? passed++ : failed++;
};

// The key texts of the special keys, from the program's own header: KEY.home is what Home delivers.
const KEY = Object.fromEntries([...readFileSync(join(dirname(fileURLToPath(import.meta.url)), "../../screen/key_codes.h"), "utf8")
  .matchAll(/char32_t key_(\w+) = (\d+);/g)].map(([, name, code]) => [name, String.fromCharCode(Number(code))]));

const scratch = mkdtempSync(join(tmpdir(), "midpoints-web-"));
function render(keys) {
  const out = join(scratch, "frame.ppm");
  execFileSync(renderFrame, [out, keys]);
  const data = readFileSync(out);
  return data.subarray(data.indexOf("255\n") + 4);
}

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript" };
const server = createServer((req, res) => {
  const path = join(site, req.url === "/" ? "index.html" : req.url.split("?")[0]);
  if (!path.startsWith(site) || !existsSync(path)) return res.writeHead(404).end();
  res.writeHead(200, { "content-type": types[extname(path)] || "application/octet-stream" });
  res.end(readFileSync(path));
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const url = `http://127.0.0.1:${server.address().port}/`;

const executablePath = process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const browser = await chromium.launch({
  executablePath,
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--disable-dev-shm-usage"],
});
const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
const offline = [];
page.on("request", (r) => { if (!r.url().startsWith(url)) offline.push(r.url()); });
await page.goto(url);

// The canvas compared in the page itself, so that only a count crosses over. The reference: the
// picture is the largest 16:10 size, round(640 s) by round(400 s) with s = min(W / 640, H / 400),
// centred; each device pixel averages the 640x400 frame's pixels it overlaps, weighted by the exact
// area of overlap, each channel rounded half up; outside it, black.
const differingIn = (p, rgb) => p.evaluate((b64) => {
  const frame = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
  const c = document.getElementById("screen");
  const W = c.width, H = c.height;
  let w, h;
  if (W * 400 <= H * 640) { w = W; h = Math.floor((2 * W * 400 + 640) / 1280); }
  else { h = H; w = Math.floor((2 * H * 640 + 400) / 800); }
  const left = Math.floor((W - w) / 2), top = Math.floor((H - h) / 2);
  const rgba = c.getContext("2d").getImageData(0, 0, W, H).data;
  let n = 0;
  for (let y = 0; y < H; y++) {
    for (let x = 0; x < W; x++) {
      const dx = x - left, dy = y - top;
      const sum = [0, 0, 0];
      if (dx >= 0 && dx < w && dy >= 0 && dy < h) {
        for (let j = Math.floor(dy * 400 / h); j * h < (dy + 1) * 400 && j < 400; j++) {
          const oy = Math.min((dy + 1) * 400, (j + 1) * h) - Math.max(dy * 400, j * h);
          for (let i = Math.floor(dx * 640 / w); i * w < (dx + 1) * 640 && i < 640; i++) {
            const ox = Math.min((dx + 1) * 640, (i + 1) * w) - Math.max(dx * 640, i * w);
            for (let k = 0; k < 3; k++) sum[k] += ox * oy * frame[(j * 640 + i) * 3 + k];
          }
        }
      }
      const at = (y * W + x) * 4;
      for (let k = 0; k < 3; k++) {
        if (rgba[at + k] !== Math.floor((2 * sum[k] + 256000) / 512000)) { n++; break; }
      }
    }
  }
  return n;
}, Buffer.from(rgb).toString("base64"));
const fingerprint = () => page.evaluate(() => {
  const c = document.getElementById("screen");
  const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
  let h = 0;
  for (let i = 0; i < d.length; i++) h = (h * 31 + d[i]) | 0;
  return h;
});
async function settleOn(keys, what, p = page) {
  const expect = render(keys);
  let d = -1;
  for (let t = 0; t < 100; t++) {
    d = await differingIn(p, expect);
    if (d === 0) break;
    await p.waitForTimeout(20);
  }
  check(d === 0, `${what} (${d} pixels differ)`);
}

// The canvas's backing store is its CSS size in device pixels, so the browser never scales the picture.
const backing = (p) => p.evaluate(() => {
  const c = document.getElementById("screen"), r = c.getBoundingClientRect();
  return { width: c.width, height: c.height, css: [r.width, r.height], dpr: devicePixelRatio };
});
async function inDevicePixels(p, what) {
  let b;
  for (let t = 0; t < 100; t++) {
    b = await backing(p);
    if (Math.abs(b.width - b.css[0] * b.dpr) <= 1 && Math.abs(b.height - b.css[1] * b.dpr) <= 1) break;
    await p.waitForTimeout(20);
  }
  check(Math.abs(b.width - b.css[0] * b.dpr) <= 1 && Math.abs(b.height - b.css[1] * b.dpr) <= 1,
        `${what}: the canvas is ${b.width}x${b.height} device pixels, its CSS size ${b.css} times ${b.dpr}`);
}

await inDevicePixels(page, "1400x900");
await settleOn("", "first frame equals the native frame, scaled to the canvas");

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
  const before = await fingerprint();
  await page.keyboard.press(name);
  keys += text;
  for (let t = 0; t < 200 && (await fingerprint()) === before; t++) await page.waitForTimeout(5);
}
await settleOn(keys, "after the moves the canvas equals the native frame");
const scrolled = await page.evaluate(() => window.scrollY + window.scrollX);
check(scrolled === 0, "the page did not scroll for the demonstration's keys");

// Resized, the picture follows at once.
await page.setViewportSize({ width: 900, height: 700 });
await inDevicePixels(page, "resized to 900x700");
await settleOn(keys, "resized to 900x700, the picture takes the new size");

await page.keyboard.press("0");
await settleOn(keys + "0", "0 shows the quit prompt");
await page.keyboard.press("y");
await page.keyboard.press("9");
await settleOn("", "9 restarts with the first screen");
await page.keyboard.press("0");
await page.waitForTimeout(100);
await page.keyboard.press("0");
await page.waitForSelector("#ended:not([hidden])", { timeout: 3000 }).then(() => true, () => false)
  .then((shown) => check(shown, "0 then 0 shows the end message"));
const message = await page.textContent("#ended");
check(message.includes("デモを終了しました。") && message.includes("もう一度始める"), "the end message is Japanese, with a button to start again");
check(offline.length === 0, `no request outside the page's folder (${offline.join(" ")})`);

// The screens pupils and teachers have, at their device pixel ratios, fractional ones included.
for (const [width, height, dpr] of [[1366, 768, 1], [1024, 768, 2], [500, 350, 1], [1280, 800, 1.25], [1280, 720, 1.5]]) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: dpr });
  const p = await context.newPage();
  await p.goto(url);
  const what = `${width}x${height} at ${dpr}x`;
  await inDevicePixels(p, what);
  await settleOn("", `${what}: the first frame`, p);
  await p.keyboard.press("ArrowRight");
  await settleOn(KEY.right, `${what}: after a key`, p);
  await context.close();
}

// Opened from a folder, as from a USB stick, with no server at all.
const local = await browser.newPage({ viewport: { width: 700, height: 450 } });
await local.goto("file://" + join(site, "index.html"));
await settleOn("", "opened from the folder itself (file://), the first frame is there", local);

await browser.close();
server.close();
rmSync(scratch, { recursive: true, force: true });
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
