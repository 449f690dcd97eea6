// The page's layout: for the screens pupils hold, the picture's width against the largest 16:10
// picture of the whole viewport, the buttons' sizes, and that no button covers the picture.
import test from "node:test";
import assert from "node:assert";
import { layout, choices, flow, band, TRAYS } from "../../app/web/layout.js";
import told from "./told.js";

// The plane's shape and its vertices' keys, as the program tells them.
const SHAPE = { aspect: told.plane[0] / told.plane[1], groups: told.facts.vertexNames.length };

// Width of the largest 16:10 picture in w x h, worked by hand: min(w, 1.6 h).
const largest = (w, h) => Math.min(w, 1.6 * h);
const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
const buttons = (l) => l.boxes.flatMap((b) => (b.id ? [b] : [b.up, b.left, b.down, b.right]));

// The floors: the picture's share of the largest 16:10 picture of the viewport.
const devices = [
  { name: "Chromebook 1366x768, touch", w: 1366, h: 768, keys: true, least: 0.95 },
  { name: "iPad landscape 1024x768", w: 1024, h: 768, keys: true, least: 0.95 },
  { name: "iPad portrait 768x1024", w: 768, h: 1024, keys: true, least: 0.95 },
  { name: "iPad Air landscape 1180x820", w: 1180, h: 820, keys: true, least: 0.95 },
  { name: "iPad Pro landscape 1366x1024", w: 1366, h: 1024, keys: true, least: 0.95 },
  { name: "iPad Pro portrait 1024x1366", w: 1024, h: 1366, keys: true, least: 0.95 },
  { name: "phone landscape 844x390", w: 844, h: 390, keys: true, least: 0.85 },
  { name: "phone landscape 915x412", w: 915, h: 412, keys: true, least: 0.85 },
  { name: "phone landscape 932x430", w: 932, h: 430, keys: true, least: 0.85 },
  { name: "phone portrait 390x844", w: 390, h: 844, keys: true, least: 0.75 },
  // Page zoom is a smaller viewport: the Chromebook at 125, 150 and 200 %.
  { name: "Chromebook at 125 % 1093x614, touch", w: 1093, h: 614, keys: true, least: 0.95 },
  { name: "Chromebook at 150 % 911x512, touch", w: 911, h: 512, keys: true, least: 0.6 },
  { name: "Chromebook at 200 % 683x384, touch", w: 683, h: 384, keys: true, least: 0.6 },
  { name: "desktop 1920x1080, keys hidden", w: 1920, h: 1080, keys: false, least: 1 },
  { name: "projector 1024x768, keys hidden", w: 1024, h: 768, keys: false, least: 1 },
  { name: "window 480x320, keys hidden", w: 480, h: 320, keys: false, least: 0.75 },
  { name: "window 640x360, keys shown", w: 640, h: 360, keys: true, least: 0.6 },
];

// The room each of the page's own buttons asks for its label, as the page measures it at 15 px
// (a full-width character is 15 px; a tenth more and the borders).
const LABELS = { quit: "終了（０）", restart: "初期画面（９）", "tray-aids": "授業の補助", "tray-share": "共有", "aid-T": "対角線",
                 "aid-S": "長さと面積", "aid-L": "明るい画面", "aid-M": "しるし", "aid-P": "証明（２／３）", record: "跡を残す",
                 "record-clear": "跡を消す", replay: "再生", copy: "リンクをコピー", qr: "ＱＲコード", save: "画像を保存", card: "カード",
                 "pad-toggle": "ボタン", fullscreen: "全画面", assign: "課題", gallery: "みんなの図", added: "新しい道具" };
const ROOM = Object.fromEntries(Object.entries(LABELS).map(([id, text]) => [id, Math.ceil([...text].length * 15 * 1.1) + 4]));
const share = (l, w, h) => l.picture.width / largest(w, h);

