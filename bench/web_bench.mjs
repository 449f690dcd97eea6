// The web build beside a bare canvas page (bench/web/floor.html) in headless Chromium, driven through
// Playwright and CDP, in alternating rounds: key press to displayed frame, a
// drag of 60 mouse moves at 60 Hz (frames displayed, move to frame), the first frame and a turn of the
// screen (resize), at four sizes and at CPU throttling x1 and x6. Key to frame and move to frame go from
// the input event to the presentation of its frame (latencies below); frames shown count the animation
// frames after which a put was waiting. The floor puts, at each key and each
// move, one ImageData of as many pixels as the program put for the same step. Prints the medians and
// their ratios; with --out, writes them into that file between its web-bench markers.
//   node bench/web_bench.mjs SITE_DIR [--quick] [--out bench/RESULTS.md] [--size 1366x768@1] [--rate 6] [--rounds 3]
//                                     [--replay STEPS]   (the replay's steps, 2000; 0 for none)
//                                     [--beside SITE_DIR] (another build of the site, another commit's, in the same rounds)
import { existsSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { launch, startServer } from "../tests/e2e/web_common.mjs";
import forty from "../tests/web/forty_links.js";

const args = process.argv.slice(2);
const site = resolve(args[0]);
const quick = args.includes("--quick");
const out = args.includes("--out") ? args[args.indexOf("--out") + 1] : null;
const here = dirname(fileURLToPath(import.meta.url));

// --size WxH@R, --rate N and --rounds N (each as often as wanted) narrow a run down while working.
const given = (name) => args.flatMap((a, i) => (a === name ? [args[i + 1]] : []));
const sizes = given("--size").length ? given("--size").map((v) => v.split(/[x@]/).map(Number))
  : quick ? [[1366, 768, 1]] : [[1366, 768, 1], [1920, 1080, 1], [1920, 1080, 2], [1024, 768, 2]];
const throttles = given("--rate").length ? given("--rate").map(Number) : quick ? [1] : [1, 6];
const rounds = given("--rounds").length ? Number(given("--rounds")[0]) : quick ? 1 : 5;
const keys = quick ? 5 : 15, moves = quick ? 20 : 60;

// In both pages before their own scripts: every put, every animation frame, every pointer move and
// resize, and every canvas shown in another's place. A put or a canvas shown notes how many animation
// frames had run: the next is the one that takes it to the screen, whatever the clock's grain.
const instrument = () => {
  const b = (window.__bench = { puts: [], frames: [], moves: [], resizes: [], shows: [] });
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, dx, dy, x, y, w, h) {
    b.puts.push({ t: performance.now(), frame: b.frames.length, pixels: w === undefined ? image.width * image.height : w * h,
                  whole: this.canvas.width * this.canvas.height, shown: !this.canvas.hidden });
    return put.apply(this, arguments);
  };
  const loop = () => { b.frames.push(performance.now()); requestAnimationFrame(loop); };
  requestAnimationFrame(loop);
  addEventListener("pointermove", (e) => b.moves.push(e.timeStamp), true);
  addEventListener("resize", () => b.resizes.push(performance.now()), true);
  new MutationObserver((list) => {
    for (const m of list) if (m.target.localName === "canvas" && !m.target.hidden) b.shows.push({ t: performance.now(), frame: b.frames.length });
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ["hidden"] });
};

// From each input event of a type to the screen, ms: from the begin of its EventLatency to the
// presentation of the first frame whose main-frame commit ends after the event's main-thread
// processing. Where Chrome ties the event to a frame this is its EventLatency; where it does not (a
// bare page's pointer moves that only put pixels end their EventLatency with the processing), it is
// the same path to the screen, so both pages are measured alike.
function latencies(trace, type) {
  const events = trace.traceEvents || trace;
  const spans = new Map(), open = new Map();
  const key = (e) => JSON.stringify([e.id2 || e.id, e.name, e.pid]);
  for (const e of events.filter((x) => x.ph === "b" || x.ph === "e").sort((a, b) => a.ts - b.ts || (a.ph === "e") - (b.ph === "e"))) {
    const k = key(e);
    if (e.ph === "b") { (open.get(k) || open.set(k, []).get(k)).push(e); continue; }
    const b = open.get(k)?.pop();
    if (b) (spans.get(e.name) || spans.set(e.name, []).get(e.name)).push({ from: b.ts, to: e.ts, id: JSON.stringify(e.id2 || e.id), args: b.args || {} });
  }
  const inside = (name, o) => (spans.get(name) || []).find((s) => s.id === o.id && s.from >= o.from && s.to <= o.to);
  const frames = [];
  for (const r of spans.get("PipelineReporter") || []) {
    const commit = (r.args.frame_reporter?.state || "").includes("PRESENTED") && inside("SendBeginMainFrameToCommit", r);
    if (commit) frames.push({ committed: commit.to, shown: r.to });
  }
  frames.sort((a, b) => a.committed - b.committed);
  const out = [];
  for (const l of spans.get("EventLatency") || []) {
    if (l.args.event_latency?.event_type !== type) continue;
    const main = inside("RendererMainProcessing", l);
    const frame = main && frames.find((f) => f.committed >= main.to);
    if (frame) out.push((frame.shown - l.from) / 1000);
  }
  return out;
}

