// Build-time check of the page's scripts: the minifier that takes them into midpoints.js loses the
// names a destructuring binds, so none may bind a name that way. Fails naming each place.
//   node check_page_js.js FILE.js...   (acorn from NODE_PATH)
"use strict";
const fs = require("fs");
const acorn = require("acorn");

let faults = 0;
for (const file of process.argv.slice(2)) {
  const text = fs.readFileSync(file, "utf8");
  const tree = acorn.parse(text, { ecmaVersion: 2022, locations: true, allowHashBang: true });
  const walk = (node) => {
    if (!node || typeof node.type !== "string") return;
    if (node.type === "ObjectPattern" || node.type === "ArrayPattern") {
      console.error(file + ":" + node.loc.start.line + ": a destructured name, which the build's minifier loses");
      faults++;
    }
    for (const key of Object.keys(node)) {
      const v = node[key];
      if (Array.isArray(v)) v.forEach(walk);
      else if (v && typeof v === "object" && key !== "loc") walk(v);
    }
  };
  walk(tree);
}
process.exit(faults ? 1 : 0);
