// The page's events for the program, each one line of tab-separated fields after the program's
// protocol (screen/backends/web/web_events.h): its tag first, by the names the program tells
// (told.tags), and a link's words by the names it gives them (told.facts.words). Pure.

const line = (fields) => fields.join("\t");

// A key: its KeyboardEvent.key and .code, whether Ctrl, Alt or Meta was held, whether it repeats.
export const key = (told, command, name, code, repeat) => line([told.tags.key, command ? "1" : "0", name, code, repeat ? "1" : "0"]);

// A pointer at a device pixel of the canvas, with the canvas's device pixels per CSS pixel in 96ths.
export const pointer = (told, kind, id, x, y, per96) => line([told.tags.pointer, kind, String(id), String(x), String(y), String(per96)]);

// An on-screen key: its own text (data.text), or the move of a point (data.point, dx, dy).
export const button = (told, data) =>
  data.text !== undefined ? line([told.tags.text, data.text]) : line([told.tags.move, data.point, data.dx, data.dy]);

// A key of the program's own that a button of the page gives (told.facts.keys): 「再生」's.
export const key_of = (told, name) => line([told.tags.text, told.facts.keys[name]]);

// A picture by its name, with the page's words for it.
export const picture = (told, name, words) => line([told.tags.picture, name].concat(words || []));

// The placement of a link's figure: its vertices ([x, y] each, the first figure's where it names
// none), then each of its words by the program's name: the aids' letters, the path, the task.
export function placement(told, vertices, words) {
  const names = told.facts.words, fields = [told.tags.link];
  for (const p of vertices) fields.push(String(p[0]), String(p[1]));
  for (const w of Object.keys(names)) fields.push(names[w] + "=" + (words[w] || ""));
  return line(fields);
}
