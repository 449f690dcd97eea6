// The gallery's view shown, built anew at each change and alone: the tiles by EFGH's shape and ABCD's
// kind, or in the diagonals' table, each tile's one canvas moving into it. A tile is the program's
// picture, its number, ×n where the same figure came n times, a link that opens the main page at it
// (path included), and the button that picks it for presenting. g: the gallery (gallery.js).
import { collect } from "./gather.js";

const el = (id) => document.getElementById(id);

function tile(g, t) {
  const facts = g.told.facts;
  const f = document.createElement("figure");
  f.className = "tile";
  f.dataset.number = t.number;
  const a = document.createElement("a");
  a.href = "index.html#" + t.hash;
  a.setAttribute("aria-label", "図" + t.number + "（" + facts.shapes[t.facts.shape] + "、" + facts.kinds[t.facts.kind] + "）" + (t.count > 1 ? "×" + t.count : ""));
  a.append(g.pictures.get(t.same));
  const cap = document.createElement("figcaption");
  const number = document.createElement("span");
  number.className = "number";
  number.textContent = t.number;
  cap.append(number);
  if (t.count > 1) {
    const times = document.createElement("span");
    times.className = "times";
    times.textContent = "×" + t.count;
    cap.append(times);
  }
  const pick = document.createElement("button");
  pick.type = "button";
  pick.className = "pick";
  const at = g.picked.indexOf(t.same);
  pick.setAttribute("aria-pressed", at >= 0 ? "true" : "false");
  pick.textContent = at >= 0 ? "発表" + (at + 1) + "番目" : "発表に選ぶ";
  pick.addEventListener("click", () => {
    const i = g.picked.indexOf(t.same);
    if (i >= 0) g.picked.splice(i, 1);
    else g.picked.push(t.same);
    render(g);
    const again = document.querySelector('.tile[data-number="' + t.number + '"] .pick');
    if (again) again.focus();
  });
  cap.append(pick);
  f.append(a, cap);
  return f;
}

const heading = (level, text, count) => {
  const h = document.createElement("h" + level);
  h.textContent = text + "　" + count;
  return h;
};
const tiles_of = (g, list) => {
  const d = document.createElement("div");
  d.className = "tiles";
  for (const t of list) d.append(tile(g, t));
  return d;
};

function render_groups(g, c, groups) {
  if (!c.tiles.length) {
    const p = document.createElement("p");
    p.className = "empty";
    p.textContent = "まだ図がありません。リンクを貼り付けるか、カードを選ぶか、カメラで読んでください。";
    groups.append(p);
  }
  for (const group of c.groups) {
    const s = document.createElement("section");
    s.className = "group";
    s.append(heading(2, "ＥＦＧＨが" + group.name, group.count));
    for (const k of group.kinds) {
      s.append(heading(3, "ＡＢＣＤが" + k.name, k.count));
      s.append(tiles_of(g, k.tiles));
    }
    groups.append(s);
  }
}

function render_table(g, c, table) {
  const t = document.createElement("table");
  const head = t.insertRow();
  head.append(document.createElement("th"));
  for (const text of ["ＡＣ⊥ＢＤ", "ＡＣ⊥ＢＤでない"]) {
    const th = document.createElement("th");
    th.scope = "col";
    th.textContent = text;
    head.append(th);
  }
  ["ＡＣ＝ＢＤ", "ＡＣ＝ＢＤでない"].forEach((text, r) => {
    const row = t.insertRow(), th = document.createElement("th");
    th.scope = "row";
    th.textContent = text;
    row.append(th);
    for (const cell of c.table[r]) {
      const td = row.insertCell();
      const n = document.createElement("p");
      n.className = "cell-count";
      n.textContent = cell.count;
      td.append(n, tiles_of(g, cell.tiles));
    }
  });
  table.append(t);
  const out = document.createElement("p");
  out.id = "left-out";
  out.textContent = "表に入れなかった図（ＥＦＧＨが線分か点、または頂点が重なる）：" + c.left_out;
  table.append(out);
}

// The collection of the figures gathered.
export const collection = (g) => collect(g.figures, g.told.facts.shapes, g.told.facts.kinds);

// The view shown, with the counts and the presenting button; picks of tiles gone are dropped.
export function render(g) {
  const c = collection(g);
  g.picked = g.picked.filter((same) => c.tiles.some((t) => t.same === same));
  el("count").textContent = "図 " + c.figures + "（タイル " + c.tiles.length + "）";
  el("present").textContent = g.picked.length ? "選んだ図を発表（" + g.picked.length + "）" : "発表する";
  el("present").disabled = c.tiles.length === 0;
  const groups = el("groups"), table = el("table");
  groups.textContent = "";
  table.textContent = "";
  if (g.view === "groups") render_groups(g, c, groups);
  else render_table(g, c, table);
}

export function set_view(g, view) {
  g.view = view;
  el("groups").hidden = view !== "groups";
  el("table").hidden = view !== "table";
  el("view-groups").setAttribute("aria-pressed", view === "groups" ? "true" : "false");
  el("view-table").setAttribute("aria-pressed", view === "table" ? "true" : "false");
  render(g);
}
