// Figure links: reading them, the keys they stand for, and writing them.
import test from "node:test";
import assert from "node:assert";
import * as L from "../../app/web/links.js";

import told from "./told.js";

// The program's facts and the tag of a link's event, as the program tells them.
const FACTS = told.facts, G = told.tags.link;
// The link's words as the program names them.
const words = (aids, path, task) => "\taids=" + aids + "\tpath=" + path + "\ttask=" + task;

test("good addresses", () => {
  assert.deepStrictEqual(L.parse("", FACTS), { ok: true, vertices: null, aids: "" });
  assert.deepStrictEqual(L.parse("#A=100,50&B=50,300&C=500,350&D=600,100&aids=TS", FACTS),
                         { ok: true, vertices: [[100, 50], [50, 300], [500, 350], [600, 100]], aids: "TS" });
  assert.deepStrictEqual(L.parse("#aids=LT", FACTS), { ok: true, vertices: null, aids: "LT" });
  assert.deepStrictEqual(L.parse("#D=-100000,0&C=0,100000&B=-10,-0&A=0,0&aids=", FACTS),
                         { ok: true, vertices: [[0, 0], [-10, -0], [0, 100000], [-100000, 0]], aids: "" });
});

test("bad addresses apply nothing and say why", () => {
  const cases = [
    ["#A=100,55&B=50,300&C=500,350&D=600,100", "１０の倍数"],
    ["#A=100.0,50&B=50,300&C=500,350&D=600,100", "整数"],
    ["#A=0100,50&B=50,300&C=500,350&D=600,100", "整数"],
    ["#A=+100,50&B=50,300&C=500,350&D=600,100", "整数"],
    ["#A=100&B=50,300&C=500,350&D=600,100", "整数"],
    ["#A=100010,50&B=50,300&C=500,350&D=600,100", "大きすぎ"],
    ["#A=100,50&B=50,300&C=500,350", "点Ｄがありません"],
    ["#A=100,50&A=100,50&B=50,300&C=500,350&D=600,100", "二度"],
    ["#A=100,50&B=50,300&C=500,350&D=600,100&aids=TX", "知らない文字"],
    ["#A=100,50&B=50,300&C=500,350&D=600,100&aids=ts", "知らない文字"],
    ["#aids=TT", "同じ文字"],
    ["#aids=T&aids=S", "二度"],
    ["#E=1,2", "知らない項目"],
    ["#zoom", "知らない項目"],
    // Too large whatever its digits, decided on the digits: never "not a multiple of 10".
    ["#A=99999999999999999999990,50&B=50,300&C=500,350&D=600,100", "大きすぎ"],
    ["#A=10000000000000000000000000000,0&B=50,300&C=500,350&D=600,100", "大きすぎ"],
    ["#A=-1000000,0&B=50,300&C=500,350&D=600,100", "大きすぎ"],
    ["#A=100%2C55&B=50,300&C=500,350&D=600,100", "１０の倍数"],
    ["#A=%E0%A4%A", "読めません"],
  ];
  for (const [address, why] of cases) {
    const r = L.parse(address, FACTS);
    assert.strictEqual(r.ok, false, address);
    assert.ok(r.error.includes(why), `${address}: ${r.error}`);
  }
});

test("percent-encoding is decoded once, and empty parts are nothing", () => {
  const figure = { ok: true, vertices: [[200, 50], [50, 300], [500, 350], [600, 100]], aids: "" };
  assert.deepStrictEqual(L.parse("#A=200%2C50&B=50,300&C=500,350&D=600,100", FACTS), figure);
  assert.deepStrictEqual(L.parse("#A%3D200%2C50&B=50,300&C=500,350&D=600,100", FACTS), figure);
  assert.deepStrictEqual(L.parse("#A=200,50&B=50,300&C=500,350&D=600,100&", FACTS), figure);
  assert.deepStrictEqual(L.parse("#&&aids=T&", FACTS), { ok: true, vertices: null, aids: "T" });
  // Decoded once only: an encoded percent sign stays a percent sign, and is no number.
  assert.strictEqual(L.parse("#A=200%252C50&B=50,300&C=500,350&D=600,100", FACTS).ok, false);
});

test("an unknown item is quoted to 40 characters", () => {
  const r = L.parse("#" + "x".repeat(100000), FACTS);
  assert.strictEqual(r.ok, false);
  assert.strictEqual(r.error, "アドレスに知らない項目「" + "x".repeat(40) + "…」があります。");
  assert.ok(L.parse("#" + "y".repeat(40), FACTS).error.includes("「" + "y".repeat(40) + "」"));
});

