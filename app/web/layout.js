// Where the picture and the page's buttons go in a viewport: a pure function of sizes in CSS pixels.
// The picture keeps the largest size of the plane's shape that the buttons leave it; the buttons go
// into bands beside it or above and below it, whichever leaves the wider picture, and grow where
// there is room.
import { COMMAND_IDS, CORNER_IDS, TRAYS } from "./tools.js";

export { TRAYS };

export const MIN = 44;
const MAX = 64, GAP = 2, PAD = 4, SPACE = 8, CORNER = 48;

// The largest picture of the plane's shape (aspect: its width over its height) in w x h, centred.
export function fit(aspect, x, y, w, h) {
  const pw = Math.max(0, Math.min(w, h * aspect)), ph = pw / aspect;
  return { x: x + (w - pw) / 2, y: y + (h - ph) / 2, width: pw, height: ph };
}

// The page's own buttons (tools.js), in order: with the on-screen keys, and without them. The aids
// and the sharing tools stand in trays, each behind one button: a tool added to a tray takes no room
// from the picture, as an open tray lies over the picture and never over a key.
const ROWS = [1, 2, 3, 4, 5, 6, 8];

// The page's own buttons flowed into rows of at most `width`, in order, each as wide as given: their
// places, and the block's size.
function flowed(ids, widths, side, width) {
  let x = 0, y = 0, w = 0;
  const at = [];
  ids.forEach((id, i) => {
    if (x > 0 && x + widths[i] > width) { x = 0; y += side + GAP; }
    at.push({ id, x, y, width: widths[i] });
    x += widths[i] + GAP;
    w = Math.max(w, x - GAP);
  });
  return { at, width: w, height: y + side };
}

// The blocks to place, for buttons of side b, for every count of rows in ROWS: { rows, items } each,
// the items the groups of a vertex's keys (up on top; left, down, right below), one for each of the
// shape's vertices, and the command
// block, the page's own buttons in at most `rows` rows, as narrow as that allows. Each button is as
// wide as its label asks (label: the width of every label, or of each by its id), and at least a
// button's side. The narrowest width that flows the buttons into some rows is where a row's last
// button ends, so it is the width of a run of consecutive buttons: only those widths are tried, each
// once, for every count of rows.
export function choices(shape, b, keys, label) {
  const ids = keys ? COMMAND_IDS : CORNER_IDS, side = keys ? b : CORNER;
  const widths = ids.map((id) => Math.max(side, Math.ceil((label && typeof label === "object" ? label[id] : label) || 0)));
  const groups = [];
  if (keys) {
    for (let g = 0; g < shape.groups; g++) groups.push({ kind: "group", index: g, width: 3 * b + 2 * GAP, height: 2 * b + GAP });
  }
  // The rows a width takes, counted as flowed() flows them, placing none.
  const rows_at = (width) => {
    let x = 0, n = 1;
    for (const w of widths) {
      if (x > 0 && x + w > width) { x = 0; n++; }
      x += w + GAP;
    }
    return n;
  };
  const runs = new Set();
  for (let i = 0; i < widths.length; i++) {
    for (let j = i, run = -GAP; j < widths.length; j++) runs.add((run += widths[j] + GAP));
  }
  const widest = Math.max(...widths), tries = [...runs].filter((w) => w >= widest).sort((x, y) => x - y);
  const taken = tries.map(rows_at), made = new Map();
  return ROWS.map((rows) => {
    const width = tries[taken.findIndex((n) => n <= rows)];
    if (!made.has(width)) {
      const f = flowed(ids, widths, side, width);
      made.set(width, groups.concat([{ kind: "commands", cells: f.at, side, width: f.width, height: f.height }]));
    }
    return { rows, items: made.get(width) };
  });
}

// Places blocks in rows inside a band of the given width, left to right; null where one is wider.
export function flow(items, width) {
  let x = 0, y = 0, row = 0, maxw = 0;
  const at = [];
  for (const it of items) {
    if (it.width > width) return null;
    if (x > 0 && x + it.width > width) { x = 0; y += row + SPACE; row = 0; }
    at.push({ x, y });
    x += it.width + SPACE;
    row = Math.max(row, it.height);
    maxw = Math.max(maxw, x - SPACE);
  }
  return { at, width: maxw, height: y + row };
}