const median = (v) => { const s = [...v].sort((a, b) => a - b); return s.length ? s[Math.floor((s.length - 1) / 2)] : NaN; };
// The first animation frame after a put or a canvas shown: when it is on its way to the screen.
const frameAfter = (frames, mark) => frames[mark.frame] ?? NaN;

// A turn of the viewport to height x width and back, each from its resize to the first animation
// frame after the put, canvas shown or update done(state, from) gives: when the page had the new size
// on its way to the screen (undefined until then). state: the page's __bench, and the peer's board updates where it has one.
async function turnAndBack(page, w, h, done) {
  const state = () => page.evaluate(() => Object.assign({ updates: window.__peer ? window.__peer.updates : [] }, window.__bench));
  const turn = async (width, height) => {
    const before = await state();
    const from = { resizes: before.resizes.length, puts: before.puts.length, shows: before.shows.length, updates: before.updates.length };
    await page.setViewportSize({ width, height });
    for (let t = 0; t < 200; t++) {
      const s = await state(), r = s.resizes[from.resizes], at = r === undefined ? undefined : done(s, from, r);
      if (at !== undefined) { const turned = frameAfter(s.frames, at) - r; if (Number.isFinite(turned)) return turned; }
      await page.waitForTimeout(25);
    }
    return NaN;
  };
  const turned = await turn(h, w);
  await page.waitForTimeout(300);
  return { turned, turnedBack: await turn(w, h) };
}

async function measure(browser, url, [w, h, dpr], rate, isFloor, counts) {
  const context = await browser.newContext({ viewport: { width: w, height: h }, deviceScaleFactor: dpr });
  await context.addInitScript(instrument);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
  const target = isFloor ? `${url}floor.html?key=${counts.key}&move=${counts.move}` : url;
  await page.goto(target);
  const bench = () => page.evaluate(() => window.__bench);
  let b;
  for (let t = 0; t < 400; t++) {
    b = await bench();
    if (b.puts.some((p) => p.pixels >= 0.5 * p.whole) && b.frames.length > 2) break;
    await page.waitForTimeout(25);
  }
  const firstPut = b.puts.find((p) => p.pixels >= 0.5 * p.whole);
  const first = frameAfter(b.frames, firstPut);
  await page.waitForTimeout(300);

  // Keys: C up and down, each alone; EventLatency of each key press in a trace.
  await browser.startTracing(page, { categories: ["input", "benchmark", "cc"] });
  const perKey = [];
  for (let i = 0; i < keys; i++) {
    const before = (await bench()).puts.length;
    await page.keyboard.press(i % 2 ? "2" : "5");
    await page.waitForTimeout(120);
    const puts = (await bench()).puts.slice(before);
    perKey.push(puts.reduce((a, p) => a + p.pixels, 0));
  }
  const latency = latencies(JSON.parse((await browser.stopTracing()).toString()), "KEY_PRESSED");

  // A drag of C: one step of 10 plane pixels a move, left and back, a move every 16.7 ms. A move's
  // latency depends on where in the display's frame it comes, and moves exactly a frame apart all come
  // at one place, which differs from round to round and from page to page; after every tenth move the
  // next comes a sixth of a frame later, so that each drag's moves come at six places in the frame.
  const pic = await page.evaluate(() => {
    const c = document.getElementById("screen"), r = c.getBoundingClientRect(), W = c.width, H = c.height;
    const w = W * 400 <= H * 640 ? W : Math.floor((2 * H * 640 + 400) / 800);
    const h = W * 400 <= H * 640 ? Math.floor((2 * W * 400 + 640) / 1280) : H;
    const k = r.width / W;
    return { x: r.left + ((W - w) / 2) * k, y: r.top + ((H - h) / 2) * k, s: (w * k) / 640 };
  });
  const at = (x, y) => ({ x: pic.x + x * pic.s, y: pic.y + y * pic.s });
  const start = at(502, 349);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await browser.startTracing(page, { categories: ["input", "benchmark", "cc"] });
  const dragFrom = (await bench()).frames.length, putsFrom = (await bench()).puts.length, movesFrom = (await bench()).moves.length;
  const t0 = Date.now();
  for (let i = 1; i <= moves; i++) {
    const dx = i <= moves / 2 ? -10 * i : -10 * (moves - i);
    const p = at(502 + dx, 349);
    const wait = t0 + i * 1000 / 60 + Math.floor((i - 1) / 10) * 1000 / 360 - Date.now();
    if (wait > 0) await new Promise((r) => setTimeout(r, wait));
    await cdp.send("Input.dispatchMouseEvent", { type: "mouseMoved", x: p.x, y: p.y, button: "left", buttons: 1 });
  }
  await page.waitForTimeout(600);
  const dragged = latencies(JSON.parse((await browser.stopTracing()).toString()), "MOUSE_DRAGGED");
  await page.mouse.up();
  b = await bench();
  const dragPuts = b.puts.slice(putsFrom), dragMoves = b.moves.slice(movesFrom), frames = b.frames.slice(dragFrom);
  let shown = 0;
  for (let k = 1; k < frames.length; k++) if (dragPuts.some((p) => p.t > frames[k - 1] && p.t <= frames[k])) shown++;
  const perMove = dragPuts.length ? dragPuts.reduce((a, p) => a + p.pixels, 0) / Math.max(1, dragMoves.length) : 0;

  // A turn of the screen and back: the viewport rotated, to the first frame put whole at the new size,
  // or shown whole where the page kept that picture ready on another canvas.
  const { turned, turnedBack } = await turnAndBack(page, w, h, (s, from, r) => {
    const p = s.puts.slice(from.puts).find((q) => q.shown && q.pixels >= 0.9 * q.whole && q.t >= r);
    const shown = s.shows.slice(from.shows).find((q) => q.t >= r);
    return [p, shown].filter((m) => m).sort((a, b) => a.t - b.t)[0];
  });
  await context.close();
  return { first, key: median(latency), shown, moveToFrame: median(dragged), turned, turnedBack,
           keyPixels: Math.round(median(perKey)), movePixels: Math.round(perMove) };
}

