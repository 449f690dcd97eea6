// Where the sign and the notices go: in a band with room, else over the picture away from every text
// row, vertex, label and key, the corner farthest from the vertices; nowhere where nothing is free.
import test from "node:test";
import assert from "node:assert";
import { marks_of, place_box } from "../../app/web/sign.js";
import told from "./told.js";

const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
const facts = told.facts, plane = told.plane;
// The rows in use at the first screen with a task: the two rows of keys, the midpoints' row, the goal.
const rows = [0, 1, 21, 22].map((row) => ({ row, columns: facts.grid[0] }));
// A vertex under each corner of the plane: a rectangle, whose EFGH is a rhombus.
const corners = [[10, 10], [10, 390], [630, 390], [630, 10]];

test("the marks: each text row across, each vertex, each label where the program's rule puts it", () => {
  const picture = { x: 0, y: 0, width: 640, height: 400 };
  const m = marks_of(picture, plane, facts.grid, rows, corners, facts.labels);
  // Rows of 16 pixels; A's label 16 left and 8 up of it; E's at the midpoint of A and B, (10, 200), the same.
  assert.deepStrictEqual(m.marks[0], { x: 0, y: 0, width: 640, height: 16 });
  assert.deepStrictEqual(m.marks[3], { x: 0, y: 352, width: 640, height: 16 });
  assert.deepStrictEqual(m.marks[4], { x: 8, y: 8, width: 4, height: 4 });
  assert.deepStrictEqual(m.marks[8], { x: -6, y: 2, width: 16, height: 16 });
  assert.deepStrictEqual(m.marks[12], { x: -6, y: 192, width: 16, height: 16 });
});

test("the sign's place at the screens pupils hold, with a vertex under each corner", () => {
  const cases = [
    // name, viewport, picture, keys, where it must go
    ["a projector 1920x1080: no band has room", { width: 1920, height: 1080 }, { x: 96, y: 0, width: 1728, height: 1080 },
     [{ x: 1850, y: 4, width: 48, height: 48 }], "picture"],
    ["a tablet upright 768x1024: the band below", { width: 768, height: 1024 }, { x: 0, y: 0, width: 768, height: 480 },
     [{ x: 4, y: 500, width: 380, height: 100 }], "band"],
    ["a window 480x320", { width: 480, height: 320 }, { x: 0, y: 10, width: 480, height: 300 }, [], "picture"],
  ];
  const size = { width: 316, height: 38 };
  for (const [name, viewport, picture, keys, where] of cases) {
    const m = marks_of(picture, plane, facts.grid, rows, corners, facts.labels);
    const at = place_box(size, { viewport, picture, keys, marks: m.marks, points: m.points });
    assert.ok(at, name);
    const box = { x: at.x, y: at.y, width: size.width, height: size.height };
    for (const mark of m.marks.concat(keys)) assert.ok(!overlaps(box, mark), `${name}: covers ${JSON.stringify(mark)}`);
    assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width && box.y + box.height <= viewport.height, name);
    assert.strictEqual(overlaps(box, picture) ? "picture" : "band", where, name);
  }
});

test("over the picture, the free corner farthest from the vertices; none where every place is taken", () => {
  const picture = { x: 0, y: 0, width: 640, height: 400 }, viewport = { width: 640, height: 400 };
  // Three vertices at the left, one low at the right: the top right is farthest.
  const points = [[10, 40], [10, 300], [100, 330], [600, 330]];
  const m = marks_of(picture, plane, facts.grid, rows, points, facts.labels);
  const at = place_box({ width: 150, height: 30 }, { viewport, picture, keys: [], marks: m.marks, points: m.points });
  assert.ok(at.x > 320 && at.y < 200, JSON.stringify(at));
  // Every row in use: nothing over the picture is free, and no band.
  const all = Array.from({ length: facts.grid[1] }, (_, row) => ({ row, columns: facts.grid[0] }));
  const full = marks_of(picture, plane, facts.grid, all, points, facts.labels);
  assert.strictEqual(place_box({ width: 150, height: 30 }, { viewport, picture, keys: [], marks: full.marks, points: full.points }), null);
});

test("where the sign's words would cover a mark, its star alone still finds a place", () => {
  // A small window: rows 0, 1, 21 and 22 in use, and a vertex at each corner and the middle of each
  // side, so that no free place over the picture is as wide as the words.
  const picture = { x: 0, y: 0, width: 320, height: 200 }, viewport = { width: 320, height: 200 };
  const points = [[10, 10], [10, 390], [630, 390], [630, 10]];
  const m = marks_of(picture, plane, facts.grid, rows, points, facts.labels);
  const room = { viewport, picture, keys: [], marks: m.marks, points: m.points };
  assert.strictEqual(place_box({ width: 316, height: 38 }, room), null, "the words find no place");
  const star = place_box({ width: 30, height: 30 }, room);
  assert.ok(star, "the star does");
  for (const mark of m.marks) assert.ok(!overlaps({ x: star.x, y: star.y, width: 30, height: 30 }, mark), JSON.stringify(mark));
});
