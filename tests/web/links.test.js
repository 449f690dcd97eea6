// Figure links: reading them, the keys they stand for, and writing them.
const test = require("node:test");
const assert = require("node:assert");
const L = require("../../app/web/links.js");

// The program's facts, as its first figure and step stand in figure.cpp.
const FACTS = { first: [[100, 50], [50, 300], [500, 350], [600, 100]], step: 10, letters: "TSL" };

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
  ];
  for (const [address, why] of cases) {
    const r = L.parse(address, FACTS);
    assert.strictEqual(r.ok, false, address);
    assert.ok(r.error.includes(why), `${address}: ${r.error}`);
  }
});

test("a link's keys lead there from the first figure, one step a key", () => {
  const e = L.events(L.parse("#A=120,40&B=50,300&C=500,350&D=600,100&aids=ST", FACTS), FACTS);
  assert.deepStrictEqual(e, ["B\t0\t1\t0", "B\t0\t1\t0", "B\t0\t0\t-1", "T\tT", "T\tS"]);
  assert.deepStrictEqual(L.events(L.parse("", FACTS), FACTS), []);
});

test("the address follows the figure, and keeps only the aids beyond the range", () => {
  assert.strictEqual(L.hash(FACTS.first, "", FACTS), "#A=100,50&B=50,300&C=500,350&D=600,100&aids=");
  assert.strictEqual(L.hash([[100, 50], [50, 300], [500, 350], [600, 100]], "LT", FACTS), "#A=100,50&B=50,300&C=500,350&D=600,100&aids=TL");
  assert.strictEqual(L.hash([[100010, 50], [50, 300], [500, 350], [600, 100]], "S", FACTS), "#aids=S");
  // What is written reads back as itself.
  const v = [[-30, 70], [50, 300], [500, 350], [600, 100]];
  assert.deepStrictEqual(L.parse(L.hash(v, "S", FACTS), FACTS), { ok: true, vertices: v, aids: "S" });
});
