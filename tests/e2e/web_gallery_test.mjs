// みんなの図 in headless Chromium: forty links pasted as a class hands them in, grouped, counted,
// numbered and tabled as the fixture's hand-worked figures say, with no name anywhere; the collection
// kept per copy through a reload until 「すべて消す」; a tile's pixels against the saved picture of its
// link scaled by this test's own area rule; cards and pictures the page made, read by their text or
// their code; the camera reading a video of QR codes; presenting by buttons, touch and keys; offline
// after one visit.
//   node web_gallery_test.mjs SITE_DIR RENDER_FRAME
import { execFileSync } from "node:child_process";
import { createServer } from "node:http";
import { readFileSync, writeFileSync, existsSync, mkdtempSync } from "node:fs";
import { createRequire } from "node:module";
import forty from "../web/forty_links.js";
import { tmpdir } from "node:os";
import { join, extname } from "node:path";
import { chromium } from "playwright-core";
import { PNG } from "pngjs";
import { check, finish, injectForbidden, launch, settleOn, site, tool, pngText } from "./web_common.mjs";

const require = createRequire(import.meta.url);
const qrcode = require("../../app/web/node_modules/qrcode-generator/dist/qrcode.js");

// The site under /a/ and /b/ (two copies on one server) and at the root, as a school's server would.
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css", ".png": "image/png",
                ".webmanifest": "application/manifest+json" };
