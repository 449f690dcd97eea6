// The page's layout: for the screens pupils hold, the picture's width against the largest 16:10
// picture of the whole viewport, the buttons' sizes, and that no button covers the picture.
const test = require("node:test");
const assert = require("node:assert");
const { layout, blocks, flow, band } = require("../../app/web/layout.js");

// Width of the largest 16:10 picture in w x h, worked by hand: min(w, 1.6 h).
const largest = (w, h) => Math.min(w, 1.6 * h);
const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
const buttons = (l) => l.boxes.flatMap((b) => (b.id ? [b] : [b.up, b.left, b.down, b.right]));

const devices = [
  { name: "Chromebook 1366x768, touch", w: 1366, h: 768, keys: true, least: 0.9 },
  { name: "iPad landscape 1024x768", w: 1024, h: 768, keys: true, least: 0.9 },
  { name: "iPad portrait 768x1024", w: 768, h: 1024, keys: true, least: 0.9 },
  { name: "iPad Pro landscape 1366x1024", w: 1366, h: 1024, keys: true, least: 0.9 },
  { name: "iPad Pro portrait 1024x1366", w: 1024, h: 1366, keys: true, least: 0.9 },
  { name: "phone landscape 844x390", w: 844, h: 390, keys: true, least: 0.75 },
  { name: "phone portrait 390x844", w: 390, h: 844, keys: true, least: 0.75 },
  { name: "desktop 1920x1080, keys hidden", w: 1920, h: 1080, keys: false, least: 1 },
  { name: "projector 1024x768, keys hidden", w: 1024, h: 768, keys: false, least: 1 },
];

// The room each of the page's own buttons asks for its label, as the page measures it at 15 px
// (a full-width character is 15 px; a tenth more and the borders).
const LABELS = { quit: "終了（０）", restart: "初期画面（９）", "aid-T": "対角線", "aid-S": "長さと面積", "aid-L": "明るい画面",
                 "aid-M": "しるし", "aid-P": "証明（２／３）", record: "跡を残す", "record-clear": "跡を消す", replay: "再生", copy: "リンクをコピー",
                 qr: "ＱＲコード", save: "画像を保存", card: "カード", "pad-toggle": "ボタン", fullscreen: "全画面" };
const ROOM = Object.fromEntries(Object.entries(LABELS).map(([id, text]) => [id, Math.ceil([...text].length * 15 * 1.1) + 4]));

for (const d of devices) for (const [how, label] of [["", undefined], [", labels measured", ROOM]]) {
  test(d.name + how, () => {
    const l = layout(d.w, d.h, d.keys, label);
    assert.ok(l.picture.width >= d.least * largest(d.w, d.h) - 0.5,
              `picture ${l.picture.width} of ${largest(d.w, d.h)}`);
    const all = buttons(l);
    // 16 move keys, 終了, 初期画面, the five aids, the record's two, 再生, the link, the QR code, the
    // picture, the card, the toggle and 全画面; without the keys the last fourteen.
    assert.strictEqual(all.length, d.keys ? 32 : 14);
    for (const b of all) if (label && b.id) assert.ok(b.width >= label[b.id], `${b.id} holds its label`);
    for (const b of all) {
      assert.ok(b.width >= 44 && b.height >= 44, `button ${JSON.stringify(b)}`);
      assert.ok(!overlaps(b, l.picture), `button ${JSON.stringify(b)} over the picture`);
      assert.ok(b.x >= 0 && b.y >= 0 && b.x + b.width <= d.w && b.y + b.height <= d.h, "inside the viewport");
    }
    for (let i = 0; i < all.length; i++)
      for (let j = i + 1; j < all.length; j++) assert.ok(!overlaps(all[i], all[j]), "buttons apart");
    // The canvas holds the picture and lies inside the viewport.
    const c = l.canvas;
    assert.ok(c.x <= l.picture.x && c.y <= l.picture.y && c.x + c.width >= l.picture.x + l.picture.width - 0.01);
  });
}

test("a vertex's keys keep the shape of the keyboard's: up on top, left, down and right below", () => {
  for (const [w, h] of [[1366, 768], [768, 1024], [844, 390]]) {
    for (const g of layout(w, h, true).boxes.filter((b) => b.up)) {
      assert.ok(g.up.y < g.down.y && g.up.x === g.down.x, "up above down");
      assert.ok(g.left.y === g.down.y && g.right.y === g.down.y && g.left.x < g.down.x && g.down.x < g.right.x);
    }
  }
});

test("where there is room the buttons are larger", () => {
  assert.strictEqual(layout(1366, 768, true).button, 44);  // no room to spare beside 1229 x 768
  assert.ok(layout(768, 1024, true).button > 44);
});

test("a band beside the picture is the thinnest that holds its blocks, as trying every thickness finds", () => {
  // Every thickness 2 apart from the widest block, the first whose flow fits the band's length.
  const every = (items, length) => {
    for (let t = Math.max(...items.map((i) => i.width)); t <= length; t += 2) {
      const f = flow(items, t);
      if (f && f.height <= length) return { thickness: f.width, flow: f, along: t };
    }
    return null;
  };
  for (let b = 44; b <= 64; b += 2) {
    for (const keys of [true, false]) {
      for (const rows of [1, 2, 3, 4, 8]) {
        const items = blocks(b, keys, rows);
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
      const l = layout(w, h, keys, label);
      for (const b of l.boxes.filter((b) => b.id)) assert.ok(b.width >= label, `${w}x${h} ${label}: ${JSON.stringify(b)}`);
      for (const b of buttons(l)) assert.ok(!overlaps(b, l.picture), `${w}x${h} ${label}: over the picture`);
    }
  }
});
