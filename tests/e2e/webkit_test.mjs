// The web build in WebKit, the engine of every iPad browser: WebKitGTK's MiniBrowser driven through
// WebKitWebDriver with selenium-webdriver (run it inside an X server). Keys and the on-screen keys,
// clicked as a mouse does, and a mouse's and a finger's drag must give the frame of the same keys,
// with the canvas in device pixels; 「終了（０）」 held answers nothing until it is let go, and a press
// of it that began before the question answers nothing; no button's label breaks.
//   node webkit_test.mjs SITE_DIR RENDER_FRAME
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import forty from "../web/forty_links.js";
import * as MidpointsPngText from "../../app/web/png_text.js";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import jsQR from "jsqr";
import { PNG } from "pngjs";
import { Builder, By, Key } from "selenium-webdriver";
import input from "selenium-webdriver/lib/input.js";

import { KEY, canvasDiff, check, finish, injectForbidden, pngText, render, site, startServer } from "./web_common.mjs";

const require = createRequire(import.meta.url);
const qrcode = require("../../app/web/node_modules/qrcode-generator/dist/qrcode.js");

const browsers = ["/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser", "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.0/MiniBrowser"];
const binary = process.env.MINIBROWSER || browsers.find((b) => existsSync(b));
const { server, url } = await startServer(site);
// WebKitWebDriver on a port of its own, asked for by the W3C protocol.
const port = 4400 + (process.pid % 500);
const webdriver = spawn("WebKitWebDriver", ["--port=" + port], { stdio: "ignore" });
await new Promise((r) => setTimeout(r, 500));
const driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
  browserName: "MiniBrowser",
  "webkitgtk:browserOptions": { binary, args: ["--automation"] },
}).build();

const diff = (keys, task) => driver.executeScript(`return (${canvasDiff.toString()})(arguments[0]);`,
                                                  Buffer.from(render(keys, task)).toString("base64"));