// Everything a layout must hold, whatever the viewport: buttons at least 44 px, inside the viewport,
// apart and off the picture; each open tray inside the canvas, so over no key, its tools apart.
function holds(l, w, h, keys, label) {
  const all = buttons(l);
  // 16 move keys, 終了, 初期画面, the two trays, the toggle and 全画面; without the keys the last four.
  assert.strictEqual(all.length, keys ? 22 : 4);
  for (const b of all) if (label && b.id) assert.ok(b.width >= label[b.id], `${b.id} holds its label`);
  for (const b of all) {
    assert.ok(b.width >= 44 && b.height >= 44, `button ${JSON.stringify(b)}`);
    assert.ok(!overlaps(b, l.picture), `button ${JSON.stringify(b)} over the picture`);
    assert.ok(b.x >= 0 && b.y >= 0 && b.x + b.width <= w && b.y + b.height <= h, "inside the viewport");
  }
  for (let i = 0; i < all.length; i++)
    for (let j = i + 1; j < all.length; j++) assert.ok(!overlaps(all[i], all[j]), "buttons apart");
  const c = l.canvas;
  assert.ok(c.x <= l.picture.x + 0.01 && c.y <= l.picture.y + 0.01 && c.x + c.width >= l.picture.x + l.picture.width - 0.01);
  for (const t of l.trays) {
    const inside = (b) => b.x >= c.x && b.y >= c.y && b.x + b.width <= c.x + c.width && b.y + b.height <= c.y + c.height;
    assert.ok(inside(t.box), `${w}x${h}: tray ${t.id} ${JSON.stringify(t.box)} inside the canvas ${JSON.stringify(c)}`);
    for (const b of t.boxes) {
      assert.ok(inside(b) && b.width >= 44 && b.height >= 44, `${w}x${h}: ${b.id} in its tray`);
      if (label) assert.ok(b.width >= label[b.id], `${b.id} holds its label`);
      for (const k of all) assert.ok(!overlaps(b, k), `${w}x${h}: ${b.id} over a key`);
    }
    for (let i = 0; i < t.boxes.length; i++)
      for (let j = i + 1; j < t.boxes.length; j++) assert.ok(!overlaps(t.boxes[i], t.boxes[j]), "tools apart");
  }
}

const table = [];
for (const d of devices) for (const [how, label] of [["", undefined], [", labels measured", ROOM]]) {
  test(d.name + how, () => {
    const l = layout(SHAPE, d.w, d.h, d.keys, label);
    if (label) table.push(`${d.name}: ${(100 * share(l, d.w, d.h)).toFixed(1)} % (floor ${100 * d.least} %), buttons ${l.button} px`);
    assert.ok(share(l, d.w, d.h) >= d.least - 0.0005, `picture ${l.picture.width} of ${largest(d.w, d.h)}`);
    holds(l, d.w, d.h, d.keys, label);
  });
}
test.after(() => console.log("The picture's share of the largest 16:10 picture:\n  " + table.join("\n  ")));

test("every window down to 480x320 keeps 75 % with the keys hidden, down to 640x360 60 % with them shown", () => {
  for (let w = 480; w <= 2000; w += 13) {
    for (let h = 320; h <= 1400; h += 11) {
      for (const keys of [false, true]) {
        if (keys && (w < 640 || h < 360)) continue;
        const l = layout(SHAPE, w, h, keys, ROOM);
        assert.ok(share(l, w, h) >= (keys ? 0.6 : 0.75) - 0.0005, `${w}x${h} keys ${keys}: ${share(l, w, h)}`);
        holds(l, w, h, keys, ROOM);
      }
    }
  }
});

test("a tool added to a tray lowers no share and still fits its tray", () => {
  const more = Object.fromEntries(Object.entries(TRAYS).map(([id, tools]) => [id, tools.concat("added")]));
  for (const d of devices) {
    const now = layout(SHAPE, d.w, d.h, d.keys, ROOM), after = layout(SHAPE, d.w, d.h, d.keys, ROOM, more);
    assert.strictEqual(after.picture.width, now.picture.width, d.name);
    holds(after, d.w, d.h, d.keys, ROOM);
    for (const t of after.trays) assert.ok(t.boxes.some((b) => b.id === "added"), `${d.name}: in ${t.id}`);
  }
});

