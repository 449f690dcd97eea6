// The gathering rules: the figure links of any text, by line, and nothing else of it; the class's
// figures kept apart by their key, numbered by first appearance, grouped and tabled by what the
// program says of each (given here from the hand-worked fixture).
import test from "node:test";
import assert from "node:assert";
import { collect } from "../../app/web/gather.js";
import { figure_links } from "../../app/web/links.js";
import forty from "./forty_links.js";
import told from "./told.js";

const ITEMS = told.facts;

test("the forty links' paste gives every figure link with its line, and nothing else", () => {
  const found = figure_links(forty.text, ITEMS);
  const expected = forty.figures.map((f) => ({ line: f.line, fragment: f.fragment }));
  expected.push({ line: forty.BROKEN.line, fragment: "A=100,5x&B=50,300&C=500,350&D=600,100" });
  expected.sort((a, b) => a.line - b.line);
  // The percent-encoded one is returned as written, for the page to read as the main page does.
  const encoded = found.find((f) => f.fragment.startsWith("A%3D"));
  assert.ok(encoded, "the encoded link is found");
  assert.strictEqual(decodeURIComponent(encoded.fragment), expected.find((e) => e.line === encoded.line).fragment);
  encoded.fragment = decodeURIComponent(encoded.fragment);
  assert.deepStrictEqual(found, expected);
  assert.strictEqual(found.length, forty.links);
  const all = JSON.stringify(found);
  for (const word of forty.NAMES.concat(forty.noise)) assert.ok(!all.includes(word), word);
});

test("where a link starts and ends in a line", () => {
  const cases = [
    ["a bare fragment", "#aids=T", ["aids=T"]],
    ["a name glued with a comma", "田中,https://s/#aids=T", ["aids=T"]],
    ["Japanese glued after", "https://s/#A=0,0&B=0,10&C=10,10&D=10,0です。", ["A=0,0&B=0,10&C=10,10&D=10,0"]],
    ["a sentence's punctuation after", "see https://s/#aids=TS. And (https://s/#task=rhombus), ok", ["aids=TS", "task=rhombus"]],
    ["quoted in HTML", '<a href="https://s/#aids=M">x</a>', ["aids=M"]],
    ["two on a line", "#aids=T #aids=S", ["aids=T", "aids=S"]],
    ["a fragment of another kind", "https://s/#top https://s/#section-2 https://s/#Apple=1", []],
    ["no fragment", "https://s/?A=1,2&B=3,4", []],
    ["an item without its =", "https://s/#aids", []],
    ["however long (the program refuses what it cannot read)", "#aids=T&path=" + "a".repeat(20000), ["aids=T&path=" + "a".repeat(20000)]],
  ];
  for (const [name, text, fragments] of cases) assert.deepStrictEqual(figure_links(text, ITEMS).map((f) => f.fragment), fragments, name);
  assert.deepStrictEqual(figure_links("x\r\ny #aids=T\rz\n#aids=S", ITEMS).map((f) => f.line), [2, 4], "lines of any ending");
});

test("the collection: one tile a figure, numbered by first appearance, grouped, counted and tabled", () => {
  const shapes = forty.SHAPES, kinds = forty.KINDS;
  // The program's facts of each figure, from the fixture's hand-worked table; the key of the figure
  // at its end is given by the fixture too (the path's end is the next line's figure).
  const figures = forty.figures.map((f, i) => {
    const says = forty.SAYS[f.base];
    const same = f.fragment === "aids=T&path=3i2p" ? forty.PATH_END : f.fragment;
    return { hash: f.fragment, same, facts: { shape: shapes.indexOf(says.shape), kind: kinds.indexOf(says.kind), table: !!says.cell,
             equal: !!says.cell && says.cell[0] === 0, perpendicular: !!says.cell && says.cell[1] === 0, n: i } };
  });
  const c = collect(figures, shapes, kinds), e = forty.expected;
  // The fixture's own count of its figures, its tiles (one figure twice, by its path), the groups'
  // headings, the table and the left-out, each worked from its table of figures.
  assert.strictEqual(c.figures, forty.figures.length);
  assert.strictEqual(c.tiles.length, e.tiles.length);
  assert.deepStrictEqual(c.tiles.map((t) => t.number), e.tiles.map((t) => t.number));
  const twice = c.tiles.filter((t) => t.count > 1);
  assert.deepStrictEqual(twice.map((t) => [t.number, t.count, t.hash]), [[e.tiles.find((t) => t.same === forty.PATH_END).number, 2, "aids=T&path=3i2p"]]);
  assert.deepStrictEqual(c.groups.map((g) => ["ＥＦＧＨが" + g.name + "　" + g.count, g.kinds.map((k) => "ＡＢＣＤが" + k.name + "　" + k.count)]),
                         e.view.map((g) => [g[0], g[1].map((k) => k[0])]));
  assert.deepStrictEqual(c.table.map((r) => r.map((cell) => cell.count)), e.cells);
  assert.strictEqual(c.left_out, e.left_out);
  assert.deepStrictEqual(collect([], shapes, kinds).groups, []);
});