// The frame settles on the headless frame of the keys (started with the task where one is given).
async function settle(keys, what, task) {
  let d = -1;
  for (let t = 0; t < 100 && d !== 0; t++) {
    d = await diff(keys, task);
    if (d) await driver.sleep(30);
  }
  check(d === 0, `WebKit: ${what} (${d} pixels differ)`);
}
const canvas = () => driver.findElement(By.id("screen"));
try {
  await driver.manage().window().setRect({ width: 1100, height: 760 });
  await driver.get(url);
  await settle("", "the first frame");
  const b = await driver.executeScript(() => {
    const c = document.getElementById("screen"), r = c.getBoundingClientRect();
    return [c.width, c.height, r.width * devicePixelRatio, r.height * devicePixelRatio];
  });
  check(Math.abs(b[0] - b[2]) <= 1 && Math.abs(b[1] - b[3]) <= 1, `WebKit: the canvas is in device pixels (${b})`);

  let keys = "";
  for (const [key, text, name] of [[Key.ARROW_RIGHT, KEY.right, "→"], [Key.HOME, KEY.home, "Home"],
                                   [Key.PAGE_DOWN, KEY.page_down, "PageDown"], ["5", "5", "5"], ["/", "/", "/"],
                                   [Key.DELETE, KEY.delete, "Delete"]]) {
    await driver.actions().sendKeys(key).perform();
    keys += text;
    await settle(keys, `after ${name}`);
  }

  // The window turned, as a tablet's screen: left alone a moment, the page shows the picture it kept
  // for that size in the canvas's place, and a key lands on it; then turned back.
  {
    const [iw, ih, ow, oh] = await driver.executeScript(() => [innerWidth, innerHeight, outerWidth, outerHeight]);
    await driver.sleep(700);
    await driver.executeScript(() => { document.getElementById("turned").dataset.kept = "yes"; });
    await driver.manage().window().setRect({ width: ih + ow - iw, height: iw + oh - ih });
    await settle(keys, "turned");
    const [kept, w, h] = await driver.executeScript(() => [document.getElementById("screen").dataset.kept || "", innerWidth, innerHeight]);
    check(kept === "yes", `WebKit: the turn to ${w}x${h} showed the picture kept for it (${kept || "composed anew"})`);
    await driver.actions().sendKeys("5").perform();
    keys += "5";
    await settle(keys, "a key after the turn");
    await driver.manage().window().setRect({ width: ow, height: oh });
    await settle(keys, "turned back");
  }

  // A mouse drag of C by about (+62, -41) plane pixels: six steps right and four up.
  const offset = (x, y) => driver.executeScript((x, y) => {
    const c = document.getElementById("screen"), r = c.getBoundingClientRect(), W = c.width, H = c.height;
    let w, h;
    if (W * 400 <= H * 640) { w = W; h = Math.floor((2 * W * 400 + 640) / 1280); }
    else { h = H; w = Math.floor((2 * H * 640 + 400) / 800); }
    const k = r.width / W;
    return [Math.round(((W - w) / 2 + x * w / 640) * k - r.width / 2), Math.round(((H - h) / 2 + y * h / 400) * k - r.height / 2)];
  }, x, y);
  const [ax, ay] = await offset(502, 344), [bx, by] = await offset(502 + 62, 344 - 41);
  await driver.actions().move({ origin: await canvas(), x: ax, y: ay }).press()
    .move({ origin: await canvas(), x: bx, y: by, duration: 100 }).release().perform();
  keys += "333333" + "5555";
  await settle(keys, "a mouse drag moves C as its keys do");

  // And a finger (W3C touch actions): C back by about (-62, +41).
  const finger = new input.Pointer("finger", input.Pointer.Type.TOUCH);
  const [cx, cy] = await offset(562, 303), [dx, dy] = await offset(562 - 62, 303 + 41);
  await driver.actions().insert(finger, finger.move({ origin: await canvas(), x: cx, y: cy }), finger.press(),
    finger.move({ origin: await canvas(), x: dx, y: dy, duration: 100 }), finger.release()).perform();
  keys += "111111" + "2222";
  await settle(keys, "a touch drag moves C back as its keys do");

  await driver.findElement(By.css('[aria-label="ボタンを表示"]')).click();
  for (const [name, text] of [["点Ａを上へ", KEY.home], ["点Ｂを左へ", KEY.left], ["点Ｃを下へ", "2"], ["点Ｄを右へ", "9"]]) {
    await driver.findElement(By.css(`[aria-label="${name}"]`)).click();
    keys += text;
    await settle(keys, `the on-screen key ${name}`);
  }
  await driver.findElement(By.xpath('//button[text()="終了（０）"]')).click();
  keys += "0";
  await settle(keys, "終了（０） shows the quit prompt");
  await driver.findElement(By.xpath('//button[text()="初期画面（９）"]')).click();
  await settle("", "初期画面（９） starts again");

  // WebKitWebDriver sends touch actions as one mouse pointer, so two fingers at once cannot be tried
  // here; the Chromium tests try them.
  // 終了（０） held: nothing while it is held, the prompt once it is let go.
  const holder = new input.Pointer("holder", input.Pointer.Type.TOUCH);
  const quit = await driver.findElement(By.id("quit"));
  await driver.actions().insert(holder, holder.move({ origin: quit }), holder.press()).pause(800, holder).perform();
  await driver.sleep(300);
  await settle("", "終了（０） held: no prompt while it is held");
  await driver.actions().insert(holder, holder.release()).perform();
  await settle("0", "終了（０） let go: the prompt");

  // A finger rests on 終了（０） before the question (the key 0 asks): lifted, it answers nothing.
  await driver.actions().sendKeys("9").perform();
  await settle("", "9 starts again");
  await driver.actions().insert(holder, holder.move({ origin: quit }), holder.press()).perform();
  await driver.actions().sendKeys("0").perform();
  await settle("0", "the key 0 asks while a finger rests on 終了（０）");
  await driver.actions().insert(holder, holder.release()).perform();
  await driver.sleep(300);
  const over = await driver.executeScript(() => !document.getElementById("ended").hidden);
  check(!over, "WebKit: the finger that rested before the question lifts: the demonstration goes on");
  await settle("0", "still asking");

  // No label breaks: each of the page's own buttons holds its label on one line, a tenth to spare.
  for (const [w, h] of [[800, 600], [1024, 768], [1366, 768]]) {
    await driver.manage().window().setRect({ width: w, height: h });
    await driver.sleep(400);
    const bad = await driver.executeScript(() => [...document.querySelectorAll(".command, .aid, .tool, .corner")]
      .filter((b) => b.getClientRects().length > 0).map((b) => {
        const r = document.createRange();
        r.selectNodeContents(b);
        return { text: b.textContent, lines: new Set([...r.getClientRects()].map((x) => Math.round(x.top))).size,
                 label: r.getBoundingClientRect().width, room: b.clientWidth };
      }).filter((l) => l.lines !== 1 || l.room < 1.1 * l.label));
    check(bad.length === 0, `WebKit ${w}x${h}: every label on one line with room to spare ${JSON.stringify(bad)}`);
  }

  // A link's path in WebKit: it opens at the figure of its keys; 「再生」 replays it and ends there,
  // and a key stops a replay at once and moves from the end.
  await driver.get("about:blank");  // a fresh open, not a change of address at the quit question
  await driver.get(url + "#path=20i");
  const end = "5".repeat(20);
  await settle(end, "a path of twenty steps opens at its end");
  await driver.findElement(By.id("tray-aids")).click();
  const replay = await driver.findElement(By.id("replay"));
  await replay.click();
  await driver.sleep(400);
  check((await diff(end)) > 0, "WebKit: during the replay the figure is on its way");
  check((await replay.getText()) === "停止", `WebKit: meanwhile 「再生」 says 「停止」 (${await replay.getText()})`);
  for (let t = 0; t < 40 && (await diff(end)) > 0; t++) await driver.sleep(100);
  await settle(end, "the replay ends at the path's end");
  await replay.click();
  await driver.sleep(500);
  await driver.actions().sendKeys("3").perform();
  await settle(end + "3", "a key stops the replay at once and moves from the end");

  // 「カード」 in WebKit: the card the page saves, caught as it is handed to the download link, is
  // 1280x960; from this machine (loopback) its band holds no code.
  await driver.executeScript(() => {
    // The blob itself, read where the page makes its address (the page's policy allows no fetch of it).
    window.__saved = null;
    let last = null;
    const make = URL.createObjectURL.bind(URL);
    URL.createObjectURL = (blob) => { last = blob; return make(blob); };
    HTMLAnchorElement.prototype.click = function () {
      const name = this.download, reader = new FileReader();
      reader.onload = () => { window.__saved = { name, bytes: String(reader.result).split(",")[1] || "" }; };
      reader.readAsDataURL(last);
    };
  });
  // A click outside the open 「授業の補助」 only closes it; a second opens 「共有」.
  await driver.findElement(By.id("tray-share")).click();
  check(await driver.executeScript(() => document.getElementById("tray-aids").getAttribute("aria-expanded") === "false" &&
                                         document.getElementById("tray-share").getAttribute("aria-expanded") === "false"),
        "WebKit: a click outside an open tray closes it and does nothing else");
  await driver.findElement(By.id("tray-share")).click();
  await driver.findElement(By.id("card")).click();
  let saved = null;
  for (let t = 0; t < 50 && !saved; t++) {
    saved = await driver.executeScript(() => window.__saved);
    if (!saved) await driver.sleep(100);
  }
  let card = null;
  try { card = saved && PNG.sync.read(Buffer.from(saved.bytes, "base64")); } catch (e) { card = null; }
  check(!!card && card.width === 1280 && card.height === 960 && saved.name.startsWith("中点四角形-カード-"),
        `WebKit: 「カード」 saves a 1280x960 card (${card && card.width}x${card && card.height}, ${saved && saved.name})`);
  check(!!card && jsQR(new Uint8ClampedArray(card.data.subarray(1280 * 800 * 4)), 1280, 160) === null,
        "WebKit: from loopback the card's band holds no code");
  const carried = saved ? pngText(Buffer.from(saved.bytes, "base64"), "midpoints-link") : null;
  check(!!carried && carried.startsWith(url + "#") && carried.includes("path=20i"),
        `WebKit: the card carries the figure's link with its path (${carried})`);

  // Taps, where WebKit's driver sends no touches: a synthetic finger's pointer and touch events on
  // the element under the point, then the click the browser adds. Each opens or closes exactly once.
  await driver.get("about:blank");
  await driver.get(url);
  await settle("", "a fresh open for the taps");
  const tap = (selector) => driver.executeScript((selector) => {
    const r = document.querySelector(selector).getBoundingClientRect(), x = r.left + r.width / 2, y = r.top + r.height / 2;
    const target = document.elementFromPoint(x, y), at = { bubbles: true, cancelable: true, composed: true, clientX: x, clientY: y };
    const pointer = (type, buttons) => new PointerEvent(type, Object.assign({ pointerId: 1, pointerType: "touch", isPrimary: true, button: 0, buttons }, at));
    // Touch events where this build of WebKit makes them (WebKitGTK without a touch screen does not).
    const touch = (type, down) => {
      try {
        const finger = [new Touch({ identifier: 1, target, clientX: x, clientY: y })];
        target.dispatchEvent(new TouchEvent(type, Object.assign({ touches: down ? finger : [], changedTouches: finger }, at)));
      } catch (e) { /* no touch events here */ }
    };
    target.dispatchEvent(pointer("pointerdown", 1));
    touch("touchstart", true);
    target.dispatchEvent(pointer("pointerup", 0));
    touch("touchend", false);
    // The click goes to whatever is under the point by then, as a browser's does.
    document.elementFromPoint(x, y).dispatchEvent(new MouseEvent("click", Object.assign({ detail: 1, button: 0 }, at)));
  }, selector).then(() => driver.sleep(400));
  const state = () => driver.executeScript(() => [document.getElementById("tray-share").getAttribute("aria-expanded"),
                                                  String(!document.getElementById("qr-view").hidden)].join(" "));
  await tap("#tray-share");
  check((await state()) === "true false", `WebKit: a tap opens 「共有」 (${await state()})`);
  // 「ＱＲコード」 closes its tray as its view opens: the tray is opened anew for each.
  for (const when of ["the first time", "the second time", "the third time", "after 「カード」"]) {
    if (when === "after 「カード」") {
      await tap("#card");
      check((await state()) === "false false", `WebKit: 「カード」 closes its tray (${await state()})`);
      await tap("#tray-share");
    }
    await tap("#qr");
    await driver.sleep(300);
    check((await state()) === "false true", `WebKit: a tap on 「ＱＲコード」 opens the view and closes its tray, ${when} (${await state()})`);
    await tap("#qr-hint");
    check((await state()) === "false false", `WebKit: a tap on the view closes it, ${when} (${await state()})`);
    await tap("#tray-share");
  }
  // After a sharing tool, every tap on a vertex's key is a step: seven taps, seven steps.
  {
    await tap("#screen");
    await driver.executeScript(() => { const p = document.getElementById("pad"); if (p.hidden) document.getElementById("pad-toggle").click(); });
    await driver.sleep(300);
    let moved = "";
    for (const [tool, closing] of [["#card", null], ["#qr", "#qr-close"]]) {
      await tap("#tray-share");
      await tap(tool);
      if (closing) { await driver.sleep(300); await tap(closing); }
      for (const [name, text] of [["点Ｂを左へ", KEY.left], ["点Ｂを下へ", KEY.down], ["点Ｂを右へ", KEY.right], ["点Ｂを上へ", KEY.up]]) {
        for (let i = 0; i < 7; i++) { await tap(`[aria-label="${name}"]`); moved += text; }
        await settle(moved, `after ${tool}, seven taps on ${name} are seven steps`);
      }
    }
    await driver.get("about:blank");
    await driver.get(url);
    await settle("", "a fresh open after the keys");
    await tap("#tray-share");
  }
  await tap("#screen");
  check((await state()) === "false false", `WebKit: a tap on the picture closes 「共有」 (${await state()})`);
  await settle("", "and moves nothing");
  await tap("#tray-share");
  await tap("#tray-share");
  check((await state()) === "false false", `WebKit: a second tap on 「共有」 closes it (${await state()})`);

  // The trays by keyboard: Tab skips a closed tray's tools; Enter opens it on its first tool; Esc
  // closes it and the focus returns to its button.
  const focused = () => driver.executeScript(() => document.activeElement.id);
  await driver.executeScript(() => document.getElementById("tray-aids").focus());
  await driver.actions().sendKeys(Key.TAB).perform();
  check((await focused()) === "tray-share", `WebKit: Tab goes from a closed 「授業の補助」 to 「共有」 (${await focused()})`);
  await driver.executeScript(() => document.getElementById("tray-aids").focus());
  await driver.actions().sendKeys(Key.ENTER).perform();
  check((await focused()) === "aid-T", `WebKit: Enter opens 「授業の補助」 on 「対角線」 (${await focused()})`);
  await driver.actions().sendKeys(Key.ENTER).perform();
  await settle("T", "Enter on 「対角線」 gives T");
  await driver.actions().sendKeys(Key.ESCAPE).perform();
  check((await focused()) === "tray-aids" &&
        (await driver.executeScript(() => document.getElementById("tray-aids").getAttribute("aria-label"))) === "授業の補助（対角線がオン）",
        `WebKit: Esc closes it, the focus back on its button, which tells that 「対角線」 is on (${await focused()})`);

  // Where copying is refused, the address is shown with how to copy it, and Esc closes it.
  await driver.executeScript(() => {
    if (navigator.clipboard) navigator.clipboard.writeText = () => Promise.reject(new Error("refused"));
  });
  await driver.executeScript(() => document.getElementById("tray-share").click());
  await driver.findElement(By.id("copy")).click();
  await driver.sleep(300);
  const box = () => driver.executeScript(() => !document.getElementById("address-box").hidden);
  check((await box()) && (await driver.findElement(By.id("address-hint")).getText()).includes("Ctrl＋C"),
        "WebKit: where copying is refused, the address is shown with one line on how to copy it");
  await driver.actions().sendKeys(Key.ESCAPE).perform();
  check(!(await box()), "WebKit: Esc closes it");

  // A task link in WebKit: row 22 gives the task; the keys that meet it bring the sign.
  await driver.get("about:blank");
  await driver.get(url + "#task=rhombus");
  await settle("", "#task=rhombus: the first figure with the task", "rhombus");
  let walk = "";
  for (const k of "7777777888888") { await driver.actions().sendKeys(k).perform(); walk += k; }
  await settle(walk, "the keys that make EFGH a rhombus meet the task", "rhombus");
  let sign = "";
  for (let t = 0; t < 30 && !sign; t++) {
    sign = await driver.executeScript(() => (document.getElementById("task-sign").hidden ? "" : document.getElementById("task-sign").textContent));
    if (!sign) await driver.sleep(100);
  }
  check(sign === "★ できました：ＥＦＧＨはひし形です。", `WebKit: the sign shows the task met (${sign})`);

  // The end in WebKit: a double tap on 「終了（０）」 120 ms apart leaves the question up; a tap 0.6 s
  // after it ends, with nothing of the sign over the end screen; 「続きから」 opens the figure as it was.
  {
    await driver.executeScript(() => { if (document.getElementById("pad").hidden) document.getElementById("pad-toggle").click(); });
    const ended = () => driver.executeScript(() => !document.getElementById("ended").hidden);
    // Two taps 120 ms apart, each a finger's press and release and the click the browser adds.
    await driver.executeScript(() => new Promise((done) => {
      const q = document.getElementById("quit"), r = q.getBoundingClientRect();
      const at = { bubbles: true, cancelable: true, composed: true, clientX: r.left + r.width / 2, clientY: r.top + r.height / 2 };
      const finger = (type, buttons) => new PointerEvent(type, Object.assign({ pointerId: 3, pointerType: "touch", isPrimary: true, button: 0, buttons }, at));
      const once = () => {
        q.dispatchEvent(finger("pointerdown", 1));
        q.dispatchEvent(finger("pointerup", 0));
        q.dispatchEvent(new MouseEvent("click", Object.assign({ detail: 1, button: 0 }, at)));
      };
      once();
      setTimeout(() => { once(); done(); }, 120);
    }));
    await driver.sleep(300);
    check(!(await ended()), "WebKit: a double tap on 「終了（０）」 120 ms apart leaves the question up");
    await settle(walk + "0", "the question is shown", "rhombus");
    await driver.sleep(700);
    await tap("#quit");
    check(await ended(), "WebKit: a tap 0.6 s after the question ends");
    check(await driver.executeScript(() => document.getElementById("task-sign").hidden && document.getElementById("notice").hidden),
          "WebKit: nothing of the sign or a notice over the end screen");
    await tap("#resume");
    await driver.sleep(500);
    await settle(walk, "「続きから」 opens the figure as it was, with its task", "rhombus");
  }

  // A server that sends page.css as plain text: WebKit refuses the style sheet, and the page still
  // shows the figure, its canvas no larger than the window's own device pixels.
  {
    const { server: plain, url: plainUrl } = await startServer(site, 0, { "page.css": "text/plain" });
    await driver.get(plainUrl);
    await settle("", "without its style sheet, the first frame");
    const sizes = await driver.executeScript(() => [document.getElementById("screen").width, document.getElementById("screen").height,
                                                   Math.round(innerWidth * devicePixelRatio), Math.round(innerHeight * devicePixelRatio)]);
    check(sizes[0] <= sizes[2] && sizes[1] <= sizes[3], `WebKit: without its style sheet the canvas stays within the window (${sizes})`);
    plain.close();
  }

  // みんなの図 in WebKit: forty links pasted as the browser delivers a paste, then typed and read by its
  // button; files chosen: a picture carrying its link, a QR code without one (read by the shipped
  // decoder, WebKitGTK having no BarcodeDetector), and a picture with neither.
  {
    await driver.get(url + "gallery.html");
    await driver.wait(async () => driver.executeScript(() => document.documentElement.classList.contains("ready")), 10000);
    const view = () => driver.executeScript(() => [...document.querySelectorAll("#groups .group")].map((g) => [g.querySelector("h2").textContent,
      [...g.querySelectorAll("h3")].map((h) => [h.textContent, [...h.nextElementSibling.querySelectorAll(".tile")].map((t) => t.querySelector("figcaption").textContent.replace(/発表.*$/, ""))])]));
    await driver.executeScript((text) => {
      const data = new DataTransfer();
      data.setData("text/plain", text);
      document.getElementById("paste").dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
    }, forty.text);
    check(JSON.stringify(await view()) === JSON.stringify(forty.expected.view), "WebKit: the forty links pasted give the hand-worked groups");
    const unread = await driver.executeScript(() => [...document.querySelectorAll("#unread-list li")].map((l) => l.textContent));
    check(JSON.stringify(unread) === JSON.stringify([`${forty.BROKEN.line}行目：${forty.BROKEN.reason}`]), `WebKit: the broken link by its line (${unread})`);
    // 「すべて消す」 empties on a deliberate second press, 0.6 s after the first.
    await driver.findElement(By.id("clear-all")).click();
    await driver.sleep(700);
    await driver.findElement(By.id("clear-all")).click();
    await driver.findElement(By.id("paste")).sendKeys("佐藤 " + url + "#A=200,50&B=100,200&C=200,350&D=300,200");
    await driver.findElement(By.id("read")).click();
    check(JSON.stringify(await view()) === JSON.stringify([["ＥＦＧＨが長方形　1", [["ＡＢＣＤが凸　1", ["1"]]]]]), "WebKit: a link typed and read by 読み込む");
    check(await driver.executeScript(() => document.getElementById("paste").value === "" && !document.body.innerText.includes("佐藤")), "WebKit: the box is emptied, the name gone");

    const dir = mkdtempSync(join(tmpdir(), "midpoints-webkit-gallery-"));
    const marks = readFileSync(new URL("../../docs/marks.png", import.meta.url));
    const code = qrcode(0, "M");
    code.addData(url + "#A=100,100&B=100,300&C=300,300&D=300,100");
    code.make();
    const n = code.getModuleCount(), cell = 8, side = (n + 8) * cell, qr = new PNG({ width: side, height: side });
    for (let y = 0; y < side; y++)
      for (let x = 0; x < side; x++) {
        const r = Math.floor(y / cell) - 4, c = Math.floor(x / cell) - 4, dark = r >= 0 && c >= 0 && r < n && c < n && code.isDark(r, c);
        qr.data.set(dark ? [0, 0, 0, 255] : [255, 255, 255, 255], (y * side + x) * 4);
      }
    const files = [["picture.png", Buffer.from(MidpointsPngText.with_link(new Uint8Array(marks), url + "#aids=T&path=3i2p"))],
                   ["code.png", PNG.sync.write(qr)], ["plain.png", marks]];
    for (const [name, bytes] of files) writeFileSync(join(dir, name), bytes);
    await driver.findElement(By.id("files")).sendKeys(files.map(([name]) => join(dir, name)).join("\n"));
    let read = [];
    for (let t = 0; t < 50; t++) {
      read = await view();
      if (JSON.stringify(read).includes("正方形")) break;
      await driver.sleep(100);
    }
    check(JSON.stringify(read) === JSON.stringify([["ＥＦＧＨが正方形　1", [["ＡＢＣＤが凸　1", ["3"]]]], ["ＥＦＧＨが長方形　1", [["ＡＢＣＤが凸　1", ["1"]]]],
                                                   ["ＥＦＧＨが平行四辺形　1", [["ＡＢＣＤが凸　1", ["2"]]]]]),
          `WebKit: a picture by its text, a code by the shipped decoder (${JSON.stringify(read)})`);
    const files_unread = await driver.executeScript(() => [...document.querySelectorAll("#unread-list li")].map((l) => l.textContent));
    check(files_unread.length === 1 && files_unread[0].startsWith("ファイル3："), `WebKit: the plain picture is unreadable (${files_unread})`);
  }

  // The page's Content-Security-Policy holds in WebKit: over http and from the folder itself (file://)
  // the page works, and an injected script, handler or style does nothing.
  for (const [where, address] of [["http", url], ["file://", pathToFileURL(join(site, "index.html")).href]]) {
    await driver.get(address);
    await settle("", `${where}: the first frame, with the page's policy`);
    const injected = JSON.stringify(await driver.executeAsyncScript(`(${injectForbidden})(arguments[arguments.length - 1])`));
    check(injected === JSON.stringify({ ran: null, styled: false }), `WebKit ${where}: an injected script, handler and style do nothing (${injected})`);
  }
} finally {
  await driver.quit();
  webdriver.kill();
  server.close();
}
finish();