const server = createServer((req, res) => {
  let name = decodeURIComponent(req.url.split("?")[0]).replace(/^\/(a|b)\//, "/").slice(1) || "index.html";
  if (name.endsWith("/")) name += "index.html";
  const path = join(site, name);
  if (!path.startsWith(site) || !existsSync(path)) return res.writeHead(404).end();
  res.writeHead(200, { "content-type": types[extname(path)] || "application/octet-stream" });
  res.end(readFileSync(path));
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const port = server.address().port, url = `http://127.0.0.1:${port}/`;

const browser = await launch();
const errors = [];
const watch = (p) => { p.on("pageerror", (e) => errors.push(e.message)); };
const opened = async (address, context) => {
  const p = await (context || (await browser.newContext({ viewport: { width: 1280, height: 900 } }))).newPage();
  watch(p);
  await p.goto(address);
  await p.waitForSelector("html.ready", { timeout: 10000 });
  return p;
};
// A paste as the browser delivers one, into the box.
const paste = (p, text) => p.evaluate((text) => {
  const data = new DataTransfer();
  data.setData("text/plain", text);
  document.getElementById("paste").dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
}, text);
// What the groups view shows: [shape heading, [kind heading, [tile numbers with ×n]]].
const groups = (p) => p.evaluate(() => [...document.querySelectorAll("#groups .group")].map((g) => [g.querySelector("h2").textContent,
  [...g.querySelectorAll("h3")].map((h) => [h.textContent, [...h.nextElementSibling.querySelectorAll(".tile")].map((t) => t.querySelector("figcaption").textContent.replace(/発表.*$/, ""))])]));

const expected = forty.expected;

// ---- Forty links pasted into an open gallery.
const p = await opened(url + "a/gallery.html");
// A finger's tap, as CDP sends one: the click the browser adds follows.
const cdp = await p.context().newCDPSession(p);
const tap = async (selector) => {
  await p.locator(selector).scrollIntoViewIfNeeded();
  const box = await p.locator(selector).boundingBox();
  const point = [{ x: box.x + box.width / 2, y: box.y + box.height / 2, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await p.waitForTimeout(50);
};
await paste(p, forty.text);
await p.waitForFunction(() => document.querySelectorAll("#groups .tile").length > 0);
check((await p.inputValue("#paste")) === "", "the box is empty once read");
check(JSON.stringify(await groups(p)) === JSON.stringify(expected.view), "the groups, their counts, the tiles' numbers and ×2 are the hand-worked ones");
check((await p.textContent("#count")) === "図 39（タイル 38）", `the count: ${await p.textContent("#count")}`);
await p.waitForFunction(() => document.getElementById("said").textContent !== "", null, { timeout: 2000 }).catch(() => {});
check((await p.textContent("#said")) === (forty.links - 1) + "個の図を加えました。読めなかったものが1件あります。",
      `what screen readers are told counts past nine (${await p.textContent("#said")})`);
const unread = await p.$$eval("#unread-list li", (l) => l.map((li) => li.textContent));
check(JSON.stringify(unread) === JSON.stringify([`${forty.BROKEN.line}行目：${forty.BROKEN.reason}`]), `the broken link is listed by its line: ${unread}`);
// A paste of a task the program does not know and 500 unreadable links, in the copy at the root: the
// task refused, the first hundred listed, then how many more; a paste past 4 MiB read to there, and said.
{
  const r = await opened(url + "gallery.html");
  await paste(r, ["#task=kite"].concat(Array.from({ length: 500 }, (_, i) => "https://s/#A=" + (i + 1) + "0")).join("\n"));
  await r.waitForFunction(() => document.querySelectorAll("#unread-list li").length > 0, null, { timeout: 10000 }).catch(() => {});
  const items = await r.$$eval("#unread-list li", (l) => l.map((li) => li.textContent));
  check(items.length === 101 && items[0] === "1行目：アドレスの課題「kite」は知らない課題です。" && items[100] === "ほか 401 件",
        `an unknown task refused, a hundred listed and the rest counted (${items.length}: ${items[0]} … ${items[100]})`);
  await paste(r, "x".repeat(4 * 1024 * 1024) + "\n#aids=T");
  await r.waitForFunction(() => /貼り付け/.test(document.getElementById("unread-list").textContent), null, { timeout: 20000 }).catch(() => {});
  check((await r.textContent("#unread-list li")).startsWith("貼り付け：長すぎるので、はじめの"), `a paste past 4 MiB is said (${await r.textContent("#unread-list li")})`);
  await r.close();
}
const twice = await p.evaluate(() => [...document.querySelectorAll("#groups .tile")].filter((t) => t.querySelector(".times")).map((t) => t.querySelector("a").getAttribute("href")));
check(twice.length === 1 && twice[0] === "index.html#aids=T&path=3i2p", `the same figure twice is one tile with the first one's path: ${twice}`);
await tap("#view-table");
const cells = await p.$$eval("#table td .cell-count", (l) => l.map((c) => Number(c.textContent)));
check(JSON.stringify(cells) === JSON.stringify(expected.cells.flat()), `the 2x2 table: ${cells} (expected ${expected.cells.flat()})`);
check((await p.textContent("#left-out")).endsWith("：" + expected.left_out), `the figures left out of the table: ${await p.textContent("#left-out")}`);
const tiles_in_table = await p.$$eval("#table td .tile", (l) => l.length);
check(tiles_in_table === expected.tiles.filter((t) => t.says.cell).length, `the table's cells hold their tiles (${tiles_in_table})`);
// No name, date or other address anywhere on the page or in what it keeps.
const everything = await p.evaluate(() => document.documentElement.outerHTML + document.body.innerText + JSON.stringify(Object.assign({}, localStorage)));
const leaked = forty.NAMES.concat(forty.noise).filter((w) => everything.includes(w));
check(leaked.length === 0, `no name appears on the page or in what it keeps (${leaked})`);

// ---- The program takes only a link's event at a size it can hold, and says nothing of anything else.
const refusals = await p.evaluate(async () => {
  const m = await MidpointsTiles(), px = m._malloc(64 * 40 * 4);
  const tile = (event, w, h) => {
    const size = m.lengthBytesUTF8(event) + 1, text = m._malloc(size);
    m.stringToUTF8(event, text, size);
    const out = m._tile(text, w, h, px);
    m._free(text);
    return out === 0 ? null : m.UTF8ToString(out).slice(0, 12);
  };
  const tags = JSON.parse(m.UTF8ToString(m._tile_facts())).tags;
  const link = [tags.link, 100, 50, 50, 300, 500, 350, 600, 100, "aids=T", "path=", "task="].join("\t");
  return [tile(link, 64, 40), tile(link, 0, 40), tile(link, 64, 5000), tile(tags.key + "\tq\tKeyQ\t0\t0", 64, 40),
          tile(link + "a".repeat(20000), 64, 40), tile("", 64, 40)];
});
check(JSON.stringify(refusals) === JSON.stringify(['{"vertices":', null, null, null, null, null]),
      `the program draws a link's event and refuses a size out of range, another event, one too long, nothing (${JSON.stringify(refusals)})`);

// ---- Kept per copy through a reload, until 「すべて消す」.
await p.reload();
await p.waitForSelector("html.ready");
check((await p.textContent("#count")) === "図 39（タイル 38）", "a reload keeps the collection");
const b = await opened(url + "b/gallery.html");
check((await b.textContent("#count")) === "図 0（タイル 0）", "the copy at /b/ has a collection of its own");
await paste(b, "#aids=T");
check((await b.textContent("#count")) === "図 1（タイル 1）", "and gathers into it");
await p.reload();
await p.waitForSelector("html.ready");
check((await p.textContent("#count")) === "図 39（タイル 38）", "which leaves /a/'s as it was");

// ---- Presenting: picked in an order, shown one after another under their numbers.
await tap("#view-groups");
// Picked by a finger, by the mouse and by the keyboard; a tap picks once (the click the browser adds
// is the same press), and a second tap takes the pick back.
await tap('.tile[data-number="23"] .pick');
check((await p.textContent('.tile[data-number="23"] .pick')) === "発表1番目", "a tap picks a tile once");
await p.click('.tile[data-number="7"] .pick');
await tap('.tile[data-number="12"] .pick');
await tap('.tile[data-number="12"] .pick');
await p.focus('.tile[data-number="30"] .pick');
await p.keyboard.press("Enter");
check((await p.textContent("#present")) === "選んだ図を発表（3）", `three picked, one taken back (${await p.textContent("#present")})`);
await tap("#present");
await p.waitForSelector("#show:not([hidden])");
await p.waitForFunction(() => document.getElementById("show-number").textContent !== "");
const shown = () => p.textContent("#show-number");
check((await shown()) === "図23　×2（1／3）", `first the first picked: ${await shown()}`);
await tap("#show-next");
await p.waitForTimeout(100);
check((await shown()) === "図7（2／3）", `a tap on 次へ goes to the second, once: ${await shown()}`);
await p.keyboard.press("n");
check((await shown()) === "図30（3／3）", `N goes next: ${await shown()}`);
await p.keyboard.press("n");
check((await shown()) === "図30（3／3）", "and stops at the last");
await p.keyboard.press("b");
check((await shown()) === "図7（2／3）", `B goes back: ${await shown()}`);
// The picture shown is the program's at the view's own size: the path's end, as the main page shows it.
const big = await p.evaluate(() => { const c = document.getElementById("show-picture"); return [c.width, c.height, c.getBoundingClientRect().width]; });
check(big[0] === Math.round(big[2]) && big[0] > 1000, `the picture is drawn at the view's size (${big})`);
await p.keyboard.press("Escape");
check(await p.isHidden("#show"), "Esc closes the view");
await tap("#present");
await p.waitForSelector("#show:not([hidden])");
await tap("#show-close");
check(await p.isHidden("#show"), "a tap on 閉じる closes it");

// ---- A tile's pixels: the saved picture of its link scaled by the tile's rule (this test's own:
// each tile pixel averages the picture's pixels it overlaps by the exact area, rounded half up).
const scaled = (png, W, H) => {
  const out = new Uint8Array(W * H * 4), sw = png.width, sh = png.height;
  for (let y = 0; y < H; y++)
    for (let x = 0; x < W; x++) {
      const sum = [0, 0, 0];
      for (let j = Math.floor((y * sh) / H); j * H < (y + 1) * sh; j++)
        for (let i = Math.floor((x * sw) / W); i * W < (x + 1) * sw; i++) {
          const ox = Math.min((x + 1) * sw, (i + 1) * W) - Math.max(x * sw, i * W);
          const oy = Math.min((y + 1) * sh, (j + 1) * H) - Math.max(y * sh, j * H);
          for (let c = 0; c < 3; c++) sum[c] += ox * oy * png.data[(j * sw + i) * 4 + c];
        }
      for (let c = 0; c < 3; c++) out[(y * W + x) * 4 + c] = Math.floor((2 * sum[c] + sw * sh) / (2 * sw * sh));
      out[(y * W + x) * 4 + 3] = 255;
    }
  return out;
};
for (const dpr of [1, 2]) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, deviceScaleFactor: dpr, acceptDownloads: true });
  const main = await context.newPage();
  watch(main);
  await main.goto(url + "a/index.html#aids=T&path=3i2p");
  await settleOn("55599T", `dpr ${dpr}: the main page at the link`, main);
  const [saved] = await Promise.all([main.waitForEvent("download"), (await tool(main, "save")).click()]);
  const picture = PNG.sync.read(readFileSync(await saved.path()));
  const g = await opened(url + "a/gallery.html", context);
  await paste(g, forty.text);
  const tile = await g.evaluate(() => {
    const c = document.querySelector('.tile[data-number="23"] canvas');
    return { width: c.width, height: c.height, data: Array.from(c.getContext("2d").getImageData(0, 0, c.width, c.height).data) };
  });
  const reference = scaled(picture, tile.width, tile.height);
  let differ = 0;
  for (let i = 0; i < reference.length; i++) if (reference[i] !== tile.data[i]) differ++;
  check(tile.width === 200 * dpr && differ === 0, `dpr ${dpr}: tile 23 (${tile.width}x${tile.height}) is the saved picture scaled (${differ} values differ)`);
  // The tile opens the main page at its link, path included.
  await Promise.all([g.waitForEvent("load"), g.click('.tile[data-number="23"] a')]);
  await settleOn("55599T", `dpr ${dpr}: the tile opens the main page at the path's end`, g);
  await context.close();
}

// ---- 「すべて消す」 asks once more, and empties only on a deliberate second press: a double tap 120 ms
// apart empties nothing; a press 0.6 s after the first does; 「元に戻す」 brings all back, after a reload too.
const count = () => p.textContent("#count");
await tap("#clear-all");
check((await count()) === "図 39（タイル 38）", "one tap of すべて消す removes nothing");
await p.waitForTimeout(70);
await tap("#clear-all");
check((await count()) === "図 39（タイル 38）", "a double tap 120 ms apart removes nothing");
await p.waitForTimeout(4100);
await tap("#clear-all");
await p.waitForTimeout(650);
await tap("#clear-all");
check((await count()) === "図 0（タイル 0）", "a deliberate second press empties it");
check(await p.isVisible("#undo-clear"), "「元に戻す」 is offered");
await p.reload();
await p.waitForSelector("html.ready");
check((await count()) === "図 0（タイル 0）" && (await p.isVisible("#undo-clear")), "after a reload it is empty, and 「元に戻す」 still offered");
await tap("#undo-clear");
check((await count()) === "図 39（タイル 38）", `「元に戻す」 brings every figure back (${await count()})`);
await p.reload();
await p.waitForSelector("html.ready");
check((await count()) === "図 39（タイル 38）" && !(await p.isVisible("#undo-clear")), "and they are kept again");
await tap("#clear-all");
await p.waitForTimeout(650);
await tap("#clear-all");
await p.reload();
await p.waitForSelector("html.ready");
check((await count()) === "図 0（タイル 0）", "emptied again, it stays empty after a reload");

// ---- Files: a card and a picture the page made on a school's server, read by their text; the card
// with its text stripped, by its code; the picture stripped, and a file of another kind, unreadable.
const named = await chromium.launch({
  executablePath: process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"]).toString().trim(),
  args: ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
         `--host-resolver-rules=MAP school.example 127.0.0.1`],
});
const school = `http://school.example:${port}/a/`;
const nc = await named.newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true });
const made = await nc.newPage();
watch(made);
await made.goto(school + "#A=100,100&B=100,300&C=300,300&D=300,100&aids=T&path=2d");
const started = (page) => page.waitForFunction(() => !document.documentElement.classList.contains("starting"));
await started(made);
const [carded] = await Promise.all([made.waitForEvent("download"), (await tool(made, "card")).click()]);
await made.goto(school + "#A=200,50&B=100,200&C=200,350&D=300,200");
await made.reload();
await started(made);
const [pictured] = await Promise.all([made.waitForEvent("download"), (await tool(made, "save")).click()]);
const without_text = (bytes) => {
  const parts = [bytes.subarray(0, 8)];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at), end = at + 12 + length;
    if (bytes.toString("latin1", at + 4, at + 8) !== "iTXt") parts.push(bytes.subarray(at, end));
    at = end;
  }
  return Buffer.concat(parts);
};
const dir = mkdtempSync(join(tmpdir(), "midpoints-gallery-"));
const card = readFileSync(await carded.path()), picture = readFileSync(await pictured.path());
const files = [["田中-card.png", card], ["田中-picture.png", picture], ["田中-card-copy.png", without_text(card)],
               ["田中-picture-copy.png", without_text(picture)], ["田中.txt", Buffer.from(school + "#aids=T")]];
