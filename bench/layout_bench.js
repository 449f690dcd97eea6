// The page's layout script, a call at a time, on the devices of the layout test, beside another
// version of it in the same run (a layout.js of another commit, as `git show REV:app/web/layout.js`
// writes it), in turns. Prints the median of the rounds, in microseconds a call.
//   node bench/layout_bench.js [OTHER_LAYOUT_JS]
"use strict";
const path = require("path");
const sizes = [[1366, 768, true], [1024, 768, true], [768, 1024, true], [844, 390, true], [1920, 1080, false], [1024, 768, false]];
const label = 60;
const sides = [["this tree", path.join(__dirname, "../app/web/layout.js")]];
if (process.argv[2]) sides.push([process.argv[2], path.resolve(process.argv[2])]);
const layouts = sides.map(([name, file]) => [name, require(file).layout]);
const time = (layout) => {
  const n = 2000, t0 = process.hrtime.bigint();
  for (let i = 0; i < n; i++) for (const [w, h, k] of sizes) layout(w, h, k, label);
  return Number(process.hrtime.bigint() - t0) / 1e3 / (n * sizes.length);
};
for (const [, layout] of layouts) time(layout);  // warm
const rounds = layouts.map(() => []);
for (let r = 0; r < 9; r++) layouts.forEach(([, layout], i) => rounds[i].push(time(layout)));
const median = (a) => a.slice().sort((x, y) => x - y)[a.length >> 1];
layouts.forEach(([name], i) => console.log(`${name}: ${median(rounds[i]).toFixed(1)} us a call`));
