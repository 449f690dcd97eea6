// Classroom hands on the web build, in headless Chromium driven by Playwright on an emulated tablet
// (touch, isMobile, 2x): quit and restart that holding cannot pass, every finger its own, drags that
// keep their vertex on the plane, the room the picture gets on the devices pupils hold, the keyboard
// on the page's buttons, what the live region says, and a new build arriving from a server that
// sends only Last-Modified. Every frame is held to the headless frame of the same keys.
//   node web_hands_test.mjs SITE_DIR RENDER_FRAME
import { cpSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { dirname, extname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { KEY, check, cssOf, finish, launch, settleOn, site, startServer } from "./web_common.mjs";

const { server, url } = await startServer(site);
const browser = await launch();
const tablet = await browser.newContext({ viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
const page = await tablet.newPage();
const cdp = await tablet.newCDPSession(page);
await page.goto(url);
await settleOn("", "the first frame", page);

const touch = (type, touchPoints) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
const centreOf = async (name) => {
  const box = await page.getByRole("button", { name, exact: true }).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
};
const ended = () => page.evaluate(() => !document.getElementById("ended").hidden);

// 「終了（０）」 held: nothing while it is held, the prompt once it is let go, and the page goes on.
for (const ms of [800, 3000]) {
  const quit = await centreOf("終了（０）");
  await touch("touchStart", [{ ...quit, id: 0 }]);
  await page.waitForTimeout(ms);
  await settleOn("", `終了（０） held ${ms} ms: no prompt while it is held`, page);
  await touch("touchEnd", []);
  await settleOn("0", `終了（０） held ${ms} ms: the prompt after the release`, page);
  check(!(await ended()), `終了（０） held ${ms} ms: the demonstration has not ended`);
  await page.getByRole("button", { name: "初期画面（９）" }).tap();
  await settleOn("", `終了（０） held ${ms} ms: 初期画面（９） starts again`, page);
}

// A press that slides off the button does nothing.
{
  const quit = await centreOf("終了（０）");
  await touch("touchStart", [{ ...quit, id: 0 }]);
  await touch("touchMove", [{ x: quit.x, y: quit.y - 120, id: 0 }]);
  await touch("touchEnd", []);
  await page.waitForTimeout(300);
  await settleOn("", "a press that slides off 終了（０） does nothing", page);
}

// At the prompt, a key the keyboard repeats is no answer; a fresh press is.
await page.keyboard.press("0");
await settleOn("0", "0 shows the prompt", page);
const key0 = { key: "0", code: "Digit0", text: "0", windowsVirtualKeyCode: 48 };
await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", autoRepeat: true, ...key0 });
await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", ...key0 });
await page.waitForTimeout(300);
check(!(await ended()), "at the prompt, an auto-repeated 0 does not end the page");
await settleOn("0", "at the prompt, an auto-repeated 0 leaves the prompt", page);
await page.keyboard.press("9");
await settleOn("", "a fresh 9 starts again", page);

// Fingers on the picture, by plane position.
const at = async (x, y, id) => ({ ...(await cssOf(page, x, y)), id });
const drag = async (fingers, what, keys) => {
  // fingers: [from, by, id]; a finger with by null rests.
  const start = await Promise.all(fingers.map(([from, , id]) => at(from[0], from[1], id)));
  const end = await Promise.all(fingers.map(([from, by, id]) => (by ? at(from[0] + by[0], from[1] + by[1], id) : at(from[0], from[1], id))));
  await touch("touchStart", start.map(({ x, y, id }) => ({ x, y, id })));
  for (let i = 1; i <= 6; i++) {
    await touch("touchMove", start.map((s, k) => ({ x: s.x + (end[k].x - s.x) * i / 6, y: s.y + (end[k].y - s.y) * i / 6, id: s.id })));
  }
  await touch("touchEnd", []);
  await page.waitForTimeout(300);
  await settleOn(keys, what, page);
};
let keys = "";
await drag([[[320, 200], null, 0], [[502, 349], [-62, -41], 1]], "a resting finger and a drag of C by another give C's keys",
           keys += "111111" + "5555");
await drag([[[100, 51], [41, 19], 0], [[440, 310], [-30, 20], 1]], "two fingers drag A and C at once",
           keys += KEY.page_down.repeat(4) + KEY.end.repeat(2) + "111" + "22");
// C at (410, 330): released far below the picture, it stops at y 390.
await drag([[[410, 330], [0, 300], 0]], "a drag released far below the picture gives the clamped keys", keys += "222222");

// The live region says which vertex moved and where it stands, half a second after the last move.
const said = async () => {
  await page.waitForTimeout(800);
  return page.textContent("#moved");
};
check((await said()).includes("点Ｃ　４１０，３９０"), `after a drag, the live region tells where C stands (${await said()})`);
await page.keyboard.press("ArrowRight");
keys += KEY.right;
check((await said()) === "点Ｂ　６０，３００", `after a key, the live region tells where B stands (${await said()})`);

// Tab reaches the page's buttons; Enter and Space act once per press; other keys still move points.
const focusName = () => page.evaluate(() => document.activeElement.getAttribute("aria-label") || document.activeElement.textContent);
await page.keyboard.press("Tab");
const first = await focusName();
await page.keyboard.press("Tab");
const second = await focusName();
await page.keyboard.press("Shift+Tab");
check(first && second && first !== second && (await focusName()) === first, `Tab and Shift+Tab move the focus (${first}, ${second})`);
check(await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle !== "none"), "the focus is visible");
await page.focus("[aria-label='点Ａを右へ']");
await page.keyboard.press("Enter");
keys += KEY.page_down;
await settleOn(keys, "Enter on 点Ａを右へ moves A once", page);
await page.keyboard.press("Space");
keys += KEY.page_down;
await settleOn(keys, "Space on it moves A once more", page);
await page.keyboard.press("3");
keys += "3";
await settleOn(keys, "with a button focused, the move keys still go to the program", page);
await page.focus("#quit");
await page.keyboard.down("Enter");
await page.waitForTimeout(300);
await settleOn(keys, "Enter held on 終了（０）: nothing until it is let go", page);
await page.keyboard.up("Enter");
await settleOn(keys + "0", "Enter let go on 終了（０）: the prompt", page);
await page.keyboard.press("9");
await tablet.close();

// The room the picture gets, on the devices pupils hold, measured in the page and held to the table
// of docs/devices.md, so that it cannot go stale.
const table = readFileSync(join(dirname(fileURLToPath(import.meta.url)), "../../docs/devices.md"), "utf8");
const row_of = (name) => table.split("\n").find((line) => line.startsWith("| " + name.replace(/(\d)x(\d)/g, "$1×$2") + " |"));
const figures = [];
const boxesOf = (p, selector) => p.evaluate((selector) => [...document.querySelectorAll(selector)]
  .filter((b) => getComputedStyle(b).visibility !== "hidden" && getComputedStyle(b).display !== "none")
  .map((b) => b.getBoundingClientRect()).filter((r) => r.width > 0).map((r) => ({ x: r.x, y: r.y, width: r.width, height: r.height })), selector);
const overlap = (a, b) => a.x < b.x + b.width - 0.5 && b.x < a.x + a.width - 0.5 && a.y < b.y + b.height - 0.5 && b.y < a.y + a.height - 0.5;
// Page zoom is a smaller CSS viewport at a larger ratio: the Chromebook at 125 % and at 200 %.
for (const [name, width, height, least, touch, ratio] of [
  ["Chromebook 1366x768, touch", 1366, 768, 0.95, true, 1], ["Chromebook 1366x768 at 125 %", 1093, 614, 0.95, true, 1.25],
  ["Chromebook 1366x768 at 200 %", 683, 384, 0.6, true, 2],
  ["iPad 1024x768", 1024, 768, 0.95, true, 2], ["iPad 768x1024", 768, 1024, 0.95, true, 2],
  ["iPad Pro 1366x1024", 1366, 1024, 0.95, true, 2], ["iPad Pro 1024x1366", 1024, 1366, 0.95, true, 2],
  ["phone 844x390", 844, 390, 0.85, true, 3], ["phone 390x844", 390, 844, 0.75, true, 3],
  ["window 640x360, keys shown", 640, 360, 0.6, true, 1], ["window 480x320, keys hidden", 480, 320, 0.75, false, 1]]) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: ratio, hasTouch: touch, isMobile: touch });
  const p = await context.newPage();
  await p.goto(url);
  await settleOn("", `${name}: the first frame`, p);
  const { picture } = await cssOf(p, 0, 0);
  const boxes = await boxesOf(p, "button");
  const largest = Math.min(width, 1.6 * height), share = picture.width / largest;
  const size = Math.min(...boxes.map((b) => Math.min(b.width, b.height)));
  const measured = `| ${name.replace(/(\d)x(\d)/g, "$1×$2")} | ${Math.round(picture.width)}×${Math.round(picture.height)} | ${(share * 100).toFixed(0)} % | ${Math.round(size)} px |`;
  figures.push(measured);
  check(row_of(name) === measured, `${name}: docs/devices.md says ${row_of(name)}, measured ${measured}`);
  check(share >= least, `${name}: the picture is ${(share * 100).toFixed(1)} % as wide as the largest 16:10 fit`);
  // 16 move keys, 終了, 初期画面, the two trays, the toggle and 全画面; without the keys the last four.
  check(boxes.length === (touch ? 22 : 4) && size >= 44, `${name}: ${boxes.length} buttons, the smallest ${size} CSS pixels`);
  check(!boxes.some((b) => overlap(b, picture)), `${name}: no button covers the picture`);
  // Each tray, open, lies within the window and covers no key and no button.
  for (const tray of ["授業の補助", "共有"]) {
    await p.evaluate((name) => [...document.querySelectorAll(".tray")].find((b) => b.textContent === name).click(), tray);
    const tools = await boxesOf(p, ".tray-tools:not([hidden]) button"), keys = await boxesOf(p, "#pad button, .corner, .command");
    const within = (b) => b.x >= -0.5 && b.y >= -0.5 && b.x + b.width <= width + 0.5 && b.y + b.height <= height + 0.5;
    check(tools.length > 0 && tools.every(within) && !tools.some((t) => keys.some((k) => overlap(t, k))),
          `${name}: the open tray 「${tray}」 lies in the window and covers no key`);
    await p.keyboard.press("Escape");
  }
  await context.close();
}
console.log(figures.join("\n"));

