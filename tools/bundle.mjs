// Bundles a page's entry module and every module it imports into one classic script (esbuild, from
// app/web's npm packages): no comment, UTF-8 as written, the scripts' line breaks and names kept, or
// with --short the bundle's own names shortened (the names a page shares with the program's runtime
// or another script are properties or globals, never shortened). With --no-destructuring the bundle is checked to bind no name by destructuring,
// which the program's own minifier loses in midpoints.js. Prints nothing; fails naming each fault.
//   node bundle.mjs OUT ENTRY [--short] [--no-destructuring]
import { createRequire } from "node:module";
import { writeFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import path from "node:path";

const web = path.join(path.dirname(fileURLToPath(import.meta.url)), "../app/web");
const require = createRequire(path.join(web, "package.json"));

// The bundle of an entry, as text, the modules it holds and what each imports (paths relative to
// app/web).
export async function bundle(entry, short = false) {
  const esbuild = require("esbuild");
  const r = await esbuild.build({
    entryPoints: [entry], bundle: true, write: false, format: "iife", charset: "utf8", legalComments: "none",
    minifyIdentifiers: short, metafile: true, logLevel: "silent",
  });
  const rel = (p) => path.relative(web, path.resolve(p));
  const inputs = Object.keys(r.metafile.inputs).map(rel);
  const imports = Object.entries(r.metafile.inputs).map(([p, i]) => [rel(p), i.imports.map((u) => rel(u.path))]);
  return { text: r.outputFiles[0].text, inputs, imports };
}

// The places where a script binds a name by destructuring: ["line N", ...].
export function destructured(text) {
  const acorn = require("acorn");
  const out = [];
  const walk = (node) => {
    if (!node || typeof node.type !== "string") return;
    if (node.type === "ObjectPattern" || node.type === "ArrayPattern") out.push("line " + node.loc.start.line);
    for (const key of Object.keys(node)) {
      const v = node[key];
      if (Array.isArray(v)) v.forEach(walk);
      else if (v && typeof v === "object" && key !== "loc") walk(v);
    }
  };
  walk(acorn.parse(text, { ecmaVersion: "latest", locations: true }));
  return out;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const out = process.argv[2], entry = process.argv[3], check = process.argv.includes("--no-destructuring");
  const b = await bundle(entry, process.argv.includes("--short"));
  const faults = check ? destructured(b.text) : [];
  for (const f of faults) console.error(out + ": " + f + ": a destructured name, which the build's minifier loses");
  if (faults.length) process.exit(1);
  writeFileSync(out, b.text);
}