// The size of flow(items, width), placing nothing: what the search compares.
function extent(items, width) {
  let x = 0, y = 0, row = 0, maxw = 0;
  for (const it of items) {
    if (it.width > width) return null;
    if (x > 0 && x + it.width > width) { x = 0; y += row + SPACE; row = 0; }
    x += it.width + SPACE;
    row = Math.max(row, it.height);
    maxw = Math.max(maxw, x - SPACE);
  }
  return { width: maxw, height: y + row };
}

// The narrowest column (or lowest row) of bands that holds the items within the length given: its
// thickness, and the width its items are flowed in (flow(items, along) places them).
export function band(items, length, across) {
  // across: the band's extent along its length is `length`; find the least thickness.
  if (!across) {
    const f = extent(items, length);
    return f && { thickness: f.height, along: length };
  }
  // Thicknesses go up by 2 from the widest item. The flow changes only where the thickness reaches
  // the width of a run of consecutive items (one more fits in a row), so only the first thickness
  // at or past each run's width is tried: the same answer as trying every one, in a dozen flows.
  const widest = Math.max(...items.map((i) => i.width)), tries = [widest];
  for (let i = 0; i < items.length; i++) {
    for (let j = i, run = -SPACE; j < items.length; j++) {
      run += items[j].width + SPACE;
      if (run > widest) tries.push(widest + 2 * Math.ceil((run - widest) / 2));
    }
  }
  tries.sort((a, b) => a - b);
  for (const t of tries) {
    if (t > length) break;
    const f = extent(items, t);
    if (f && f.height <= length) return { thickness: f.width, along: t };
  }
  return null;
}

// Every arrangement for one size of button: one band or two, below (and above) or beside the picture.
// A band of the vertex keys alone is the same for every command block: kept in memo. An arrangement
// whose bands, at their thinnest (the widest block's width beside, the tallest block's height
// below), would leave a picture narrower than `beat` is not worked out: it cannot win.
function arrangements(shape, vw, vh, items, memo, beat) {
  const out = [];
  const halves = items.length > 2 ? [items.slice(0, 2), items.slice(2)] : [[], items];
  const band_of = (p, length, vertical) => {
    if (!p.every((it) => it.kind === "group")) return band(p, length, vertical);
    const key = vertical + " " + p.length + " " + p[0].width;
    if (!memo.has(key)) memo.set(key, band(p, length, vertical));
    return memo.get(key);
  };
  for (const side of ["bottom", "right"]) {
    const vertical = side === "right";
    const length = vertical ? vh : vw;
    for (const parts of [[items], halves]) {
      const least = parts.reduce((s, p) => s + (p.length ? Math.max(...p.map((it) => (vertical ? it.width : it.height))) + 2 * PAD : 0), 0);
      if (Math.floor(fit(shape.aspect, 0, 0, vertical ? vw - least : vw, vertical ? vh : vh - least).width) < beat) continue;
      const bands = parts.map((p) => (p.length ? band_of(p, length - 2 * PAD, vertical) : { thickness: -2 * PAD, along: 0 }));
      if (bands.some((b) => !b)) continue;
      const thick = bands.map((b) => b.thickness + 2 * PAD);
      const used = thick.reduce((a, t) => a + Math.max(0, t), 0);
      const rest = vertical ? { x: parts.length > 1 ? Math.max(0, thick[0]) : 0, y: 0, width: vw - used, height: vh }
                            : { x: 0, y: parts.length > 1 ? Math.max(0, thick[0]) : 0, width: vw, height: vh - used };
      if (rest.width <= 0 || rest.height <= 0) continue;
      out.push({ side, parts, bands, thick, rest, picture: fit(shape.aspect, rest.x, rest.y, rest.width, rest.height) });
    }
  }
  return out;
}