// A server that sends a 30-day-old Last-Modified and no Cache-Control, as school servers do.
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css", ".png": "image/png", ".webmanifest": "application/manifest+json" };
const served = mkdtempSync(join(tmpdir(), "midpoints-served-"));
cpSync(site, served, { recursive: true });
const old = new Date(Date.now() - 30 * 86400e3).toUTCString();
const school = createServer((req, res) => {
  const path = join(served, req.url === "/" ? "index.html" : req.url.split("?")[0]);
  let body;
  try { body = readFileSync(path); } catch { return res.writeHead(404).end(); }
  res.writeHead(200, { "content-type": types[extname(path)] || "application/octet-stream", "last-modified": old });
  res.end(body);
});
await new Promise((r) => school.listen(0, "127.0.0.1", r));
const schoolUrl = `http://127.0.0.1:${school.address().port}/`;
const pupil = await browser.newContext({ viewport: { width: 1024, height: 768 } });
let p = await pupil.newPage();
await p.goto(schoolUrl);
await p.evaluate(() => navigator.serviceWorker.ready);
await p.reload();
const oldBuild = await p.evaluate(() => window.midpoints_build);
// A new build: the same files with a build id of their own, and a mark the test can see.
const newBuild = "0123456789abcdef";
for (const name of ["index.html", "sw.js", "midpoints.js", "gallery.html", "gallery.js"]) {
  let text = readFileSync(join(served, name), "utf8").replaceAll(oldBuild, newBuild);
  if (name === "midpoints.js") text += "\nvar midpoints_new_version = true;\n";
  writeFileSync(join(served, name), text);
}
await p.close();
p = await pupil.newPage();
await p.goto(schoolUrl);
check(await p.evaluate(() => window.midpoints_new_version === true && window.midpoints_build === "0123456789abcdef"),
      "a new build on an old-dated server runs at the next open");
await settleOn("", "the new build shows the first frame", p);
await p.evaluate(() => navigator.serviceWorker.ready);
await new Promise((r) => setTimeout(r, 500));
school.closeAllConnections();
await new Promise((r) => school.close(r));
await p.reload();
check(await p.evaluate(() => window.midpoints_new_version === true), "offline, the page opens with the new build");
await settleOn("", "offline, the first frame", p);
await pupil.close();

await browser.close();
server.close();
finish();