test("a link's figure is placed by one event, its aids in the program's order", () => {
  assert.strictEqual(L.placement(L.parse("#A=120,40&B=50,300&C=500,350&D=600,100&aids=ST", FACTS), told),
                     G + "\t120\t40\t50\t300\t500\t350\t600\t100" + words("TS", "", ""));
  assert.strictEqual(L.placement(L.parse("#aids=L", FACTS), told), G + "\t100\t50\t50\t300\t500\t350\t600\t100" + words("L", "", ""));
  assert.strictEqual(L.placement(L.parse("", FACTS), told), G + "\t100\t50\t50\t300\t500\t350\t600\t100" + words("", "", ""));
});

test("the address follows the figure, bare for the first, and carries nothing beyond the range", () => {
  assert.strictEqual(L.hash(FACTS.first, "", FACTS), "");
  assert.strictEqual(L.hash([[100, 50], [50, 300], [500, 350], [600, 100]], "LT", FACTS), "#aids=TL");
  assert.strictEqual(L.hash([[110, 50], [50, 300], [500, 350], [600, 100]], "", FACTS), "#A=110,50&B=50,300&C=500,350&D=600,100");
  assert.strictEqual(L.hash([[100010, 50], [50, 300], [500, 350], [600, 100]], "", FACTS), "");
  // Beyond the range the first figure with the aids would be a figure not shown: nothing.
  assert.strictEqual(L.hash([[100010, 50], [50, 300], [500, 350], [600, 100]], "S", FACTS), "");
  // What is written reads back as itself.
  const v = [[-30, 70], [50, 300], [500, 350], [600, 100]];
  assert.deepStrictEqual(L.parse(L.hash(v, "S", FACTS), FACTS), { ok: true, vertices: v, aids: "S" });
});

test("a task: carried, not read, by the page; written after the aids and before the path", () => {
  const link = L.parse("#aids=T&task=rhombus", FACTS);
  assert.deepStrictEqual(link, { ok: true, vertices: null, aids: "T", task: "rhombus" });
  assert.strictEqual(L.placement(link, told), G + "\t100\t50\t50\t300\t500\t350\t600\t100" + words("T", "", "rhombus"));
  // The names are the program's: an unknown one reaches it, which refuses it.
  assert.strictEqual(L.parse("#task=kite", FACTS).task, "kite");
  for (const bad of ["#task=a&task=b", "#task", "#task=", "#task=a%09b", "#task=%0a"]) assert.strictEqual(L.parse(bad, FACTS).ok, false, bad);
  assert.strictEqual(L.hash(FACTS.first, "", FACTS, null, "square"), "#task=square");
  assert.strictEqual(L.hash(FACTS.first, "S", FACTS, { start: FACTS.first, text: "3i" }, "square"), "#aids=S&task=square&path=3i");
  // A figure beyond what a link holds: the task alone, which opens the first figure with it.
  assert.deepStrictEqual(L.link([[100010, 50], [50, 300], [500, 350], [600, 100]], "S", FACTS, null, "square"),
                         { hash: "#task=square", left: "figure" });
});

test("who can open an address", () => {
  const cases = [
    ["file:///media/usb/site/index.html#A=1", "local"],
    ["http://localhost:8080/", "local"],
    ["http://app.localhost/", "local"],
    ["http://127.0.0.1:8000/midpoints/", "local"],
    ["http://127.8.9.10/", "local"],
    ["http://[::1]:8000/", "local"],
    ["http://10.1.2.3/midpoints/", "private"],
    ["http://172.16.0.1/", "private"],
    ["http://172.31.255.255/", "private"],
    ["http://172.32.0.1/", "open"],
    ["http://192.168.1.20/m/", "private"],
    ["https://school.example.jp/midpoints/", "open"],
    ["https://10.example.jp/", "open"],
    ["not an address", "local"],
  ];
  for (const [href, expect] of cases) assert.strictEqual(L.opened_by(href), expect, href);
});

test("the proof's step in the aids: written with its letter, read back, placed in the program's order", () => {
  const facts = FACTS;
  assert.deepStrictEqual(L.parse("#aids=MP2", facts), { ok: true, vertices: null, aids: "MP2" });
  for (const bad of ["#aids=P", "#aids=P0", "#aids=P4", "#aids=T2", "#aids=P2P3", "#aids=2", "#aids=p2"]) {
    assert.strictEqual(L.parse(bad, facts).ok, false, bad);
  }
  assert.strictEqual(L.placement(L.parse("#aids=P3MT", facts), told), G + "\t100\t50\t50\t300\t500\t350\t600\t100" + words("TMP3", "", ""));
  assert.strictEqual(L.hash(facts.first, "TMP2", facts), "#aids=TMP2");
  assert.strictEqual(L.hash([[100, 50], [50, 300], [500, 350], [600, 110]], "P1", facts),
                     "#A=100,50&B=50,300&C=500,350&D=600,110&aids=P1");
});

