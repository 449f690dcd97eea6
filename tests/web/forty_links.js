// Forty figure links as a class hands them in: a spreadsheet column with pupils' names and dates beside
// it, a form's CSV export, a chat log; links on other hosts, other URLs, a duplicate reached by a
// path, a broken link. Each figure's EFGH and ABCD are worked by hand from its diagonals AC, BD and
// the turns at its corners (a translation changes neither):
//   square    A(100,100) B(100,300) C(300,300) D(300,100)  AC (200,200) BD (200,-200): equal, perpendicular
//   trapezoid A(100,100) B(50,300) C(350,300) D(300,100)   AC (250,200) BD (250,-200): equal only
//   kite      A(200,50) B(100,200) C(200,350) D(300,200)   AC (0,300) BD (200,0): perpendicular only, convex
//   arrow     A(100,100) B(200,150) C(300,100) D(200,300)  AC (200,0) BD (0,150): perpendicular only, B inside ACD
//   first     A(100,50) B(50,300) C(500,350) D(600,100)    AC (400,300) BD (550,-200): neither
//   crossed   A(100,100) B(300,300) C(300,150) D(100,300)  AC (200,50) BD (-200,0): neither; turns - - + +
//   bowtie    A(100,100) B(300,300) C(300,100) D(100,300)  AC (200,0) BD (-200,0): parallel, EFGH flat; crossed
//   touching  A(100,100) B(100,100) C(300,300) D(300,100)  A on B; AC (200,200) BD (200,0): neither
const BASE = {
  square: [[100, 100], [100, 300], [300, 300], [300, 100]],
  trapezoid: [[100, 100], [50, 300], [350, 300], [300, 100]],
  kite: [[200, 50], [100, 200], [200, 350], [300, 200]],
  arrow: [[100, 100], [200, 150], [300, 100], [200, 300]],
  first: [[100, 50], [50, 300], [500, 350], [600, 100]],
  crossed: [[100, 100], [300, 300], [300, 150], [100, 300]],
  bowtie: [[100, 100], [300, 300], [300, 100], [100, 300]],
  touching: [[100, 100], [100, 100], [300, 300], [300, 100]],
};
// What the gallery must say of each: EFGH's group, ABCD's kind, and the diagonals' table.
const SAYS = {
  square: { shape: "正方形", kind: "凸", cell: [0, 0] },
  trapezoid: { shape: "ひし形", kind: "凸", cell: [0, 1] },
  kite: { shape: "長方形", kind: "凸", cell: [1, 0] },
  arrow: { shape: "長方形", kind: "へこんだ", cell: [1, 0] },
  first: { shape: "平行四辺形", kind: "凸", cell: [1, 1] },
  crossed: { shape: "平行四辺形", kind: "辺が交わる", cell: [1, 1] },
  bowtie: { shape: "線分か点", kind: "辺が交わる", cell: null },
  touching: { shape: "平行四辺形", kind: "頂点が重なる", cell: null },
};
const fragment = (base, dx, dy, aids) => ["A", "B", "C", "D"].map((n, i) => `${n}=${BASE[base][i][0] + dx},${BASE[base][i][1] + dy}`).join("&") +
  (aids ? "&aids=" + aids : "");

const NAMES = ["青木 さくら", "井上 はると", "上田 みお", "江藤 そうた", "小野 ゆい", "加藤 れん", "木村 あかり", "工藤 ひなた",
               "佐藤 けんた", "鈴木 まこと", "Tanaka Yuki"];
const HOST = "https://school.example.jp/chuten/";
// Each line of the paste, and the figures it holds in order: [base name or "duplicate"/"path", dx, dy].
const lines = [];
const figures = [];  // { line, base, fragment }
const add = (text, base, frag) => {
  lines.push(text);
  if (base) figures.push({ line: lines.length, base, fragment: frag });
};