for (const [name, bytes] of files) writeFileSync(join(dir, name), bytes);
check(pngText(card, "midpoints-link") !== null && pngText(without_text(card), "midpoints-link") === null, "the stripped card has no text left");
const fg = await opened(school + "gallery.html", nc);
await fg.setInputFiles("#files", files.map(([name]) => join(dir, name)));
await fg.waitForFunction(() => document.querySelectorAll("#groups .tile").length >= 2, null, { timeout: 10000 }).catch(() => {});
await fg.waitForTimeout(500);
const read = await groups(fg);
check(JSON.stringify(read) === JSON.stringify([["ＥＦＧＨが長方形　1", [["ＡＢＣＤが凸　1", ["2"]]]], ["ＥＦＧＨが平行四辺形　2", [["ＡＢＣＤが凸　2", ["1×2"]]]]]),
      `the card by its text and by its code, one figure ×2; the picture by its text: ${JSON.stringify(read)}`);
const first_href = await fg.getAttribute('.tile[data-number="1"] a', "href");
check(first_href === "index.html#A=100,100&B=100,300&C=300,300&D=300,100&aids=T&path=2d", `the card's tile keeps the path its text carried: ${first_href}`);
const file_unread = await fg.$$eval("#unread-list li", (l) => l.map((li) => li.textContent));
check(file_unread.length === 2 && file_unread[0].startsWith("ファイル4：") && file_unread[1].startsWith("ファイル5："),
      `the stripped picture and the text file are unreadable, by number: ${file_unread}`);