test("a path: carried, not read, by the page; written after the start it leaves from", () => {
  const link = L.parse("#A=120,40&B=50,300&C=500,350&D=600,100&path=3i2p", FACTS);
  assert.deepStrictEqual(link, { ok: true, vertices: [[120, 40], [50, 300], [500, 350], [600, 100]], aids: "", path: "3i2p" });
  assert.strictEqual(L.placement(link, told), G + "\t120\t40\t50\t300\t500\t350\t600\t100" + words("", "3i2p", ""));
  // The grammar is the program's: an unreadable path reaches it, which refuses it.
  assert.strictEqual(L.parse("#path=zz", FACTS).path, "zz");
  for (const bad of ["#path=a&path=b", "#path", "#path=3i%092p", "#path=%0a"]) assert.strictEqual(L.parse(bad, FACTS).ok, false, bad);
  const first = FACTS.first, moved = [[100, 50], [50, 300], [500, 320], [620, 100]];
  assert.strictEqual(L.hash(moved, "T", FACTS, { start: first, text: "3i2p" }), "#aids=T&path=3i2p");
  assert.strictEqual(L.hash(moved, "", FACTS, { start: [[120, 40], ...first.slice(1)], text: "3i2p" }),
                     "#A=120,40&B=50,300&C=500,350&D=600,100&path=3i2p");
  // No path, or a start beyond what a link holds: the figure shown, without its path.
  assert.strictEqual(L.hash(moved, "", FACTS, { start: first, text: "" }), "#A=100,50&B=50,300&C=500,320&D=620,100");
  assert.strictEqual(L.hash(moved, "", FACTS, { start: [[200000, 0], ...first.slice(1)], text: "i" }),
                     "#A=100,50&B=50,300&C=500,320&D=620,100");
  // What a link handed on leaves out, for the page to say.
  const cases = [
    // name, shown, path, hash, left
    ["the path from where it starts", moved, { start: first, text: "3i2p" }, "#aids=T&path=3i2p", null],
    ["no path", moved, { start: first, text: "" }, "#A=100,50&B=50,300&C=500,320&D=620,100&aids=T", null],
    ["a start beyond, the figure within", moved, { start: [[100010, 50], ...first.slice(1)], text: "d1999b" },
     "#A=100,50&B=50,300&C=500,320&D=620,100&aids=T", "steps"],
    ["the figure beyond, the start within: the path opens it", [[120000, 50], ...first.slice(1)],
     { start: [[100000, 50], ...first.slice(1)], text: "2000d" }, "#A=100000,50&B=50,300&C=500,350&D=600,100&aids=T&path=2000d", null],
    ["both beyond", [[120010, 50], ...first.slice(1)], { start: [[100010, 50], ...first.slice(1)], text: "2000d" }, "", "figure"],
    ["the figure beyond, no path", [[0, -100010], ...first.slice(1)], null, "", "figure"],
  ];
  for (const [name, shown, path, hash, left] of cases) assert.deepStrictEqual(L.link(shown, "T", FACTS, path), { hash, left }, name);
});

// One rule for both pages: a link as a message holds it opens the same figure on the main page (its
// address as the browser hands it over) and in the gallery (found in the pasted text).
test("links from messages: punctuation after them, encoded by a mail filter, broken across lines", () => {
  const clean = "A=100,50&B=50,300&C=500,340&D=530,160&path=7n6o";
  const figure = L.parse("#" + clean, FACTS);
  assert.strictEqual(figure.ok, true);
  const cases = [
    // name, the link as written in the message, the text around it in the gallery's paste
    ["a Japanese full stop", "https://s/#" + clean + "。", "見てね %s"],
    ["a Japanese comma", "https://s/#" + clean + "、", "%sです"],
    ["a full-width bracket", "https://s/#" + clean + "）", "（図：%s"],
    ["a corner bracket", "https://s/#" + clean + "」", "「%s"],
    ["an ASCII full stop", "https://s/#" + clean + ".", "see %s"],
    ["an ASCII comma", "https://s/#" + clean + ",", "%s, thanks"],
    ["an ASCII bracket", "https://s/#" + clean + ")", "(%s"],
    ["two marks", "https://s/#" + clean + "。）", "（%s"],
    ["a mark the browser encodes", "https://s/#" + clean + "%E3%80%82", "%s"],
    ["#, = and & encoded by a mail filter", "https://s/%23" + clean.replace(/=/g, "%3D").replace(/&/g, "%26"), "%s"],
  ];
  for (const [name, link, around] of cases) {
    const hash = new URL(link.replace("%23", "#")).hash;
    const on_page = L.parse(link.includes("%23") ? "#" + link.split("%23")[1] : hash, FACTS);
    assert.deepStrictEqual(on_page, figure, "main page: " + name);
    const found = L.figure_links(around.replace("%s", link), FACTS);
    assert.strictEqual(found.length, 1, "gallery: " + name);
    assert.deepStrictEqual(L.parse("#" + found[0].fragment, FACTS), figure, "gallery: " + name);
  }
  // Broken across lines where a link cannot end, by a mail program's wrapping; a link that ends at
  // a line's end stays whole, and the next line is its own.
  for (const at of ["&", "=", ","]) {
    const cut = clean.indexOf(at) + 1;
    const found = L.figure_links("図です https://s/#" + clean.slice(0, cut) + "\n" + clean.slice(cut) + "\n次の行", FACTS);
    assert.deepStrictEqual(found.map((f) => [f.line, L.parse("#" + f.fragment, FACTS)]), [[1, figure]], "broken after " + at);
  }
  const before_amp = clean.indexOf("&path");
  assert.deepStrictEqual(L.figure_links("https://s/#" + clean.slice(0, before_amp) + "\n" + clean.slice(before_amp), FACTS)
    .map((f) => L.parse("#" + f.fragment, FACTS)), [figure], "broken before &");
  assert.deepStrictEqual(L.figure_links("#aids=T\nabc=1", FACTS).map((f) => f.fragment), ["aids=T"], "a whole link and a next line");
});