// A replay of a path of the given steps (C up, one run), from 「再生」 to its end: the seconds it took
// by the page's clock, from the button's 「停止」 to its 「再生」 again. The mark: 100 ms a step.
async function replay(browser, url, steps, rate) {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
  await page.goto(url + "#path=" + steps + "i");
  await page.waitForFunction(() => window.Module && Module.page && document.getElementById("replay"), null, { timeout: 30000 });
  await page.waitForTimeout(1000);
  const seconds = await page.evaluate(() => new Promise((resolve) => {
    const b = document.getElementById("replay");
    let began = 0;
    new MutationObserver(() => {
      if (b.textContent === "停止" && !began) began = performance.now();
      if (b.textContent === "再生" && began) resolve((performance.now() - began) / 1000);
    }).observe(b, { childList: true, characterData: true, subtree: true });
    b.click();
  }));
  await context.close();
  return seconds;
}

// The gallery: forty links as a class hands them in (tests/web/forty_links.js), pasted into an open
// gallery, to the first animation frame after the paste, by when its grouped tiles are drawn; the
// tiles counted then. The page's CPU slowed by rate.
async function gallery(browser, url, rate) {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
  const page = await context.newPage();
  await page.goto(url + "gallery.html");
  await page.waitForSelector("html.ready", { timeout: 30000 });
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
  await page.waitForTimeout(300);
  const took = await page.evaluate((text) => new Promise((resolve) => {
    const began = performance.now(), data = new DataTransfer();
    data.setData("text/plain", text);
    document.getElementById("paste").dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
    requestAnimationFrame(() => resolve({ ms: performance.now() - began, tiles: document.querySelectorAll("#groups .tile").length }));
  }), forty.text);
  await context.close();
  return took;
}

// The peer, a vector page of the same figure (bench/web/peer.html): its turn and back, each from the
// resize to the first animation frame after the board's update for the new size.
async function peerTurns(browser, url, [w, h, dpr], rate) {
  const context = await browser.newContext({ viewport: { width: w, height: h }, deviceScaleFactor: dpr });
  await context.addInitScript(instrument);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
  await page.goto(url + "peer.html");
  await page.waitForFunction(() => window.__peer, null, { timeout: 30000 });
  await page.waitForTimeout(500);
  const turns = await turnAndBack(page, w, h, (s, from, r) => s.updates.slice(from.updates).find((x) => x.t >= r));
  await context.close();
  return turns;
}