check(!(await fg.evaluate(() => document.documentElement.outerHTML + JSON.stringify(Object.assign({}, localStorage)))).includes("田中"), "no file's name is shown or kept");
await named.close();

// ---- The camera: Chromium's fake device plays a video of QR codes (code 1, nothing, code 2,
// nothing, code 1 again); each is added once while in view, and code 1 counts again when shown again.
const links = [school + "#A=100,100&B=100,300&C=300,300&D=300,100", school + "#A=100,100&B=50,300&C=350,300&D=300,100&aids=T"];
const W = 640, H = 480;
const frame_of = (text) => {
  const y = new Uint8Array(W * H).fill(235);
  if (text) {
    const q = qrcode(0, "M");
    q.addData(text);
    q.make();
    const n = q.getModuleCount(), cell = Math.floor(360 / (n + 8)), left = (W - n * cell) / 2 | 0, top = (H - n * cell) / 2 | 0;
    for (let r = 0; r < n; r++)
      for (let c = 0; c < n; c++)
        if (q.isDark(r, c)) for (let dy = 0; dy < cell; dy++) y.fill(16, (top + r * cell + dy) * W + left + c * cell, (top + r * cell + dy) * W + left + (c + 1) * cell);
  }
  return Buffer.concat([Buffer.from("FRAME\n"), y, Buffer.alloc(W * H / 2, 128)]);
};
const video = join(dir, "codes.y4m");
const scenes = [[links[0], 20], [null, 10], [links[1], 20], [null, 10], [links[0], 20], [null, 200]];
writeFileSync(video, Buffer.concat([Buffer.from(`YUV4MPEG2 W${W} H${H} F10:1 Ip A1:1 C420jpeg\n`),
  ...scenes.flatMap(([text, frames]) => { const f = frame_of(text); return Array(frames).fill(f); })]));
