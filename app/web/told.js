// What the program has told the page, held in one place that the page's rooms read: its facts and its
// events' tags (at start), and what it reports as it runs (demo/report.h): the aids on, the readout's
// names, the path, and the vertices where it waits.
var MidpointsTold = function () {
  "use strict";
  return {
    tags: null,       // the events' tags by name (web_events.h)
    shortcuts: [],    // the window's shortcuts (events.js shortcuts)
    facts: null,      // { first, step, letters, stepped, steps, steppedRow, readoutRow, reach, tasks }
    aids: "",         // the letters of the aids on, "TMP2"
    names: null,      // { shape, kind }, both empty while the readout is off
    path: null,       // { start, text, refused }
    task: null,       // { name, said, refusal }: the task set ("" for none), what meeting it says
    vertices: null,   // four [x, y]
  };
};
