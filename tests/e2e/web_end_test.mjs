// Classroom hands at the end and after the sharing tools, in headless Chromium on an emulated tablet
// (touch, 2x), every tap a CDP touch sequence: a double tap on 「終了（０）」 120 ms apart leaves the
// question up, a tap 0.6 s after it ends, nothing of the task's sign or a notice shows over the end
// screen, and 「続きから」 opens the figure as it was, its path and task included; after each sharing
// tool, every tap on a vertex's key is a step. Every frame is held to the headless frame of the same keys.
//   node web_end_test.mjs SITE_DIR RENDER_FRAME
import { KEY, check, finish, launch, settleOn, startServer, site } from "./web_common.mjs";

const { server, url } = await startServer(site);
const browser = await launch();
const tablet = await browser.newContext({ viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
let page = await tablet.newPage();
let cdp = await tablet.newCDPSession(page);

const touch = (type, touchPoints) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
// A finger's tap at the middle of the element: down, up, and the click the browser adds.
const tap = async (selector) => {
  const box = await page.locator(selector).boundingBox();
  await touch("touchStart", [{ x: box.x + box.width / 2, y: box.y + box.height / 2, id: 1 }]);
  await touch("touchEnd", []);
};
const quit = '[aria-label="終了（０）"], #quit';
const ended = () => page.evaluate(() => !document.getElementById("ended").hidden);

// ---- The end: a task met, a path walked, the aids on.
const task = "rhombus";
await page.goto(url + "#task=" + task);
let keys = "";
await settleOn(keys, "the task's first figure", page, task);
// Moved by the pupil's keys: D to (450, 0), where BD = (400, -300) is as long as AC = (400, 300),
// so EFGH is a rhombus and the task is met; the diagonals on.
for (const k of ["T"].concat(Array(15).fill("7"), Array(10).fill("/"))) {
  await page.keyboard.press(k);
  keys += k;
}
check(await page.isVisible("#task-sign"), "the task is met: its sign shows");
await settleOn(keys, "the pupil's figure", page, task);
const before = await page.evaluate(() => location.hash);
check(before.includes("task=" + task), `the address carries the task (${before})`);

await tap(quit);
await page.waitForTimeout(120);
await tap(quit);
await page.waitForTimeout(400);
check(!(await ended()), "a double tap on 「終了（０）」 120 ms apart leaves the question up");
await settleOn(keys + "0", "the question is shown", page, task);
await page.waitForTimeout(600);
await tap(quit);
await page.waitForSelector("#ended:not([hidden])", { timeout: 3000 }).catch(() => {});
check(await ended(), "a tap 0.6 s after the question ends");
const over = await page.evaluate(() => ["task-sign", "notice"].map((id) => {
  const e = document.getElementById(id);
  return e.hidden || getComputedStyle(e).display === "none" ? "" : id;
}).join(""));
check(over === "", `nothing of the task's sign or a notice shows over the end screen (${over})`);
check(await page.isVisible("#resume") && await page.isVisible("#again"), "the end screen offers 「続きから」 beside 「もう一度始める」");
// A double tap on 「続きから」 opens the figure once, as it was.
await Promise.all([page.waitForEvent("load"), (async () => { await tap("#resume"); await page.waitForTimeout(120); await tap("#resume").catch(() => {}); })()]);
await settleOn(keys, "「続きから」 gives the figure as it was", page, task);
const after = await page.evaluate(() => location.hash);
check(after.includes("task=" + task) && after.includes("aids=T"), `with its task and aids (${after})`);

// A path walked: 「続きから」 opens its end, the path kept in the address.
await page.goto("about:blank");
await page.goto(url + "#aids=T&path=3i2p");
keys = "T" + "555" + "99";
await settleOn(keys, "a figure reached by its path", page);
await page.keyboard.press("0");
await page.keyboard.press("0");
await page.waitForSelector("#ended:not([hidden])");
await Promise.all([page.waitForEvent("load"), tap("#resume")]);
await settleOn(keys, "「続きから」 opens the path's end", page);
check((await page.evaluate(() => location.hash)).includes("path=3i2p"), "and carries the path");

// ---- After each sharing tool, the next taps on a vertex's key are each a step.
page = await tablet.newPage();
cdp = await tablet.newCDPSession(page);
await page.goto(url);
keys = "";
await settleOn(keys, "a fresh page for the sharing tools", page);
const tools = [
  ["「カード」", async () => { await tap("#tray-share"); await Promise.all([page.waitForEvent("download"), tap("#card")]); }],
  ["「ＱＲコード」 closed by 閉じる", async () => { await tap("#tray-share"); await tap("#qr"); await page.waitForSelector("#qr-view:not([hidden])"); await tap("#qr-close"); }],
  ["「ＱＲコード」 closed by Esc", async () => { await tap("#tray-share"); await tap("#qr"); await page.waitForSelector("#qr-view:not([hidden])"); await page.keyboard.press("Escape"); }],
  ["「画像を保存」", async () => { await tap("#tray-share"); await Promise.all([page.waitForEvent("download"), tap("#save")]); }],
  ["「課題」 closed by 閉じる", async () => { await tap("#tray-share"); await tap("#assign"); await page.waitForSelector("#assign-view:not([hidden])"); await tap("#assign-close"); }],
];
const sides = [["点Ｂを左へ", KEY.left], ["点Ｂを下へ", KEY.down], ["点Ｂを右へ", KEY.right], ["点Ｂを上へ", KEY.up]];
for (const [name, open] of tools) {
  await open();
  await page.waitForTimeout(300);
  for (const [key, text] of sides) {
    for (let i = 0; i < 7; i++) {
      await tap(`[aria-label="${key}"]`);
      await page.waitForTimeout(60);
      keys += text;
    }
    await settleOn(keys, `after ${name}, seven taps on ${key} are seven steps`, page);
  }
}
// A tap on a key with the tray open closes it and is the key; a tap on the picture only closes it.
await tap("#tray-aids");
await tap('[aria-label="点Ｃを上へ"]');
keys += "5";
await settleOn(keys, "a tap on a key with a tray open is the key", page);
check((await page.getAttribute("#tray-aids", "aria-expanded")) === "false", "and closes the tray");
await tap("#tray-aids");
await tap("#screen");
await page.waitForTimeout(300);
await settleOn(keys, "a tap on the picture with a tray open moves nothing", page);
check((await page.getAttribute("#tray-aids", "aria-expanded")) === "false", "and closes the tray");

// ---- The sign and the notice cover no key, text row, vertex or letter label, with a vertex under each
// corner of the picture: a rectangle, whose EFGH is a rhombus, and a path the program refuses.
const corners = [[10, 10], [10, 390], [630, 390], [630, 10]];
// The labels' boxes as the figure's rule places them, beside each vertex and midpoint: A, B 16 left
// and 8 up; C, D 8 up; E 16 left, 8 up; F 8 left, 2 down; G at its point; H 8 left, 16 up; 16 x 16.
const mid = (a, b) => [(corners[a][0] + corners[b][0]) / 2, (corners[a][1] + corners[b][1]) / 2];
const labelled = [[corners[0], -16, -8], [corners[1], -16, -8], [corners[2], 0, -8], [corners[3], 0, -8],
                  [mid(0, 1), -16, -8], [mid(1, 2), -8, 2], [mid(2, 3), 0, 0], [mid(3, 0), -8, -16]];
for (const [name, options] of [
  ["480x320", { viewport: { width: 480, height: 320 } }],
  ["a phone 844x390", { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 }],
  ["1366x768 at 200 %", { viewport: { width: 683, height: 384 }, deviceScaleFactor: 2 }],
  ["1920x1080", { viewport: { width: 1920, height: 1080 } }],
]) {
  const context = await browser.newContext(options);
  const p = await context.newPage();
  await p.goto(url + "#A=10,10&B=10,390&C=630,390&D=630,10&task=rhombus&path=zz");
  await p.waitForFunction(() => !document.getElementById("task-sign").hidden && !document.getElementById("notice").hidden, null, { timeout: 5000 })
    .catch(() => {});
  await p.waitForTimeout(300);
  const seen = await p.evaluate(([labelled, corners]) => {
    const c = document.getElementById("screen"), r = c.getBoundingClientRect();
    const kx = r.width / 640, ky = r.height / 400;
    const plane = (x, y, w, h) => ({ x: r.left + x * kx, y: r.top + y * ky, width: w * kx, height: h * ky });
    const marks = [];
    for (let row = 0; row < 25; row++) {
      const e = document.getElementById("row-" + row);
      if (e && e.textContent) marks.push(["row " + row, plane(0, row * 16, 640, 16)]);
    }
    corners.forEach((v, i) => marks.push(["vertex " + i, plane(v[0] - 1, v[1] - 1, 2, 2)]));
    labelled.forEach(([p, dx, dy], i) => marks.push(["label " + "ABCDEFGH"[i], plane(p[0] + dx, p[1] + dy, 16, 16)]));
    for (const b of document.querySelectorAll("#pad button, .corner")) if (b.getClientRects().length) marks.push(["key " + (b.id || b.getAttribute("aria-label")), b.getBoundingClientRect()]);
    const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    const covered = (id) => {
      const e = document.getElementById(id);
      if (e.hidden) return id + " hidden";
      const box = e.getBoundingClientRect();
      return marks.filter(([, m]) => overlaps(box, m)).map(([what]) => id + " over " + what).join(", ");
    };
    return [covered("task-sign"), covered("notice"), document.getElementById("task-sign").textContent];
  }, [labelled, corners]);
  check(seen[0] === "" && seen[1] === "", `${name}: the sign (${seen[2]}) and the notice cover nothing (${seen[0]}${seen[1]})`);
  await context.close();
}

await browser.close();
server.close();
finish();
