// Tasks on the web page, in headless Chromium driven by Playwright: a link's task on row 22, a walk of
// keys that meets it with the sign and one announcement, the task kept in the address, by 9 and by
// 「もう一度始める」, carried by the links handed on; an unknown task refused with the notice; and the
// teacher's 「課題」, chosen by a finger, which takes the task and shows its link as a QR code. Every
// frame is the headless frame of the same task and keys.
//   node web_tasks_test.mjs SITE_DIR RENDER_FRAME
import { check, finish, launch, settleOn, site, startServer, tool } from "./web_common.mjs";

const { server, url } = await startServer(site);
const browser = await launch();
const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
await page.goto(url + "#task=rhombus");
await settleOn("", "#task=rhombus: the first figure, row 22 giving the task", page, "rhombus");
const row22 = () => page.textContent("#row-22");
check((await row22()) === "ＥＦＧＨがひし形になるように点を動かしましょう。（終了＝0）", `row 22 is page text (${await row22()})`);
const signShown = () => page.evaluate(() => !document.getElementById("task-sign").hidden);
check(!(await signShown()), "no sign before the task is met");

// D from (600, 100) to (530, 160): EFGH a rhombus at the last 8.
let keys = "";
for (const k of "777777788888") { await page.keyboard.press(k); keys += k; }
await settleOn(keys, "one step short of the rhombus", page, "rhombus");
check(!(await signShown()), "still no sign one step short");
await page.evaluate(() => { document.getElementById("shape").textContent = ""; });
await page.keyboard.press("8");
keys += "8";
await settleOn(keys, "the last 8: row 22 says the task is met", page, "rhombus");
await page.waitForFunction(() => !document.getElementById("task-sign").hidden, null, { timeout: 3000 }).catch(() => {});
check((await page.textContent("#task-sign")) === "★ できました：ＥＦＧＨはひし形です。", `the sign shows it, a star with the program's words (${await page.textContent("#task-sign")})`);
check((await page.textContent("#shape")) === "できました：ＥＦＧＨはひし形です。", `and it is announced (${await page.textContent("#shape")})`);
await page.evaluate(() => { document.getElementById("shape").textContent = ""; });
await page.keyboard.press("2");
await page.keyboard.press("5");
keys += "25";
await settleOn(keys, "C down and back: met again", page, "rhombus");
check((await page.textContent("#shape")) === "できました：ＥＦＧＨはひし形です。", `a move away and back: announced again as it comes to meet it (${await page.textContent("#shape")})`);
await page.waitForTimeout(700);
check(page.url().includes("task=rhombus"), `the address carries the task (${page.url()})`);

// The proof first: its rows, no sign; the task again after it.
await page.keyboard.press("p");
await settleOn(keys + "p", "the proof on: its rows come first", page, "rhombus");
check(!(await signShown()), "the sign waits while the proof is on");
for (const k of "ppp") await page.keyboard.press(k);
keys += "pppp";
await settleOn(keys, "the proof off: the task met again", page, "rhombus");
check(await signShown(), "and the sign is back");

// 0 then 9: the first figure with the task.
await page.keyboard.press("0");
await page.keyboard.press("9");
await settleOn("", "9: the first figure, the task kept", page, "rhombus");
check(!(await signShown()), "the first figure does not meet it");

// The links handed on carry the task: the QR view's address.
await (await tool(page, "qr")).click();
await page.waitForSelector("#qr-code svg", { timeout: 3000 }).catch(() => {});
check((await page.textContent("#qr-address")).endsWith("#task=rhombus"), `the QR code's link carries the task (${await page.textContent("#qr-address")})`);
await page.keyboard.press("Escape");

// 「もう一度始める」 keeps the task.
await page.keyboard.press("0");
await page.keyboard.press("0");
await page.waitForSelector("#ended:not([hidden])", { timeout: 3000 });
await Promise.all([page.waitForEvent("load"), page.getByRole("button", { name: "もう一度始める" }).click()]);
await settleOn("", "「もう一度始める」: the first figure, the task kept", page, "rhombus");
check(page.url().endsWith("#task=rhombus"), `its address names the task (${page.url()})`);

// An unknown task: the notice quotes it, and the figure opens without it.
await page.goto("about:blank");
await page.goto(url + "#A=100,50&B=50,300&C=500,340&D=600,100&task=kite");
await settleOn("5", "#task=kite: the figure without a task", page);
await page.waitForFunction(() => !document.getElementById("notice").hidden, null, { timeout: 3000 }).catch(() => {});
check((await page.textContent("#notice")) === "アドレスの課題「kite」は知らない課題です。", `the notice says so (${await page.textContent("#notice")})`);

// The teacher's 「課題」 by a finger on a touch board: the program's goals to choose from; the choice
// is taken from the first figure, and its link shown as a QR code.
const board = await browser.newContext({ viewport: { width: 1366, height: 768 }, hasTouch: true, isMobile: true });
const t = await board.newPage();
const cdp = await board.newCDPSession(t);
const tap = async (locator) => {
  const b = await locator.boundingBox();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: b.x + b.width / 2, y: b.y + b.height / 2 }] });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await t.waitForTimeout(400);
};
await t.goto(url);
await settleOn("", "board: the first frame", t);
await tap(t.locator("#tray-share"));
await tap(t.locator("#assign"));
const goals = await t.locator("#assign-list button").allTextContents();
check(goals.length === 7 && goals[0] === "ＥＦＧＨがひし形になるように点を動かしましょう。" && goals[6] === "課題なし",
      `board: 「課題」 lists the program's six goals and none (${goals.join(" / ")})`);
await tap(t.locator("#assign-list button", { hasText: "ＥＦＧＨが正方形になるように" }));
await t.waitForSelector("#qr-view:not([hidden])", { timeout: 3000 }).catch(() => {});
check((await t.textContent("#qr-address")) === url + "#task=square", `board: the QR view shows the task's link (${await t.textContent("#qr-address")})`);
check(await t.evaluate(() => !document.getElementById("qr-view").hidden), "board: and stays open after the tap's click");
await settleOn("", "board: the page takes the task from the first figure", t, "square");
await tap(t.locator("#qr-hint"));
check(await t.evaluate(() => document.getElementById("qr-view").hidden), "board: a tap closes the view");
await board.close();

await browser.close();
server.close();
finish();
