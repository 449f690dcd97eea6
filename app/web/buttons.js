// How the page's buttons act. A button acts when the pointer is let go over it; a press that slides
// off does nothing. A move key instead acts at the press and repeats while held, as a held key does:
// after 400 ms, about 15 times a second. Pressed with a pointer, no button takes the focus. A screen
// reader or switch control clicks without a pointer; Enter and Space act when let go.
export function make_wiring() {
  const acts = new Map();  // button -> what it does, given the press ("key", "click" or a pointer's id)
  let key_acted = 0;

  // began(press), where given, hears of every press as it begins.
  const wire = (b, act, repeats, began) => {
    let delay = 0, repeat = 0;
    const stop = () => { clearTimeout(delay); clearInterval(repeat); delay = repeat = 0; };
    const begin = (press) => { if (began) began(press); };
    b.addEventListener("pointerdown", (e) => {
      e.preventDefault();
      begin(e.pointerId);
      if (b.disabled || e.button > 0) return;
      stop();
      b.setPointerCapture(e.pointerId);
      if (!repeats) return;
      act();
      delay = setTimeout(() => { repeat = setInterval(act, 66); }, 400);
    });
    b.addEventListener("pointerup", (e) => {
      stop();
      if (repeats || b.disabled) return;
      const r = b.getBoundingClientRect();
      if (e.clientX >= r.left && e.clientX < r.right && e.clientY >= r.top && e.clientY < r.bottom) act(e.pointerId);
    });
    for (const end of ["pointercancel", "lostpointercapture"]) b.addEventListener(end, stop);
    b.addEventListener("click", (e) => {
      if (e.detail === 0 && !b.disabled && performance.now() - key_acted > 100) { begin("click"); act("click"); }
    });
    b.addEventListener("contextmenu", (e) => e.preventDefault());
    acts.set(b, { act, begin });
  };

  // Enter or Space on a focused button: its press begins at the key's press, and it acts when let go.
  const key_down = (b, e) => {
    const a = acts.get(b);
    if (a && !e.repeat && (e.key === "Enter" || e.key === " ")) a.begin("key");
  };
  const key_up = (b) => {
    key_acted = performance.now();
    const a = acts.get(b);
    if (a) a.act("key");
  };

  return { wire, key_down, key_up };
}
