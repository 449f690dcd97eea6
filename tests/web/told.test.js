// The page keeps no copy of what the program tells it: no module of a page's bundle but told.js (which
// reads what the program tells) writes an event's tag, the aids' letters, the links' range, the
// quoting rule, the largest picture, the plane's shape, the vertices' names or the names of a link's
// words. And the modules are one graph: every page module is imported by a page, none in a circle.
import test from "node:test";
import assert from "node:assert";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { bundle } from "../../tools/bundle.mjs";
import told from "./told.js";

const acorn = createRequire(import.meta.url)("acorn");
const web = path.join(path.dirname(new URL(import.meta.url).pathname), "../../app/web");
const PAGES = ["main.js", "gallery.js"];
// Scripts that stand apart: the offline copy's worker, the start script, the compile hint.
const APART = ["sw.js", "start.js", "hints.js"];

const facts = told.facts;
const tags = Object.values(told.tags);
const names = facts.vertexNames;
const words = Object.values(facts.words);
const numbers = [facts.reach, facts.quoted, 4096, told.plane[0] / told.plane[1], told.plane[1] / told.plane[0]];

// What a module must not write, as { where, what } for each place.
function copies(name) {
  const text = fs.readFileSync(path.resolve(web, name), "utf8");
  const out = [];
  const tree = acorn.parse(text, { ecmaVersion: "latest", sourceType: "module", locations: true });
  const is_tag = (n) => n && n.type === "Literal" && tags.includes(n.value);
  const walk = (node, parent) => {
    if (!node || typeof node.type !== "string") return;
    const where = name + ":" + node.loc.start.line;
    const say = (what) => out.push(where + " " + what);
    if (node.type === "Literal" && typeof node.value === "string") {
      const v = node.value;
      // A tag stands as an event's start ("K\t..."), first in the fields of one (["K", ...]), or as a
      // whole event handed on (send("Y")); a vertex's or an aid's letter elsewhere is no tag.
      if (tags.some((t) => v.startsWith(t + "\t"))) say("writes an event's tag: " + JSON.stringify(v));
      if (is_tag(node) && parent && parent.type === "CallExpression") say("hands on an event's tag: " + JSON.stringify(v));
      if (v === facts.letters) say("writes the aids' letters");
      if (names.includes(v) || v === names.join("")) say("writes the vertices' names: " + JSON.stringify(v));
      if (words.includes(v)) say("writes a link's word: " + JSON.stringify(v));
    }
    if (node.type === "Literal" && typeof node.value === "number" && numbers.includes(node.value)) say("writes the program's number " + node.value);
    if (node.type === "ArrayExpression" && is_tag(node.elements[0])) say("starts an event with its tag");
    for (const key of Object.keys(node)) {
      const child = node[key];
      if (Array.isArray(child)) child.forEach((c) => walk(c, node));
      else if (child && typeof child === "object" && key !== "loc") walk(child, node);
    }
  };
  walk(tree, null);
  return out;
}

const bundles = await Promise.all(PAGES.map((p) => bundle(path.join(web, p))));

test("no module of a page repeats a constant the program tells it", () => {
  const modules = new Set(bundles.flatMap((b) => b.inputs));
  for (const name of modules) {
    if (name === "told.js") continue;
    assert.deepStrictEqual(copies(name), [], name);
  }
});

test("the check finds a copy: a module that writes the plane's shape, a vertex's name or a word", () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "midpoints-copies-"));
  try {
    const file = path.join(dir, "copy.js");
    fs.writeFileSync(file, 'export const f = (h) => h * 1.6;\nexport const a = "Ｃ";\nexport const w = "path";\nexport const n = 40;\n');
    assert.strictEqual(copies(file).length, 4);
  } finally {
    fs.rmSync(dir, { recursive: true });
  }
});

test("every page module is imported by a page, and no imports go round in a circle", () => {
  const modules = fs.readdirSync(web).filter((n) => n.endsWith(".js") && !APART.includes(n));
  const reached = new Set(bundles.flatMap((b) => b.inputs));
  assert.deepStrictEqual(modules.filter((m) => !reached.has(m)), []);
  const graph = new Map();
  for (const b of bundles) for (const [m, uses] of b.imports) graph.set(m, uses);
  const state = new Map();  // 1 on the way, 2 done
  const visit = (m, trail) => {
    if (state.get(m) === 2) return;
    assert.notStrictEqual(state.get(m), 1, "a circle: " + trail.concat(m).join(" -> "));
    state.set(m, 1);
    for (const u of graph.get(m) || []) visit(u, trail.concat(m));
    state.set(m, 2);
  };
  for (const m of graph.keys()) visit(m, []);
});
