// Figure links: the figure and the aids after the address's #, as #A=<x>,<y>&B=...&C=...&D=...&aids=<letters>,
// the task set, &task=<name>, and the way the figure was reached, &path=<steps>: then the vertices are
// where the path starts. The items are named by the program: each vertex by its letter in ASCII, the
// rest as its link words (told.facts.words). The path's grammar and the tasks' names are the
// program's (figure/path.h, demo/tasks.h): the page only carries them, and the program refuses what
// it cannot read. Reading one gives the event that places its figure as the keys from the first
// figure would; writing one follows the figure shown. The program's facts (demo/told.h) say its first
// figure, its step, its aids' letters, the letter whose aid goes by steps with their count, and the
// largest coordinate a link holds. That letter is written with its step ("P2"), every other alone.
// Pure functions, tested without a browser.
import { full_width } from "./text.js";
import { link_names, vertex_names } from "./told.js";
import * as protocol from "./protocol.js";

// Every item a figure link may hold.
export const items = (facts) => link_names(facts).concat(Object.values(facts.words));
// The link's words as a pupil reads them: what each holds, never the grammar's name.
const SAID = { aids: "補助の文字", path: "図のたどり方", task: "課題の名前" };
// What a page says of an address it cannot read, and of a path that cannot be read, by the page or by the program.
export const UNREAD = "アドレスの # のあとを読めません。";
export const unread_path = () => "アドレスの" + SAID.path + "を読めません。";

// The one rule of both pages for a link's fragment. A message puts sentence punctuation after a
// link (。、）」 and their ASCII kin, written or percent-encoded as a browser sends them): it is left
// out. A mail filter encodes the link's own #, = and & once (%23, %3D, %26): parse() decodes once.
// A link broken across lines is one fragment again: the line breaks inside it are left out.
// The marks a message puts after a link, as written and as a browser or a mail program encodes them.
const TRAILING = [".", ",", ";", ":", "!", "?", ")", "]", "}", "'", '"', "。", "、", "．", "，", "）", "」", "』", "】", "〕",
  "%E3%80%82", "%E3%80%81", "%EF%BC%8E", "%EF%BC%8C", "%EF%BC%89", "%E3%80%8D", "%E3%80%8F", "%E3%80%91", "%E3%80%95",
  "%2C", "%2E", "%29", "%3A", "%3B", "%21", "%3F", "%5D", "%7D", "%22", "%27"];
