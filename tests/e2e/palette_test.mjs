// The colours of the figure's lines under colour-vision deficiencies: for protanopia, deuteranopia and
// tritanopia at full severity (culori's filters), on the dark and the bright palette, every two of the
// outlines of ABCD and EFGH and the diagonals, which differ in colour alone, stay at least 8 apart by
// CIEDE2000. The palettes and the lines' codes are the program's (page_told).
//   node palette_test.mjs PAGE_TOLD
import { execFileSync } from "node:child_process";
import { differenceCiede2000, filterDeficiencyDeuter, filterDeficiencyProt, filterDeficiencyTrit } from "culori";

const told = JSON.parse(execFileSync(process.argv[2], { encoding: "utf8" }));
const distance = differenceCiede2000();
const views = [["as seen", (c) => c], ["protanopia", filterDeficiencyProt(1)], ["deuteranopia", filterDeficiencyDeuter(1)],
               ["tritanopia", filterDeficiencyTrit(1)]];
const lines = Object.entries(told.lines);
let failed = 0;
for (const [name, palette] of Object.entries(told.palettes)) {
  for (const [view, filter] of views) {
    const seen = (code) => filter({ mode: "rgb", r: palette[code][0] / 255, g: palette[code][1] / 255, b: palette[code][2] / 255 });
    for (let i = 0; i < lines.length; i++)
      for (let k = i + 1; k < lines.length; k++) {
        const d = distance(seen(lines[i][1]), seen(lines[k][1]));
        const ok = d >= 8;
        failed += !ok;
        console.log(`${ok ? "ok  " : "FAIL"} ${name} palette, ${view}: ${lines[i][0]} and ${lines[k][0]} ${d.toFixed(1)} apart`);
      }
  }
}
console.log(`${failed} failed`);
process.exit(failed ? 1 : 0);