add("出席番号\t名前\t図のリンク\t提出日時");
let n = 0;
const row = (base, dx, dy, aids, host = HOST) => {
  const frag = fragment(base, dx, dy, aids);
  add(`${++n}\t${NAMES[n % NAMES.length]}\t${host}#${frag}\t2027/01/0${1 + (n % 9)} 10:${10 + n}`, base, frag);
};
for (let k = 0; k < 5; k++) row("square", 10 * k, 0, k % 2 ? "T" : "");
for (let k = 0; k < 6; k++) row("trapezoid", 0, 10 * k, "T");
for (let k = 0; k < 5; k++) row("kite", 20 * k, 10, "");
add("");
add("--- フォームの書き出し ---");
add('"タイムスタンプ","お名前","リンク"');
for (let k = 0; k < 5; k++) {
  const frag = fragment("arrow", 10 * k, 20, "TS");
  add(`"2027/01/03 10:4${k}","${NAMES[k]}","${HOST}index.html#${frag}"`, "arrow", frag);
}
add("");
add("--- チャット ---");
add(`[10:31] ${NAMES[8]}: できた！ ${HOST}#aids=T ありがとう`, "first", "aids=T");
add(`[10:32] ${NAMES[9]}: 道のりつき ${HOST}#aids=T&path=3i2p`, "first", "aids=T&path=3i2p");
// The path's end, C three steps up and D two right: the same figure as the line before.
add(`[10:33] ${NAMES[10]}: 同じのになった ${HOST}#A=100,50&B=50,300&C=500,320&D=620,100&aids=T。`, "first", "A=100,50&B=50,300&C=500,320&D=620,100&aids=T");
add(`[10:34] 先生: 参考 https://www.example.com/news/2027#top と https://forms.example.com/r/abc?id=12&name=${encodeURIComponent(NAMES[0])}`);
for (let k = 1; k <= 3; k++) {
  const frag = fragment("first", 0, 10 * k, "");
  add(`[10:4${k}] ${NAMES[k]}: ${k === 2 ? "http://192.168.10.5/midpoints/" : "https://other.example/a/"}#${k === 3 ? encodeURIComponent(frag) : frag}`, "first", frag);
}
for (let k = 0; k < 5; k++) row("crossed", 0, 10 * k, "");
for (let k = 0; k < 4; k++) row("bowtie", 10 * k, 10 * k, "T");
for (let k = 0; k < 3; k++) row("touching", 10 * k, 0, "");
add(`${++n}\t${NAMES[0]}\t${HOST}#A=100,5x&B=50,300&C=500,350&D=600,100\t2027/01/03 11:00`);
const BROKEN = { line: lines.length, reason: "アドレスの点Ａの座標が整数ではありません。" };

// What the gallery must show of them, from the table above: one tile a figure at its end (the path's
// end is the next line's figure), numbered by first appearance; the groups view as [shape heading,
// [kind heading, [each tile's number, with ×n]]]; the diagonals' table's counts by rows AC = BD,
// columns AC ⊥ BD; and how many are left out of it.
const SHAPES = ["正方形", "ひし形", "長方形", "平行四辺形", "線分か点"], KINDS = ["凸", "へこんだ", "辺が交わる", "三点が一直線", "頂点が重なる"];
const PATH_END = "A=100,50&B=50,300&C=500,320&D=620,100&aids=T";
const expected = (() => {
  const tiles = [];
  for (const f of figures) {
    const same = f.fragment === "aids=T&path=3i2p" ? PATH_END : f.fragment;
    const had = tiles.find((t) => t.same === same);
    if (had) had.count++;
    else tiles.push({ same, number: tiles.length + 1, count: 1, says: SAYS[f.base] });
  }
  const count = (list) => list.reduce((n, t) => n + t.count, 0);
  const view = SHAPES.map((shape) => {
    const of_shape = tiles.filter((t) => t.says.shape === shape);
    return ["ＥＦＧＨが" + shape + "　" + count(of_shape), KINDS.map((kind) => {
      const of_kind = of_shape.filter((t) => t.says.kind === kind);
      return ["ＡＢＣＤが" + kind + "　" + count(of_kind), of_kind.map((t) => t.number + (t.count > 1 ? "×" + t.count : ""))];
    }).filter((k) => k[1].length)];
  }).filter((g) => g[1].length);
  const cells = [0, 1].map((r) => [0, 1].map((c) => count(tiles.filter((t) => t.says.cell && t.says.cell[0] === r && t.says.cell[1] === c))));
  return { tiles, view, cells, left_out: count(tiles.filter((t) => !t.says.cell)) };
})();

export default { text: lines.join("\n"), figures, SAYS, NAMES, BROKEN, links: figures.length + 1, expected, SHAPES, KINDS, PATH_END,
                   noise: ["2027/01/0", "www.example.com", "forms.example.com", "出席番号", "タイムスタンプ", "ありがとう"] };
