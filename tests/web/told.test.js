// The page keeps no copy of what the program tells it: no script writes an event's tag, the largest
// coordinate a link holds, or the aids' letters itself.
const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const path = require("node:path");
const acorn = require("acorn");
const told = require("./told.js");

const web = path.join(__dirname, "../../app/web");

test("no page script repeats a constant the program tells it", () => {
  const tags = Object.values(told.tags);
  for (const name of fs.readdirSync(web).filter((n) => n.endsWith(".js"))) {
    const text = fs.readFileSync(path.join(web, name), "utf8");
    const tree = acorn.parse(text, { ecmaVersion: 2022, locations: true });
    // A tag stands as an event's start ("K\t..."), first in the fields of one (["K", ...]), or as a
    // whole event handed on (send("Y")); a vertex's name "B" elsewhere is no tag.
    const is_tag = (n) => n && n.type === "Literal" && tags.includes(n.value);
    const walk = (node, parent) => {
      if (!node || typeof node.type !== "string") return;
      const where = name + ":" + node.loc.start.line;
      if (node.type === "Literal") {
        const v = node.value;
        if (typeof v === "string") {
          assert.ok(!tags.some((t) => v.startsWith(t + "\t")), where + " writes an event's tag: " + JSON.stringify(v));
          assert.ok(!(is_tag(node) && parent && parent.type === "CallExpression"), where + " hands on an event's tag: " + JSON.stringify(v));
          assert.notStrictEqual(v, told.facts.letters, where + " writes the aids' letters");
        }
        if (typeof v === "number") assert.notStrictEqual(v, told.facts.reach, where + " writes the links' range");
      }
      if (node.type === "ArrayExpression") assert.ok(!is_tag(node.elements[0]), where + " starts an event with its tag");
      for (const key of Object.keys(node)) {
        const child = node[key];
        if (Array.isArray(child)) child.forEach((c) => walk(c, node));
        else if (child && typeof child === "object" && key !== "loc") walk(child, node);
      }
    };
    walk(tree, null);
  }
});