const cam = await chromium.launch({
  executablePath: process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"]).toString().trim(),
  args: ["--disable-gpu", "--no-first-run", "--use-fake-device-for-media-stream", "--use-fake-ui-for-media-stream",
         `--use-file-for-fake-video-capture=${video}`],
});
const cc = await cam.newContext({ viewport: { width: 1280, height: 900 } });
await cc.grantPermissions(["camera"], { origin: url.slice(0, -1) });
const cp = await cc.newPage();
watch(cp);
await cp.goto(url + "a/gallery.html");
await cp.waitForSelector("html.ready");
await cp.click("#camera");
await cp.waitForFunction(() => document.querySelectorAll("#groups .tile").length >= 2 && /図 3/.test(document.getElementById("count").textContent),
                         null, { timeout: 20000 }).catch(() => {});
await cp.click("#camera");
const camera_tiles = await groups(cp);
check((await cp.textContent("#count")) === "図 3（タイル 2）", `three codes shown, three figures: ${await cp.textContent("#count")}`);
check(JSON.stringify(camera_tiles) === JSON.stringify([["ＥＦＧＨが正方形　2", [["ＡＢＣＤが凸　2", ["1×2"]]]], ["ＥＦＧＨがひし形　1", [["ＡＢＣＤが凸　1", ["2"]]]]]),
      `code 1 in view is added once, and again when shown again: ${JSON.stringify(camera_tiles)}`);
