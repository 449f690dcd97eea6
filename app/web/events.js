// What the page hands the program for a DOM event, as one line of tab-separated fields, and what it
// leaves to the browser. Pure functions of the event's fields, so they are tested without a browser.
//   K command key code repeat      a key (command: Ctrl, Alt or Meta held)
//   T text                         an on-screen key with a text of its own (0, 9)
//   B point dx dy                  an on-screen move key
//   G ax ay bx by cx cy dx dy aids a figure link's figure, placed at once (links.js)
//   C save|copy                    the picture, to save or to copy
//   P kind id x y per96            a pointer on the canvas: down, move or up at device pixel (x, y)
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
  function keydown(e, focusedButton, table) {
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
    return { send: ["K", command ? "1" : "0", e.key, e.code, e.repeat ? "1" : "0"].join("\t"), prevent, action: null };
  }

  // A keyup that presses the focused button: Enter or Space let go on it.
  function keyup(e, focusedButton) {
    return focusedButton && !e.ctrlKey && !e.altKey && !e.metaKey && (e.key === "Enter" || e.key === " ");
  }

  // A pointer on the canvas: its position in the canvas's device pixels, from its CSS position in
  // the canvas's box (rect) and the backing store's size, and the device pixels per CSS pixel in 96ths.
  function pointer(kind, e, rect, canvasWidth, canvasHeight) {
    const kx = canvasWidth / rect.width, ky = canvasHeight / rect.height;
    const x = Math.floor((e.clientX - rect.left) * kx), y = Math.floor((e.clientY - rect.top) * ky);
    return ["P", kind, String(e.pointerId), String(x), String(y), String(Math.round(kx * 96))].join("\t");
  }

  // An on-screen key: its own text, or the move of a point.
  function button(data) {
    return data.text !== undefined ? "T\t" + data.text : ["B", data.point, data.dx, data.dy].join("\t");
  }

  // Full-width digits, as the screen texts write numbers: 「５００，３４０」.
  function fullWidth(n) {
    return String(n).replace(/[0-9-]/g, (c) => (c === "-" ? "－" : String.fromCharCode(0xFF10 + Number(c))));
  }

  // What the live region says of the vertices that moved, A to D: 「点Ｃ　５００，３４０」.
  function moved(before, now) {
    const names = ["Ａ", "Ｂ", "Ｃ", "Ｄ"], out = [];
    for (let i = 0; i < 4; i++) {
      if (before && before[i][0] === now[i][0] && before[i][1] === now[i][1]) continue;
      out.push("点" + names[i] + "　" + fullWidth(now[i][0]) + "，" + fullWidth(now[i][1]));
    }
    return out;
  }

  // The saved picture's name: 中点四角形-YYYYMMDD-HHMMSS.png, in local time.
  function pictureName(d) {
    const p = (n) => String(n).padStart(2, "0");
    return "中点四角形-" + d.getFullYear() + p(d.getMonth() + 1) + p(d.getDate()) + "-" + p(d.getHours()) + p(d.getMinutes()) +
           p(d.getSeconds()) + ".png";
  }

  return { shortcuts, keydown, keyup, pointer, button, moved, fullWidth, pictureName };
})();
if (typeof module !== "undefined") module.exports = MidpointsEvents;
