// The page's layout module, a call at a time, on the devices of the layout test, beside another
// version of it in the same run (a layout.js of another commit, as `git show REV:app/web/layout.js`
// writes it: a module of this tree's kind, which takes the plane's shape first, or an older classic
// script), in turns. Prints the median of the rounds, in microseconds a call.
//   node bench/layout_bench.mjs [OTHER_LAYOUT_JS]
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const sizes = [[1366, 768, true], [1024, 768, true], [768, 1024, true], [844, 390, true], [1920, 1080, false], [1024, 768, false]];
const label = 60;
// The plane's 640 x 400 and the four vertices' keys, as the program tells them.
const shape = { aspect: 640 / 400, groups: 4 };

async function load(file) {
  try {
    const older = createRequire(import.meta.url)(file);
    if (older && older.layout) return (w, h, k) => older.layout(w, h, k, label);
  } catch (e) { /* a module */ }
  const m = await import(pathToFileURL(file).href);
  return (w, h, k) => m.layout(shape, w, h, k, label);
}

const sides = [["this tree", path.join(here, "../app/web/layout.js")]];
if (process.argv[2]) sides.push([process.argv[2], path.resolve(process.argv[2])]);
const layouts = await Promise.all(sides.map(async ([name, file]) => [name, await load(file)]));
const time = (layout) => {
  const n = 2000, t0 = process.hrtime.bigint();
  for (let i = 0; i < n; i++) for (const [w, h, k] of sizes) layout(w, h, k);
  return Number(process.hrtime.bigint() - t0) / 1e3 / (n * sizes.length);
};
for (const [, layout] of layouts) time(layout);  // warm
const rounds = layouts.map(() => []);
for (let r = 0; r < 9; r++) layouts.forEach(([, layout], i) => rounds[i].push(time(layout)));
const median = (a) => a.slice().sort((x, y) => x - y)[a.length >> 1];
layouts.forEach(([name], i) => console.log(`${name}: ${median(rounds[i]).toFixed(1)} us a call`));
