// What the program has told the page, read in this one place: at start the window's shortcuts, its
// events' tags and its plane's size; then its reports as they change (demo/told.h): its facts, the
// aids on, the readout's names, the path, the task, and the points where it waits. Every number and
// name the program owns (the plane's shape, the vertices' names, the links' range and words, the
// quoting rule, the largest picture a gallery may ask for) is read from here, never written in a
// page script.
export function make_told() {
  return {
    tags: null,       // the events' tags by name (web_events.h)
    shortcuts: [],    // the window's shortcuts: { key, command, alt, action }
    plane: null,      // [width, height] of the program's plane
    facts: null,      // { first, vertexNames, step, letters, stepped, steps, steppedRow, readoutRow, reach,
                      //   words, quoted, keys, tasks, shapes, kinds } (demo/told.h)
    largest: 0,       // the largest side of a picture the gallery's program draws
    aids: "",         // the letters of the aids on, "TMP2"
    names: null,      // { shape, kind }, both empty while the readout is off
    path: null,       // { start, text, refused, refusal }
    task: null,       // { name, said, refusal }: the task set ("" for none), what meeting it says
    points: null,     // the vertices as [x, y], where the program waits
  };
}

// The program's table of the keys that are window actions (shortcuts_for_page in web_keys.h): a line
// a row, "key<TAB>command<TAB>alt<TAB>action", command meaning Ctrl or Meta; 1 held, 0 not, -1 either.
export function shortcuts_of(text) {
  return text.split("\n").filter((line) => line).map((line) => {
    const f = line.split("\t");
    return { key: f[0], command: Number(f[1]), alt: Number(f[2]), action: f[3] };
  });
}

// What the main page's program tells at start.
export function read_start(told, shortcuts, tags, plane) {
  told.shortcuts = shortcuts_of(shortcuts);
  told.tags = tags;
  told.plane = plane;
}

// What the gallery's program tells of itself (tile_facts in main_tiles.cpp).
export function read_tiles(told, text) {
  const t = JSON.parse(text);
  told.facts = t.facts;
  told.tags = t.tags;
  told.plane = t.plane;
  told.largest = t.largest;
}

// A report taken into told, where told keeps its topic; returns what it held before.
const KEPT = new Set(["facts", "aids", "names", "path", "task"]);
export function read_report(told, topic, value) {
  if (!KEPT.has(topic)) return undefined;
  const before = told[topic];
  told[topic] = value;
  return before;
}

// The plane's width over its height: the picture's shape wherever it is shown.
export const aspect = (told) => told.plane[0] / told.plane[1];
// The vertices' names as the screen writes them (Ａ), and as a link writes them (A, their ASCII letter).
export const vertex_names = (facts) => facts.vertexNames;
// The step the stepped aid (the proof) stands at, from the aids on ("TP2" -> "2"); "" while it is off.
export function step_of(told) {
  const facts = told.facts, at = facts && facts.stepped ? told.aids.indexOf(facts.stepped) : -1;
  return at >= 0 ? told.aids[at + 1] : "";
}
export const link_names = (facts) => facts.vertexNames.map((n) => String.fromCharCode(n.charCodeAt(0) - 0xfee0));