const { server, url } = await startServer(site);
const besideDir = given("--beside")[0];
const beside = besideDir ? await startServer(resolve(besideDir)) : null;
// The floor and the peer pages are served beside the site, from this folder.
const floorServer = await startServer(join(here, "web"), 0);
const browser = await launch();
const results = {};
const replays = [];
const galleries = {};
try {
  const steps = given("--replay").length ? Number(given("--replay")[0]) : quick ? 20 : 2000;
  for (const rate of steps ? throttles : []) {
    const seconds = await replay(browser, url, steps, rate);
    replays.push(`| ${steps} steps, x${rate} | ${seconds.toFixed(2)} s | ${(steps / 10).toFixed(2)} s | ${(100 * (seconds / (steps / 10) - 1)).toFixed(2)} % |`);
    console.log("replay", steps, "steps at x" + rate, seconds.toFixed(2), "s");
  }
  for (let r = 0; r < rounds; r++) {
    for (const rate of throttles) {
      const took = await gallery(browser, url, rate);
      (galleries[rate] ||= []).push(took.ms);
      console.log("gallery x" + rate, "round", r + 1, took.ms.toFixed(0), "ms,", took.tiles, "tiles");
    }
    for (const size of sizes) {
      for (const rate of throttles) {
        const name = `${size[0]}x${size[1]}@${size[2]} x${rate}`;
        const ours = await measure(browser, url, size, rate, false, null);
        const floor = await measure(browser, floorServer.url, size, rate, true, { key: ours.keyPixels, move: ours.movePixels });
        const peer = await peerTurns(browser, floorServer.url, size, rate);
        const other = beside ? await measure(browser, beside.url, size, rate, false, null) : null;
        (results[name] ||= []).push({ ours, floor, peer, other });
        console.log(name, "round", r + 1, JSON.stringify(ours), JSON.stringify(floor), JSON.stringify(peer), JSON.stringify(other));
      }
    }
  }
} finally {
  await browser.close();
  server.close();
  floorServer.server.close();
  if (beside) beside.server.close();
}

const rows = ["| size, CPU | key to frame (x floor) | drag frames shown (of floor's) | move to frame (x floor) | first frame (x floor) | resize (x floor) | turn and back (x vector peer) |",
              "|---|---|---|---|---|---|---|"];
const m = (list, side, key) => median(list.map((x) => x[side][key]));
const f = (v, d = 1) => (Number.isFinite(v) ? v.toFixed(d) : "-");
for (const [name, list] of Object.entries(results)) {
  const cell = (key, unit = "ms") => `${f(m(list, "ours", key))} / ${f(m(list, "floor", key))} ${unit} = ${f(m(list, "ours", key) / m(list, "floor", key), 2)}`;
  const peer = (key) => `${f(m(list, "ours", key))} / ${f(m(list, "peer", key))} ms = ${f(m(list, "ours", key) / m(list, "peer", key), 2)}`;
  rows.push(`| ${name} | ${cell("key")} | ${f(m(list, "ours", "shown"), 0)} / ${f(m(list, "floor", "shown"), 0)} = ${f(100 * m(list, "ours", "shown") / m(list, "floor", "shown"), 0)} % | ${cell("moveToFrame")} | ${cell("first")} | ${cell("turned")} | ${peer("turned")}; ${peer("turnedBack")} |`);
}
if (beside) {
  rows.push("", `| size, CPU | first frame (x ${besideDir}) | turn and back (x ${besideDir}) |`, "|---|---|---|");
  for (const [name, list] of Object.entries(results)) {
    const other = (key) => `${f(m(list, "ours", key))} / ${f(m(list, "other", key))} ms = ${f(m(list, "ours", key) / m(list, "other", key), 2)}`;
    rows.push(`| ${name} | ${other("first")} | ${other("turned")}; ${other("turnedBack")} |`);
  }
}
// Beside the gallery's forty tiles, the main page's first frame at the same size and CPU.
const galleryRows = Object.entries(galleries).map(([rate, list]) => {
  const first = results[`1366x768@1 x${rate}`];
  return `| x${rate} | ${f(median(list), 0)} ms | ${rate === "1" ? 1500 : 6000} ms | ${first ? f(m(first, "ours", "first"), 0) + " ms" : "-"} |`;
});
const table = rows.join("\n") + "\n\n| replay | took | due (100 ms a step) | off by |\n|---|---|---|---|\n" + replays.join("\n") +
  "\n\n| gallery, 1366x768 | forty links pasted to grouped tiles | mark | main page's first frame |\n|---|---|---|---|\n" + galleryRows.join("\n");
console.log(table);
if (out) {
  const text = existsSync(out) ? readFileSync(out, "utf8") : "";
  const begin = "<!-- web bench: begin -->", end = "<!-- web bench: end -->";
  const body = `${begin}\n${table}\n${end}`;
  writeFileSync(out, text.includes(begin) ? text.replace(new RegExp(`${begin}[\\s\\S]*${end}`), body) : `${text}\n${body}\n`);
}
