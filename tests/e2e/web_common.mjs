// What the browser tests share: the arguments, the page server, the browser, and judging the canvas
// against the headless frame scaled by the tests' own reference of the scaling rule.
import { execFileSync } from "node:child_process";
import { readFileSync, mkdtempSync, existsSync } from "node:fs";
import zlib from "node:zlib";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { dirname, join, extname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

export const [site, renderFrame] = process.argv.slice(2).map((a) => resolve(a));
let passed = 0, failed = 0;
export const check = (ok, what) => {
  console.log((ok ? "ok   " : "FAIL ") + what);
  ok ? passed++ : failed++;
  return ok;
};
export const finish = () => {
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
};

// The key texts of the special keys, from the program's own header: KEY.home is what Home delivers.
export const KEY = Object.fromEntries([...readFileSync(join(dirname(fileURLToPath(import.meta.url)), "../../screen/key_codes.h"), "utf8")
  .matchAll(/char32_t key_(\w+) = (\d+);/g)].map(([, name, code]) => [name, String.fromCharCode(Number(code))]));

const scratch = mkdtempSync(join(tmpdir(), "midpoints-web-"));
// The headless frame of the keys, started with the task where one is given.
export function render(keys, task) {
  const out = join(scratch, "frame.ppm");
  execFileSync(renderFrame, (task ? ["--task", task] : []).concat([out, keys]));
  const data = readFileSync(out);
  return data.subarray(data.indexOf("255\n") + 4);
}

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css", ".png": "image/png",
                ".webmanifest": "application/manifest+json" };
// Serves the folder on 127.0.0.1, as a school's web server would.
// sent: a type to send instead of a file's own, by its name (a server that gets one wrong).
export async function startServer(folder, port = 0, sent = {}) {
  const server = createServer((req, res) => {
    const name = req.url === "/" ? "index.html" : req.url.split("?")[0].slice(1);
    const path = join(folder, name);
    if (!path.startsWith(folder) || !existsSync(path)) return res.writeHead(404).end();
    res.writeHead(200, { "content-type": sent[name] || types[extname(path)] || "application/octet-stream" });
    res.end(readFileSync(path));
  });
  await new Promise((r) => server.listen(port, "127.0.0.1", r));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

export async function launch() {
  const executablePath = process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
  return chromium.launch({
    executablePath,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--disable-dev-shm-usage"],
  });
}

// The canvas is compared in the page itself, so that only a count crosses over. Runs in the page: the
// pixels in which the canvas differs from the reference of the 640x400 frame (RGB, base64) scaled to
// the canvas's size. The reference: the picture is the largest 16:10 size, round(640 s) by
// round(400 s) with s = min(W / 640, H / 400), centred; each device pixel averages the frame's pixels
// it overlaps, weighted by the exact area of overlap, each channel rounded half up; outside, the
// background's colour (black, or white in the bright-room colours), taken from the frame at (639, 40),
// where neither text nor the figure reaches.
export function canvasDiff(b64) {
  const frame = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
  const border = [0, 1, 2].map((k) => frame[(40 * 640 + 639) * 3 + k]);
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
      const inside = dx >= 0 && dx < w && dy >= 0 && dy < h;
      if (!inside) for (let k = 0; k < 3; k++) sum[k] = border[k] * 256000;
      if (inside) {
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
}
export const differingIn = (p, rgb) => p.evaluate(canvasDiff, Buffer.from(rgb).toString("base64"));
export const fingerprint = (page) => page.evaluate(() => {
  const c = document.getElementById("screen");
  const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
  let h = 0;
  for (let i = 0; i < d.length; i++) h = (h * 31 + d[i]) | 0;
  return h;
});
export async function settleOn(keys, what, p, task) {
  const expect = render(keys, task);
  let d = -1;
  for (let t = 0; t < 100; t++) {
    d = await differingIn(p, expect);
    if (d === 0) break;
    await p.waitForTimeout(20);
  }
  check(d === 0, `${what} (${d} pixels differ)`);
}

// The canvas's backing store is its CSS size in device pixels, so the browser never scales the picture.
export const backing = (p) => p.evaluate(() => {
  const c = document.getElementById("screen"), r = c.getBoundingClientRect();
  return { width: c.width, height: c.height, css: [r.width, r.height], dpr: devicePixelRatio };
});
export async function inDevicePixels(p, what) {
  let b;
  for (let t = 0; t < 100; t++) {
    b = await backing(p);
    if (Math.abs(b.width - b.css[0] * b.dpr) <= 1 && Math.abs(b.height - b.css[1] * b.dpr) <= 1) break;
    await p.waitForTimeout(20);
  }
  check(Math.abs(b.width - b.css[0] * b.dpr) <= 1 && Math.abs(b.height - b.css[1] * b.dpr) <= 1,
        `${what}: the canvas is ${b.width}x${b.height} device pixels, its CSS size ${b.css} times ${b.dpr}`);
}


// CSS position of a plane position, from the canvas's place and the picture's fit in it.
export const cssOf = (page, x, y) => page.evaluate(([x, y]) => {
  const c = document.getElementById("screen"), r = c.getBoundingClientRect();
  const W = c.width, H = c.height;
  let w, h;
  if (W * 400 <= H * 640) { w = W; h = Math.floor((2 * W * 400 + 640) / 1280); }
  else { h = H; w = Math.floor((2 * H * 640 + 400) / 800); }
  const left = Math.floor((W - w) / 2), top = Math.floor((H - h) / 2), k = r.width / W;
  return { x: r.left + (left + x * w / 640) * k, y: r.top + (top + y * h / 400) * k,
           picture: { x: r.left + left * k, y: r.top + top * k, width: w * k, height: h * k } };
}, [x, y]);


// Run in the page (its source is handed over): injects a script, an inline handler and a style, which
// the page's Content-Security-Policy must refuse, and gives done whether any took effect.
export function injectForbidden(done) {
  const s = document.createElement("script");
  s.textContent = "window.injected = 'script'";
  document.body.append(s);
  const b = document.createElement("button");
  b.setAttribute("onclick", "window.injected = 'onclick'");
  document.body.append(b);
  b.click();
  const st = document.createElement("style");
  st.textContent = "body { outline: 7px solid red; }";
  document.head.append(st);
  setTimeout(() => done({ ran: window.injected || null, styled: getComputedStyle(document.body).outlineWidth === "7px" }), 100);
}

// A tool of the page's trays (授業の補助, 共有): its tray opened by a click on the tray's button where
// it is closed, and the tool's locator.
export async function tool(p, id) {
  const tray = await p.evaluate((id) => {
    const tools = document.getElementById(id).closest(".tray-tools");
    return tools && tools.hidden ? tools.id : null;
  }, id);
  if (tray) await p.locator(`[aria-controls="${tray}"]`).click();
  return p.locator("#" + id);
}

// The text of a PNG's iTXt chunk of the keyword given, read chunk by chunk with zlib's CRC-32: null
// where there is none whose check sum holds.
export function pngText(bytes, keyword) {
  for (let at = 8; at + 12 <= bytes.length;) {
    const length = bytes.readUInt32BE(at), type = bytes.toString("latin1", at + 4, at + 8);
    const data = bytes.subarray(at + 8, at + 8 + length);
    const ok = zlib.crc32(bytes.subarray(at + 4, at + 8 + length)) === bytes.readUInt32BE(at + 8 + length);
    const head = Buffer.from(keyword + "\0\0\0\0\0", "latin1");
    if (ok && type === "iTXt" && data.subarray(0, head.length).equals(head)) return data.subarray(head.length).toString("utf8");
    at += 12 + length;
  }
  return null;
}
