// What the page hands the program for a DOM event, as one line of tab-separated fields after the
// program's protocol (screen/backends/web/web_events.h), whose tags it is told at start, and what it
// leaves to the browser. Pure functions of the event's fields, so they are tested without a browser.
var MidpointsEvents = (function () {
  "use strict";

  // The program's table of the keys that are window actions (shortcuts_for_page in web_keys.h): a
  // line a row, "key<TAB>command<TAB>alt<TAB>action", command meaning Ctrl or Meta; 1 held, 0 not, -1 either.
  function shortcuts(text) {
    return text.split("\n").filter((line) => line).map((line) => {
      const f = line.split("\t");
      return { key: f[0], command: Number(f[1]), alt: Number(f[2]), action: f[3] };
    });
  }

  // The action of the table's first row that a key event matches, or null.
  function shortcut(e, table) {
    const held = (want, is) => want < 0 || (want === 1) === is;
    const row = table.find((r) => r.key === e.key && held(r.command, e.ctrlKey || e.metaKey) && held(r.alt, e.altKey));
    return row ? row.action : null;
  }

  // What to do with a keydown: { send, prevent, action } where action names a page action.
  // focusedButton: a page button has the focus, so Tab, Enter and Space are its. table: shortcuts().
  // A window action is no key of the program's; a held one acts once.
  function keydown(e, focusedButton, table, tags) {
    const command = e.ctrlKey || e.altKey || e.metaKey;
    const action = shortcut(e, table);
    if (action) return { send: null, prevent: true, action: e.repeat ? null : action };
    if (e.key === "Tab" && !e.ctrlKey && !e.altKey && !e.metaKey) return { send: null, prevent: false, action: null };
    if (focusedButton && !command && (e.key === "Enter" || e.key === " ")) {
      // The button acts once per press, when the key is let go.
      return { send: null, prevent: true, action: null };
    }
    // Browser shortcuts with Ctrl, Alt or Meta and the function keys stay the browser's.
    const prevent = !command && !/^F[0-9]+$/.test(e.key);
    return { send: [tags.key, command ? "1" : "0", e.key, e.code, e.repeat ? "1" : "0"].join("\t"), prevent, action: null };
  }

  // A keyup that presses the focused button: Enter or Space let go on it.
  function keyup(e, focusedButton) {
    return focusedButton && !e.ctrlKey && !e.altKey && !e.metaKey && (e.key === "Enter" || e.key === " ");
  }

  // A pointer on the canvas: its position in the canvas's device pixels, from its CSS position in
  // the canvas's box (rect) and the backing store's size, and the device pixels per CSS pixel in 96ths.
  function pointer(kind, e, rect, canvasWidth, canvasHeight, tags) {
    const kx = canvasWidth / rect.width, ky = canvasHeight / rect.height;
    const x = Math.floor((e.clientX - rect.left) * kx), y = Math.floor((e.clientY - rect.top) * ky);
    return [tags.pointer, kind, String(e.pointerId), String(x), String(y), String(Math.round(kx * 96))].join("\t");
  }

  // An on-screen key: its own text, or the move of a point.
  function button(data, tags) {
    return data.text !== undefined ? tags.text + "\t" + data.text : [tags.move, data.point, data.dx, data.dy].join("\t");
  }

  // The other events: 「再生」, and a picture by its name with the page's words for it.
  const replay = (tags) => tags.replay;
  const picture = (tags, name, words) => [tags.picture, name].concat(words || []).join("\t");

  return { shortcuts, keydown, keyup, pointer, button, replay, picture };
})();
if (typeof module !== "undefined") module.exports = MidpointsEvents;