await cp.waitForFunction(() => document.getElementById("said").textContent !== "", null, { timeout: 2000 }).catch(() => {});
check((await cp.textContent("#said")).includes("番目の図を加えました"), `a line for screen readers: ${await cp.textContent("#said")}`);
// A double click on 「カメラで読む」 starts the camera once, and the button says so; a later press stops it.
const camera_state = () => cp.evaluate(() => {
  const v = document.getElementById("video").srcObject;
  return document.getElementById("camera").getAttribute("aria-pressed") + " " + (v ? v.getTracks().filter((t) => t.readyState === "live").length : 0);
});
await cp.waitForTimeout(700);
await cp.dblclick("#camera");
await cp.waitForTimeout(1500);
check((await camera_state()) === "true 1", `a double click starts the camera once, and its button says it is on (${await camera_state()})`);
await cp.waitForTimeout(700);
await cp.click("#camera");
await cp.waitForTimeout(300);
check((await camera_state()) === "false 0", `the next press stops it (${await camera_state()})`);
await cam.close();

// ---- From the main page's 共有, by touch: its tray, then 「みんなの図」, which opens the gallery.
{
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
  const m = await context.newPage();
  watch(m);
  await m.goto(url + "a/");
  await m.waitForFunction(() => !document.documentElement.classList.contains("starting"));
  const mcdp = await context.newCDPSession(m);
  const touch = async (selector) => {
    const box = await m.locator(selector).boundingBox();
    const point = [{ x: box.x + box.width / 2, y: box.y + box.height / 2, id: 1 }];
    await mcdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point });
    await mcdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  };
  await touch("#tray-share");
  await m.waitForSelector("#gallery", { state: "visible" });
  await Promise.all([m.waitForURL(/gallery\.html$/), touch("#gallery")]);
  await m.waitForSelector("html.ready");
  check(new URL(m.url()).pathname === "/a/gallery.html", `a tap on 共有 then みんなの図 opens this copy's gallery (${m.url()})`);
  await context.close();
}

// ---- The gallery's policy is the main page's: an injected script, handler or style does nothing; and
// it asks for nothing but the site's own files.
{
  const context = await browser.newContext();
  const g = await context.newPage();
  const asked = [];
  g.on("request", (r) => asked.push(r.url()));
  watch(g);
  await g.goto(url + "a/gallery.html");
  await g.waitForSelector("html.ready");
  await paste(g, forty.text);
  const injected = JSON.stringify(await g.evaluate(`new Promise((done) => (${injectForbidden})(done))`));
  check(injected === JSON.stringify({ ran: null, styled: false }), `in the gallery an injected script, handler and style do nothing (${injected})`);
  const own = asked.filter((a) => !a.startsWith("data:"));
  const elsewhere = own.filter((a) => !a.startsWith(url + "a/") || !existsSync(join(site, new URL(a).pathname.slice(3))));
  check(own.length > 0 && elsewhere.length === 0, `the gallery asks for the site's own files alone (${elsewhere})`);
  await context.close();
}

// ---- Offline after one visit: the worker keeps the gallery whole with its build.
const oc = await browser.newContext({ viewport: { width: 1280, height: 900 } });
const op = await opened(url + "a/gallery.html", oc);
await op.evaluate(() => navigator.serviceWorker.ready);
await op.reload();
await op.waitForSelector("html.ready");
const ocdp = await oc.newCDPSession(op);
await ocdp.send("Network.clearBrowserCache");
await oc.setOffline(true);
await op.reload();
const ready = await op.waitForSelector("html.ready", { timeout: 10000 }).then(() => true, () => false);
check(ready, "offline, the gallery opens");
if (ready) {
  await paste(op, "#aids=T");
  check((await op.textContent("#count")) === "図 1（タイル 1）", "and draws its tiles");
}
await oc.close();

check(errors.length === 0, `no page errors (${errors.join("; ")})`);
await browser.close();
server.close();
finish();
