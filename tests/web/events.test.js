// What the page hands the program for DOM events, and what it leaves to the browser.
import test from "node:test";
import assert from "node:assert";
import * as E from "../../app/web/events.js";
import * as T from "../../app/web/text.js";
import * as protocol from "../../app/web/protocol.js";
import { make_told, read_start } from "../../app/web/told.js";
import program from "./told.js";

// What the program tells at start, read as the page reads it.
const told = make_told();
read_start(told, program.shortcuts, program.tags, program.plane);
told.facts = program.facts;
const tags = told.tags, K = tags.key;

const key = (k, extra = {}) => ({ key: k, code: extra.code || "", ctrlKey: false, altKey: false, metaKey: false, repeat: false, ...extra });

test("keys", async (t) => {
  const cases = [
    // name, event, a button has the focus, what is sent, default prevented, action
    ["a move key", key("5", { code: "Digit5" }), false, K + "\t0\t5\tDigit5\t0", true, null],
    ["a held move key", key("ArrowUp", { code: "ArrowUp", repeat: true }), false, K + "\t0\tArrowUp\tArrowUp\t1", true, null],
    ["a move key with a button focused", key("5", { code: "Digit5" }), true, K + "\t0\t5\tDigit5\t0", true, null],
    ["Tab moves the focus", key("Tab", { code: "Tab" }), false, null, false, null],
    ["Shift+Tab too", key("Tab", { code: "Tab", shiftKey: true }), true, null, false, null],
    ["Enter on a focused button waits for its release", key("Enter", { code: "Enter" }), true, null, true, null],
    ["Space on a focused button", key(" ", { code: "Space" }), true, null, true, null],
    ["Enter elsewhere goes to the program", key("Enter", { code: "Enter" }), false, K + "\t0\tEnter\tEnter\t0", true, null],
    ["Alt+Enter is fullscreen", key("Enter", { code: "Enter", altKey: true }), false, null, true, "fullscreen"],
    ["a held Alt+Enter toggles once", key("Enter", { code: "Enter", altKey: true, repeat: true }), false, null, true, null],
    ["Ctrl+R stays the browser's", key("r", { code: "KeyR", ctrlKey: true }), false, K + "\t1\tr\tKeyR\t0", false, null],
    ["F5 stays the browser's", key("F5", { code: "F5" }), false, K + "\t0\tF5\tF5\t0", false, null],
    ["Ctrl+C copies the picture", key("c", { code: "KeyC", ctrlKey: true }), false, null, true, "copy-picture"],
    ["Cmd+C too", key("c", { code: "KeyC", metaKey: true }), true, null, true, "copy-picture"],
    ["Ctrl+Shift+C too", key("C", { code: "KeyC", ctrlKey: true, shiftKey: true }), false, null, true, "copy-picture"],
    ["Ctrl+Alt+C is no copy", key("c", { code: "KeyC", ctrlKey: true, altKey: true }), false, K + "\t1\tc\tKeyC\t0", false, null],
  ];
  for (const [name, e, focused, send, prevent, action] of cases) {
    await t.test(name, () => {
      assert.deepStrictEqual(E.keydown(e, focused, told), { send, prevent, action });
    });
  }
  assert.strictEqual(E.keyup(key("Enter"), true), true);
  assert.strictEqual(E.keyup(key(" "), true), true);
  assert.strictEqual(E.keyup(key("Enter"), false), false);
  assert.strictEqual(E.keyup(key("5"), true), false);
});

test("pointers in the canvas's device pixels, each with its id", () => {
  // A canvas of 400 x 300 CSS pixels at (10, 20) with a backing store of 800 x 600: 2 device pixels a CSS pixel.
  const rect = { left: 10, top: 20, width: 400, height: 300 };
  assert.strictEqual(E.pointer("down", { clientX: 110.6, clientY: 20, pointerId: 3 }, rect, 800, 600, told), tags.pointer + "\tdown\t3\t201\t0\t192");
  assert.strictEqual(E.pointer("move", { clientX: 10, clientY: 320, pointerId: 7 }, rect, 800, 600, told), tags.pointer + "\tmove\t7\t0\t600\t192");
  // 1.25 device pixels a CSS pixel: 120 in 96ths.
  assert.strictEqual(E.pointer("up", { clientX: 18, clientY: 20, pointerId: 1 }, rect, 500, 375, told), tags.pointer + "\tup\t1\t10\t0\t120");
});

test("on-screen keys, 「再生」 and pictures", () => {
  assert.strictEqual(protocol.button(told, { text: "0" }), tags.text + "\t0");
  assert.strictEqual(protocol.button(told, { point: "2", dx: "1", dy: "0" }), tags.move + "\t2\t1\t0");
  assert.strictEqual(protocol.key_of(told, "replay"), tags.text + "\t" + told.facts.keys.replay);
  assert.strictEqual(protocol.picture(told, "card", ["2026-12-25 13:30", "open", 25]), tags.picture + "\tcard\t2026-12-25 13:30\topen\t25");
  assert.strictEqual(protocol.picture(told, "save"), tags.picture + "\tsave");
});

test("the live region names the vertices that moved, A to D, in full-width figures", () => {
  const start = [[100, 50], [50, 300], [500, 350], [600, 100]], names = told.facts.vertexNames;
  assert.deepStrictEqual(T.moved(start, [[100, 50], [50, 300], [500, 340], [600, 100]], names), ["点Ｃ　５００，３４０"]);
  assert.deepStrictEqual(T.moved(start, [[90, 50], [50, 300], [500, 350], [600, -10]], names),
                         ["点Ａ　９０，５０", "点Ｄ　６００，－１０"]);
  assert.deepStrictEqual(T.moved(start, start, names), []);
});

test("moments in local time: the card's minute, the saved picture's stamp", () => {
  const d = new Date(2026, 11, 24, 9, 5, 7);
  assert.strictEqual(T.minute(d), "2026-12-24 09:05");
  assert.strictEqual(T.stamp(d), "20261224-090507");
});
