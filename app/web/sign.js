// Where the task's sign and the notices go over the page, so that they cover no key, text row, vertex
// or letter label: in a band beside the picture where one has room, else in a corner of the picture's
// rows without text, the one farthest from the vertices. Pure, in CSS pixels; tested without a browser.

const GAP = 8;
const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
const inside = (a, b) => a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height;

// What the picture shows that nothing may cover, in CSS pixels: the text rows in use, the vertices and
// every label. picture: its rect; plane, grid: the program's [width, height] and [columns, rows];
// rows: [{ row, columns }] the rows with text and how many columns from the left they take (the whole
// row where it is not known); points: the vertices, plane pixels; labels: the program's rule (facts.labels).
export function marks_of(picture, plane, grid, rows, points, labels) {
  const kx = picture.width / plane[0], ky = picture.height / plane[1];
  const box = (x, y, w, h) => ({ x: picture.x + x * kx, y: picture.y + y * ky, width: w * kx, height: h * ky });
  const row_h = plane[1] / grid[1], col_w = plane[0] / grid[0];
  const out = rows.map((r) => box(0, r.row * row_h, Math.min(grid[0], r.columns) * col_w, row_h));
  for (const p of points) out.push(box(p[0] - 2, p[1] - 2, 4, 4));
  for (const l of labels) {
    const a = points[l.at[0]], b = points[l.at[1]];
    out.push(box((a[0] + b[0]) / 2 + l.dx, (a[1] + b[1]) / 2 + l.dy, l.side, l.side));
  }
  return { marks: out, points: points.map((p) => [picture.x + p[0] * kx, picture.y + p[1] * ky]) };
}

// The place of a box of this size, or null where none is free. room: { viewport: { width, height },
// picture, keys: [rects], marks: [rects] (marks_of), points: [[x, y]] (marks_of) }.
export function place_box(size, room) {
  const w = size.width, h = size.height, pic = room.picture, view = { x: 0, y: 0, width: room.viewport.width, height: room.viewport.height };
  const free = (b) => inside(b, view) && !room.keys.some((k) => overlaps(b, k));
  // A band: the room left of, right of, above or below the picture.
  const bands = [
    { x: 0, y: 0, width: pic.x, height: view.height }, { x: pic.x + pic.width, y: 0, width: view.width - pic.x - pic.width, height: view.height },
    { x: 0, y: 0, width: view.width, height: pic.y }, { x: 0, y: pic.y + pic.height, width: view.width, height: view.height - pic.y - pic.height },
  ];
  for (const band of bands) {
    if (band.width < w + 2 * GAP || band.height < h + 2 * GAP) continue;
    const xs = [band.x + GAP, band.x + band.width - GAP - w, band.x + (band.width - w) / 2];
    const ys = [band.y + GAP, band.y + band.height - GAP - h, band.y + (band.height - h) / 2];
    for (const y of ys) for (const x of xs) {
      const b = { x, y, width: w, height: h };
      if (free(b)) return { x, y };
    }
  }
  // Over the picture: at its left or right edge, above or below each text row, farthest from the vertices.
  const xs = [pic.x + GAP, pic.x + pic.width - GAP - w];
  const ys = [pic.y + GAP, pic.y + pic.height - GAP - h];
  for (const m of room.marks) ys.push(m.y + m.height + 2, m.y - 2 - h);
  let best = null;
  for (const y of ys) for (const x of xs) {
    const b = { x, y, width: w, height: h };
    if (!inside(b, pic) || !free(b) || room.marks.some((m) => overlaps(b, m))) continue;
    const cx = x + w / 2, cy = y + h / 2;
    const far = Math.min(...room.points.map((p) => Math.hypot(p[0] - cx, p[1] - cy)));
    if (!best || far > best.far) best = { x, y, far };
  }
  return best && { x: best.x, y: best.y };
}
