// The trays: the page's tools in named groups, each behind one button (tools.js). A tray opens with a
// press of its button and closes with a second, with Esc, or with a press anywhere outside it; that
// press does nothing else, nor does the click the browser adds after it, but for a press on an
// on-screen key, which closes the tray and counts as the key. A tray stays open while its tools are
// used (a tool that opens a view of its own closes it first). Closed, its button shows by form and in
// its name that an aid inside it is on.
export function make_trays() {
  const el = (id) => document.getElementById(id);
  const openers = [...document.querySelectorAll(".tray")];
  const tools = (opener) => el(opener.getAttribute("aria-controls"));
  let open = null;    // the open tray's button
  let before = null;  // what had the focus when it opened, given it back when it closes

  const close = () => {
    if (!open) return;
    const opener = open, inside = tools(opener).contains(document.activeElement);
    open = null;
    tools(opener).hidden = true;
    opener.setAttribute("aria-expanded", "false");
    // The focus was on a tool that is now hidden: back to where it was.
    if (inside || document.activeElement === document.body) (before && before.isConnected ? before : opener).focus();
  };
  // press: "key" or "click" (a keyboard or a screen reader) takes the focus to the first tool.
  const toggle = (opener, press) => {
    if (open === opener) return close();
    close();
    before = document.activeElement;
    open = opener;
    tools(opener).hidden = false;
    opener.setAttribute("aria-expanded", "true");
    if (press === "key" || press === "click") tools(opener).querySelector("button").focus();
  };

  // A press outside the open tray closes it and goes no further: not to the picture. A press on an
  // on-screen key (keys(target)) closes it and goes on to the key. Presses on a dialog over the page
  // (the QR view, the copy box) are the dialog's.
  const watch = (keys) => {
    const swallowed = new Set();
    let click_until = 0;
    const outside = (e) => open && !tools(open).contains(e.target) && !open.contains(e.target) &&
                           !(e.target.closest && e.target.closest("[role=dialog]"));
    const stop = (e) => { e.preventDefault(); e.stopPropagation(); };
    addEventListener("pointerdown", (e) => {
      if (!outside(e)) { click_until = 0; return; }
      if (keys(e.target)) { close(); click_until = 0; return; }
      stop(e);
      swallowed.add(e.pointerId);
      close();
    }, true);
    addEventListener("pointermove", (e) => { if (swallowed.has(e.pointerId)) stop(e); }, true);
    for (const end of ["pointerup", "pointercancel"]) {
      addEventListener(end, (e) => {
        if (!swallowed.delete(e.pointerId)) return;
        stop(e);
        click_until = performance.now() + 1000;
      }, true);
    }
    // Only the click a pointer made: a keyboard's or a screen reader's (detail 0) is never the tap's.
    addEventListener("click", (e) => {
      if (e.detail === 0 || performance.now() >= click_until) return;
      click_until = 0;
      stop(e);
    }, true);
  };

  // The aids on inside each tray, told on its closed button: a bar along its foot and its name.
  const show_state = () => {
    for (const opener of openers) {
      const on = [...tools(opener).querySelectorAll('.aid[aria-pressed="true"]')].map((b) => b.textContent);
      const name = tools(opener).getAttribute("aria-label");
      opener.classList.toggle("holds", on.length > 0);
      const label = on.length ? name + "（" + on.join("・") + "がオン）" : name;
      if (opener.getAttribute("aria-label") !== label) opener.setAttribute("aria-label", label);
    }
  };

  // Gives the focus back to a button, or to its tray's button where its tray is closed.
  const focus_back = (b) => {
    const holder = openers.find((o) => tools(o).contains(b));
    (holder && open !== holder ? holder : b).focus();
  };

  return { openers, toggle, close, watch, show_state, focus_back, shown: () => open !== null };
}