// The layout: the canvas (the space the bands leave), every button's box, and each tray's boxes when
// open. shape: { aspect, groups } the plane's width over its height and the vertices whose keys are
// shown; label: the width the page's own buttons need for their labels on one line, CSS pixels: one
// for all, or each by its id. trays: each tray's tools by its button's id.
export function layout(shape, vw, vh, keys, label, trays = TRAYS) {
  let best = null;
  const memo = new Map();
  for (let b = MIN; b <= (keys ? MAX : MIN); b += 2) {
    let last = null;
    for (const choice of choices(shape, b, keys, label)) {
      // More rows than the buttons need give the block of fewer again: it is tried once.
      const items = choice.items;
      if (items === last) continue;
      last = items;
      for (const a of arrangements(shape, vw, vh, items, memo, best ? best.w : 0)) {
        // A wider picture wins; for the same picture, larger buttons.
        const w = Math.floor(a.picture.width);
        if (!best || w > best.w || (w === best.w && b > best.b)) best = { w, b, a };
      }
    }
  }
  if (!best) return null;
  const a = best.a, b = best.b, boxes = [];
  a.parts.forEach((items, k) => {
    if (!items.length) return;
    const f = flow(items, a.bands[k].along), vertical = a.side === "right";
    // The first of two bands goes before the picture (left or top), the last after it.
    const first = a.parts.length > 1 && k === 0;
    const x0 = vertical ? (first ? PAD : vw - a.thick[k] + PAD) : PAD + Math.max(0, (vw - 2 * PAD - f.width) / 2);
    const y0 = vertical ? PAD + Math.max(0, (vh - 2 * PAD - f.height) / 2) : (first ? PAD : vh - a.thick[k] + PAD);
    items.forEach((it, i) => {
      const x = x0 + f.at[i].x, y = y0 + f.at[i].y;
      if (it.kind === "group") {
        const cell = (c, r) => ({ x: x + c * (b + GAP), y: y + r * (b + GAP), width: b, height: b });
        boxes.push({ group: it.index, name: cell(0, 0), up: cell(1, 0), left: cell(0, 1), down: cell(1, 1), right: cell(2, 1) });
      } else {
        for (const c of it.cells) boxes.push({ id: c.id, x: x + c.x, y: y + c.y, width: c.width, height: it.side });
      }
    });
  });
  const side = keys ? b : CORNER;
  const open = Object.keys(trays).map((id) => tray(id, trays[id], boxes.find((x) => x.id === id), side, label, a.rest, a.picture));
  return { canvas: a.rest, picture: a.picture, button: b, boxes, trays: open };
}

// An open tray: its tools flowed in rows across the canvas, at the canvas's edge next to the tray's
// button (below it, above it or beside it), as close to the button as the canvas allows. Within the
// canvas it covers the picture at most, never a key.
function tray(id, tools, opener, side, label, canvas, picture) {
  const widths = tools.map((t) => Math.max(side, Math.ceil((label && typeof label === "object" ? label[t] : label) || 0)));
  const f = flowed(tools, widths, side, Math.max(Math.max(...widths), canvas.width - 4 * PAD));
  const w = f.width + 2 * PAD, h = f.height + 2 * PAD;
  const clamp = (v, lo, hi) => Math.max(lo, Math.min(v, hi));
  const inside_x = (x) => clamp(x, canvas.x + PAD, canvas.x + canvas.width - PAD - w);
  const inside_y = (y) => clamp(y, canvas.y + PAD, canvas.y + canvas.height - PAD - h);
  let x, y;
  if (opener.y >= picture.y + picture.height || opener.y + opener.height <= picture.y) {
    x = inside_x(opener.x + opener.width / 2 - w / 2);
    y = opener.y > picture.y ? canvas.y + canvas.height - PAD - h : canvas.y + PAD;
  } else {
    y = inside_y(opener.y + opener.height / 2 - h / 2);
    x = opener.x > picture.x ? canvas.x + canvas.width - PAD - w : canvas.x + PAD;
  }
  const boxes = f.at.map((c) => ({ id: c.id, x: x + PAD + c.x, y: y + PAD + c.y, width: c.width, height: side }));
  return { id, box: { x, y, width: w, height: h }, boxes };
}
