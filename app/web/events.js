// What the page does with a DOM event: the event it hands the program (protocol.js), and what it
// leaves to the browser. Pure functions of the event's fields, so they are tested without a browser.
import * as protocol from "./protocol.js";

// The action of the program's first shortcut (told.shortcuts) that a key event matches, or null.
export function shortcut(e, table) {
  const held = (want, is) => want < 0 || (want === 1) === is;
  const row = table.find((r) => r.key === e.key && held(r.command, e.ctrlKey || e.metaKey) && held(r.alt, e.altKey));
  return row ? row.action : null;
}

// What to do with a keydown: { send, prevent, action } where action names a page action.
// focusedButton: a page button has the focus, so Tab, Enter and Space are its.
// A window action is no key of the program's; a held one acts once.
export function keydown(e, focusedButton, told) {
  const command = e.ctrlKey || e.altKey || e.metaKey;
  const action = shortcut(e, told.shortcuts);
  if (action) return { send: null, prevent: true, action: e.repeat ? null : action };
  if (e.key === "Tab" && !e.ctrlKey && !e.altKey && !e.metaKey) return { send: null, prevent: false, action: null };
  if (focusedButton && !command && (e.key === "Enter" || e.key === " ")) {
    // The button acts once per press, when the key is let go.
    return { send: null, prevent: true, action: null };
  }
  // Browser shortcuts with Ctrl, Alt or Meta and the function keys stay the browser's.
  const prevent = !command && !/^F[0-9]+$/.test(e.key);
  return { send: protocol.key(told, command, e.key, e.code, e.repeat), prevent, action: null };
}

// A keyup that presses the focused button: Enter or Space let go on it.
export function keyup(e, focusedButton) {
  return focusedButton && !e.ctrlKey && !e.altKey && !e.metaKey && (e.key === "Enter" || e.key === " ");
}

// A pointer on the canvas: its position in the canvas's device pixels, from its CSS position in
// the canvas's box (rect) and the backing store's size, and the device pixels per CSS pixel in 96ths.
export function pointer(kind, e, rect, canvasWidth, canvasHeight, told) {
  const kx = canvasWidth / rect.width, ky = canvasHeight / rect.height;
  const x = Math.floor((e.clientX - rect.left) * kx), y = Math.floor((e.clientY - rect.top) * ky);
  return protocol.pointer(told, kind, e.pointerId, x, y, Math.round(kx * 96));
}
