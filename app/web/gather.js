// The gallery's gathering rules: how the class's figures are kept apart, grouped and counted from
// what the program says of each (the figure links of a text are found by links.js, the main page's
// own rule). Pure, tested without a browser.

// The collection from the figures gathered, in their order: [{ same, facts, hash }] (same: the
// figure's key, its vertices at the end and its aids; facts: the program's). One tile for each key,
// numbered by first appearance, counting how many came, with the first one's hash; then the tiles
// by EFGH's shape in the program's order, each shape by ABCD's kind, and the diagonals' table.
export function collect(figures, shapes, kinds) {
  const tiles = [], by_key = new Map();
  for (const f of figures) {
    const had = by_key.get(f.same);
    if (had) { had.count++; continue; }
    const tile = { number: tiles.length + 1, count: 1, hash: f.hash, facts: f.facts, same: f.same };
    by_key.set(f.same, tile);
    tiles.push(tile);
  }
  const groups = shapes.map((name, shape) => {
    const of_shape = tiles.filter((t) => t.facts.shape === shape);
    const by_kind = kinds.map((kind_name, kind) => {
      const of_kind = of_shape.filter((t) => t.facts.kind === kind);
      return { name: kind_name, count: of_kind.reduce((n, t) => n + t.count, 0), tiles: of_kind };
    }).filter((k) => k.tiles.length);
    return { name, count: of_shape.reduce((n, t) => n + t.count, 0), kinds: by_kind };
  }).filter((g) => g.count);
  // Rows AC = BD or not, columns AC ⊥ BD or not; a flat EFGH or coincident vertices stay out.
  const cell = (equal, perpendicular) => {
    const in_cell = tiles.filter((t) => t.facts.table && t.facts.equal === equal && t.facts.perpendicular === perpendicular);
    return { count: in_cell.reduce((n, t) => n + t.count, 0), tiles: in_cell };
  };
  const table = [[cell(true, true), cell(true, false)], [cell(false, true), cell(false, false)]];
  const left_out = tiles.filter((t) => !t.facts.table).reduce((n, t) => n + t.count, 0);
  return { tiles, groups, table, left_out, figures: figures.length };
}