// Taken off from the end one by one, each look at the text's last few characters: however long the
// text, or however many marks it ends in, the work grows with it only once (a regular expression
// anchored at the end tried every place of a paste again).
function without_trailing(f) {
  let end = f.length;
  for (let cut = true; cut;) {
    cut = false;
    for (const t of TRAILING) {
      if (end >= t.length && f.slice(end - t.length, end).toUpperCase() === t) {
        end -= t.length;
        cut = true;
        break;
      }
    }
  }
  return f.slice(0, end);
}
export const fragment_of = (text) => without_trailing(String(text).replace(/^(?:#|%23)/i, "").replace(/\r\n|\r|\n/g, ""));

// Whether a fragment (after #) carries one of the link's items (known: items(facts)), as written or
// percent-encoded once.
export function is_figure_fragment(fragment, known) {
  let text = fragment;
  try { text = decodeURIComponent(fragment); } catch (e) { /* read as written */ }
  return text.split("&").some((part) => known.includes(part.split("=")[0]) && part.includes("="));
}

// The figure links of any text, in the order found: [{ line, fragment }], line counted from 1. A link
// starts at its # (or %23, encoded by a mail filter) and ends where the text leaves printable ASCII (a
// space, a tab, a quote, Japanese glued to it), less the punctuation after it. One that a line break
// cuts where it cannot end (after &, = or a comma, or before a line that begins with &) goes on in
// the next line, which is then the link's alone. What comes before its # is never looked at, so a
// name glued to it is left out. Each line is read once, however the text is made.
export function figure_links(text, facts) {
  const out = [], known = items(facts);
  const lines = String(text).split(/\r\n|\r|\n/);
  for (let i = 0; i < lines.length; i++) {
    let joined = i;
    for (const m of lines[i].matchAll(/(?:#|%23)([\x21-\x7e]*)/gi)) {
      let raw = m[1].split(/["'<>`]/)[0];
      const to_end = m.index + m[0].length === lines[i].length && raw === m[1];
      const parts = [raw];
      while (to_end && joined + 1 < lines.length && (/[&=,%]$/.test(parts[parts.length - 1]) || /^&/.test(lines[joined + 1])) &&
             /^[\x21-\x7e]+$/.test(lines[joined + 1])) {
        parts.push(lines[++joined]);
      }
      raw = parts.join("");
      const fragment = fragment_of(raw);
      if (is_figure_fragment(fragment, known)) out.push({ line: i + 1, fragment });
    }
    i = joined;
  }
  return out;
}
const bad = (error) => ({ ok: false, error });
// A text from an address, as a notice quotes it: to the program's count of characters, a control
// character or a line or paragraph separator shown as "?", and a format character (Unicode's Cf: bidi
// controls, zero-width marks) as its code, [U+202E], so that it cannot reorder or hide what is said.
const shown_as = (c) => (/[\p{Cc}\u2028\u2029]/u.test(c) ? "?"
  : /\p{Cf}/u.test(c) ? "[U+" + c.codePointAt(0).toString(16).toUpperCase().padStart(4, "0") + "]" : c);
export function quoted(text, facts) {
  const chars = Array.from(text);
  return chars.slice(0, facts.quoted).map(shown_as).join("") + (chars.length > facts.quoted ? "…" : "");
}

// The aids' letters as their parts ("TP2" -> ["T", "P2"]); null where a letter is not the program's,
// the stepped letter has no step in range, or a digit follows any other.
function aid_parts(text, facts) {
  const out = [];
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (!facts.letters.includes(c) || !/[A-Z]/.test(c)) return null;
    if (c !== facts.stepped) { out.push(c); continue; }
    const n = Number(text[i + 1]);
    if (!/[1-9]/.test(text[i + 1] || "") || n > facts.steps) return null;
    out.push(c + text[++i]);
  }
  return out;
}
// The parts in the program's order of letters, joined.
const in_order = (parts, facts) => [...facts.letters].map((l) => parts.find((p) => p[0] === l) || "").join("");

// { ok, vertices (four [x, y], or null for the first figure), aids } or { ok: false, error }: what is
// wrong, in Japanese. A bad address applies nothing.
// The address is percent-decoded once, as sharing tools encode its commas and equals signs; empty
// parts (a trailing &) are nothing.
export function parse(hash, facts) {
  let text = fragment_of(hash);
  try { text = decodeURIComponent(text); } catch (e) { return bad(UNREAD); }
  const parts = text.split("&").filter((p) => p !== "");
  if (!parts.length) return { ok: true, vertices: null, aids: "" };
  const names = link_names(facts), shown = vertex_names(facts), words = facts.words;
  const vertices = names.map(() => null);
  let aids = null, path = null, task = null;
  for (const part of parts) {
    const eq = part.indexOf("=");
    const key = eq < 0 ? part : part.slice(0, eq), value = eq < 0 ? null : part.slice(eq + 1);
    const v = names.indexOf(key);
    if (v >= 0) {
      if (vertices[v]) return bad("アドレスに点" + shown[v] + "が二度書かれています。");
      const xy = value === null ? [] : value.split(",");
      if (xy.length !== 2 || !xy.every((c) => /^-?(0|[1-9][0-9]*)$/.test(c)))
        return bad("アドレスの点" + shown[v] + "の座標が整数ではありません。");
      // Too large is decided on the digits, before any of them is a floating-point number.
      const digits = (c) => c.replace("-", "");
      if (xy.some((c) => digits(c).length > String(facts.reach).length || Number(digits(c)) > facts.reach))
        return bad("アドレスの点" + shown[v] + "の座標が大きすぎます。");
      const n = xy.map(Number);
      if (n.some((c) => c % facts.step !== 0)) return bad("アドレスの点" + shown[v] + "の座標が" + full_width(facts.step) + "の倍数ではありません。");
      vertices[v] = n;
    } else if (key === words.aids) {
      if (aids !== null) return bad("アドレスに" + SAID.aids + "が二度書かれています。");
      const given = value === null ? null : aid_parts(value, facts);
      if (!given) return bad("アドレスの" + SAID.aids + "に知らない文字があります。");
      if (new Set(given.map((p) => p[0])).size !== given.length) return bad("アドレスの" + SAID.aids + "に同じ文字が二度あります。");
      aids = given.join("");
    } else if (key === words.task) {
      if (task !== null) return bad("アドレスに" + SAID.task + "が二度書かれています。");
      if (!value || /[\u0000-\u001f\u007f\t]/.test(value)) return bad("アドレスの" + SAID.task + "を読めません。");
      task = value;
    } else if (key === words.path) {
      if (path !== null) return bad("アドレスに" + SAID.path + "が二度書かれています。");
      // The program reads it; the page only keeps the event's fields apart.
      if (value === null || /[\u0000-\u001f\u007f]/.test(value)) return bad(unread_path());
      path = value;
    } else {
      return bad("アドレスに知らない項目「" + quoted(key, facts) + "」があります。");
    }
  }
  const given = vertices.filter((v) => v).length;
  if (given && given < vertices.length) return bad("アドレスに点" + shown.filter((n, i) => !vertices[i]).join("、") + "がありません。");
  const link = { ok: true, vertices: given ? vertices : null, aids: aids || "" };
  if (path) link.path = path;
  if (task) link.task = task;
  return link;
}

// The page's event that places the link's figure at once, as its keys from the first figure would
// (the vertices, the aids' letters in the program's order, the path, the task).
export function placement(link, told) {
  const facts = told.facts;
  const aids = in_order(aid_parts(link.aids, facts) || [], facts);
  return protocol.placement(told, link.vertices || facts.first, { aids, path: link.path || "", task: link.task || "" });
}

// What a link carries for the figure shown and the aids on ("TS"): { hash, left }. The hash is the
// address's part after #: empty for the first figure with no aid, "aids=" only with a letter. With a
// path ({ start, text }, the program's) whose start a link can hold, the vertices are its start and
// the path follows, which opens the figure shown wherever it stands. Without one, the figure shown
// stands alone if a link can hold it (left: "steps" where a path was left out); if not, the link
// carries nothing (left: "figure"), for what it opened would not be the figure shown. The task set
// (its name, "" for none) stands after the aids.
export function link(shown, aids, facts, path, task) {
  const words = facts.words, names = link_names(facts);
  const within = (v) => Math.abs(v[0]) <= facts.reach && Math.abs(v[1]) <= facts.reach;
  const has_path = !!(path && path.text), with_path = has_path && path.start.every(within);
  if (!with_path && !shown.every(within)) return { hash: task ? "#" + words.task + "=" + task : "", left: "figure" };
  const vertices = with_path ? path.start : shown;
  const on = in_order(aid_parts(aids, facts) || [], facts);
  const first = vertices.every((v, i) => v[0] === facts.first[i][0] && v[1] === facts.first[i][1]);
  const parts = first ? [] : vertices.map((v, i) => names[i] + "=" + v[0] + "," + v[1]);
  if (on) parts.push(words.aids + "=" + on);
  if (task) parts.push(words.task + "=" + task);
  if (with_path) parts.push(words.path + "=" + path.text);
  return { hash: parts.length ? "#" + parts.join("&") : "", left: has_path && !with_path ? "steps" : null };
}
export const hash = (shown, aids, facts, path, task) => link(shown, aids, facts, path, task).hash;
// A task's own link, from the first figure: the part after # ("" for none).
export const task_hash = (name, facts) => (name ? facts.words.task + "=" + name : "");

// Who can open an address: "local" where pupils' tablets cannot (a file, this machine by name or
// loopback), "private" inside a private network only (10/8, 172.16/12, 192.168/16), else "open".
export function opened_by(href) {
  let u;
  try { u = new URL(href); } catch (e) { return "local"; }
  if (u.protocol === "file:") return "local";
  const host = u.hostname.replace(/^\[|\]$/g, "").toLowerCase();
  if (host === "localhost" || host.endsWith(".localhost") || host === "::1" || /^127\./.test(host)) return "local";
  const ip = host.split(".").map(Number);
  const v4 = ip.length === 4 && /^[0-9.]+$/.test(host);
  if (v4 && (ip[0] === 10 || (ip[0] === 172 && ip[1] >= 16 && ip[1] <= 31) || (ip[0] === 192 && ip[1] === 168))) return "private";
  return "open";
}

// What a page says of a task the program does not know.
export const unknown_task = (name, facts) => "アドレスの課題「" + quoted(name, facts) + "」は知らない課題です。";