test("an open tray lies at the canvas's edge on its button's side, alongside the button", () => {
  for (const d of devices) {
    const l = layout(SHAPE, d.w, d.h, d.keys, ROOM), c = l.canvas;
    for (const t of l.trays) {
      const b = l.boxes.find((x) => x.id === t.id), box = t.box;
      const side = b.x >= c.x + c.width ? "right" : b.x + b.width <= c.x ? "left" : b.y >= c.y + c.height ? "bottom" : "top";
      const edge = { right: c.x + c.width - (box.x + box.width), left: box.x - c.x,
                     bottom: c.y + c.height - (box.y + box.height), top: box.y - c.y }[side];
      assert.strictEqual(edge, 4, `${d.name}: ${t.id} at the ${side} edge`);
      const along = side === "right" || side === "left" ? [box.y, box.height, b.y, b.height] : [box.x, box.width, b.x, b.width];
      assert.ok(along[0] < along[2] + along[3] && along[2] < along[0] + along[1], `${d.name}: ${t.id} alongside its button`);
    }
  }
});

test("each command block is as narrow as its rows allow, as trying every width finds", () => {
  // The buttons' widths, each its label's room and at least the side; every width from the widest on,
  // the first whose greedy rows number at most the count.
  const placed = (widths, width) => {
    let x = 0, y = 0, n = 1;
    const at = widths.map((w) => {
      if (x > 0 && x + w > width) { x = 0; y++; n++; }
      const here = [x, y];
      x += w + 2;
      return here;
    });
    return { at, rows: n };
  };
  for (const label of [undefined, 60, ROOM]) {
    for (const keys of [true, false]) {
      for (let b = 44; b <= 64; b += 2) {
        for (const choice of choices(SHAPE, b, keys, label)) {
          const commands = choice.items[choice.items.length - 1], side = commands.side;
          const widths = commands.cells.map((c) => c.width);
          let narrowest = Math.max(...widths);
          while (placed(widths, narrowest).rows > choice.rows) narrowest++;
          const want = placed(widths, narrowest).at.map(([x, row]) => [x, row * (side + 2)]);
          assert.deepStrictEqual(commands.cells.map((c) => [c.x, c.y]), want, `b ${b} keys ${keys} rows ${choice.rows}`);
          assert.ok(widths.every((w) => w >= side), "every button at least its side");
        }
      }
    }
  }
});

test("a vertex's keys keep the shape of the keyboard's: up on top, left, down and right below", () => {
  for (const [w, h] of [[1366, 768], [768, 1024], [844, 390]]) {
    for (const g of layout(SHAPE, w, h, true).boxes.filter((b) => b.up)) {
      assert.ok(g.up.y < g.down.y && g.up.x === g.down.x, "up above down");
      assert.ok(g.left.y === g.down.y && g.right.y === g.down.y && g.left.x < g.down.x && g.down.x < g.right.x);
    }
  }
});

test("where there is room the buttons are larger", () => {
  assert.strictEqual(layout(SHAPE, 1366, 768, true).button, 44);  // no room to spare beside 1229 x 768
  assert.ok(layout(SHAPE, 768, 1024, true).button > 44);
});

test("a band beside the picture is the thinnest that holds its blocks, as trying every thickness finds", () => {
  // Every thickness 2 apart from the widest block, the first whose flow fits the band's length.
  const every = (items, length) => {
    for (let t = Math.max(...items.map((i) => i.width)); t <= length; t += 2) {
      const f = flow(items, t);
      if (f && f.height <= length) return { thickness: f.width, along: t };
    }
    return null;
  };
  for (let b = 44; b <= 64; b += 2) {
    for (const keys of [true, false]) {
      for (const choice of choices(SHAPE, b, keys, ROOM)) {
        const items = choice.items, rows = choice.rows;
        for (const part of [items, items.slice(0, 2), items.slice(2)].filter((p) => p.length)) {
          for (let length = 40; length <= 1600; length += 3) {
            assert.deepStrictEqual(band(part, length, true), every(part, length), `b ${b} keys ${keys} rows ${rows} length ${length}`);
          }
        }
      }
    }
  }
});

test("the page's own buttons are at least as wide as their widest label asks", () => {
  for (const [w, h, keys] of [[1024, 768, false], [800, 600, false], [1366, 768, true], [390, 844, true]]) {
    for (const label of [0, 120, 150]) {
      const l = layout(SHAPE, w, h, keys, label);
      for (const b of l.boxes.filter((b) => b.id)) assert.ok(b.width >= label, `${w}x${h} ${label}: ${JSON.stringify(b)}`);
      for (const b of buttons(l)) assert.ok(!overlaps(b, l.picture), `${w}x${h} ${label}: over the picture`);
    }
  }
});
