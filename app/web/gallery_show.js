// Presenting: the tiles picked, in the order picked (all of them in their numbers' order where none
// is), one at a time over the whole screen at its own size, under its number. g: the gallery.
import { parse } from "./links.js";
import { collection } from "./gallery_view.js";

const el = (id) => document.getElementById(id);
const dpr = () => window.devicePixelRatio || 1;

export function show_at(g, at) {
  const s = g.showing, t = s.list[at], largest = g.told.largest;
  s.at = at;
  el("show-number").textContent = "図" + t.number + (t.count > 1 ? "　×" + t.count : "") + "（" + (at + 1) + "／" + s.list.length + "）";
  const c = el("show-picture"), box = c.getBoundingClientRect();
  const width = Math.max(16, Math.min(largest, Math.round(box.width * dpr()))), height = Math.max(10, Math.min(largest, Math.round(box.height * dpr())));
  const link = parse("#" + t.hash, g.told.facts), drawn = link.ok ? g.draw(link, width, height) : null;
  c.width = width;
  c.height = height;
  if (drawn) c.getContext("2d").putImageData(drawn.image, 0, 0);
  el("show-back").disabled = at === 0;
  el("show-next").disabled = at === s.list.length - 1;
}

export function present(g) {
  const c = collection(g);
  const list = g.picked.length ? g.picked.map((same) => c.tiles.find((t) => t.same === same)) : c.tiles;
  if (!list.length) return;
  g.showing = { list, at: 0, from: document.activeElement };
  el("show").hidden = false;
  if (el("show").requestFullscreen) el("show").requestFullscreen().catch(() => {});
  requestAnimationFrame(() => { show_at(g, 0); el("show-next").focus(); });
}

export function close_show(g) {
  if (!g.showing) return;
  const from = g.showing.from;
  g.showing = null;
  el("show").hidden = true;
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  if (from && from.focus) from.focus();
}

export const step = (g, by) => {
  const s = g.showing;
  if (s && s.at + by >= 0 && s.at + by < s.list.length) show_at(g, s.at + by);
};