test("what cannot be read is told in a pupil's words, never a word of the link's grammar", () => {
  const said = ["#aids=T&aids=S", "#aids=X", "#aids=TT", "#task=a&task=b", "#task=%09", "#path=a&path=b", "#path=%0a"]
    .map((h) => L.parse(h, FACTS).error).concat([L.unread_path(), L.unknown_task("kite", FACTS)]);
  for (const text of said) for (const word of Object.values(FACTS.words)) assert.ok(!text.includes(word), text);
  assert.strictEqual(L.unread_path(), "アドレスの図のたどり方を読めません。");
  assert.strictEqual(L.unknown_task("kite", FACTS), "アドレスの課題「kite」は知らない課題です。");
});

test("outside text is quoted so that it cannot reorder, hide or plant what a notice says", () => {
  const cases = [
    // the name in the address, as the notice quotes it
    ["abc", "abc"],
    ["x\u202Ey", "x[U+202E]y"],
    ["\u2066課題\u2069", "[U+2066]課題[U+2069]"],
    ["a\u200Bb\uFEFF", "a[U+200B]b[U+FEFF]"],
    ["a\u0000b\u0085c\u2028", "a?b?c?"],
  ];
  for (const [name, shown] of cases) assert.strictEqual(L.unknown_task(name, FACTS), "アドレスの課題「" + shown + "」は知らない課題です。", name);
  // A right-to-left override in a task's name, as a link carries it, encoded.
  const r = L.parse("#" + "zoom%E2%80%AE=1", FACTS);
  assert.strictEqual(r.error, "アドレスに知らない項目「zoom[U+202E]」があります。");
});

// Hostile pastes of the gallery's largest, 4 MiB: a link ending in a million marks, and a hundred
// thousand lines each a link cut after &. Read once each, they take well under a second; read again
// from every place, as an expression anchored at the end or a join of every later line did, hours:
// the bound is the complexity's, far from any machine's speed. They run in a worker, so that a read
// that never ends is stopped and fails.
test("the largest pastes are read in one pass", async () => {
  const { Worker } = await import("node:worker_threads");
  const links = new URL("../../app/web/links.js", import.meta.url).href;
  const worker = new Worker(`
    const { parentPort, workerData } = require("node:worker_threads");
    import(workerData.links).then((L) => {
      const facts = workerData.facts;
      const junk = L.figure_links("#aids=T" + ".".repeat(4 * 1024 * 1024 - 8) + "x", facts);
      const cut = L.figure_links(Array(100000).fill("#aids=T&").join("\\n"), facts);
      const marks = L.parse("#aids=T" + ".".repeat(1000000), facts);
      parentPort.postMessage({ junk: junk.length, junk_ok: L.parse("#" + junk[0].fragment, facts).ok,
                               cut: cut.map((f) => f.line), aids: marks.aids });
    });`, { eval: true, workerData: { links, facts: FACTS } });
  const result = await new Promise((resolve) => {
    const timer = setTimeout(() => { worker.terminate(); resolve(null); }, 20000);
    worker.on("message", (m) => { clearTimeout(timer); worker.terminate(); resolve(m); });
  });
  assert.deepStrictEqual(result, { junk: 1, junk_ok: false, cut: [1], aids: "T" });
});
