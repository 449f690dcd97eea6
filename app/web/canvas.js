// The page's canvas: its backing store kept in device pixels, and the program's frame put on it. A
// second canvas, hidden, keeps the picture the program made for the screen turned: a turn shows it in
// the canvas's place, with nothing composed or put, and keeps the canvas for the turn back.
export function make_canvas(first, second, onResize) {
  let canvas = first, kept = second, size = [first.width, first.height];
  let resized = false, exact = false, image = null, image_at = 0, observer = null;
  const contexts = new Map();
  const context_of = (c) => {
    if (!contexts.has(c)) contexts.set(c, c.getContext("2d"));
    return contexts.get(c);
  };

  // The size asked for is kept in device pixels, from devicePixelContentBoxSize where the browser
  // reports it, else from the CSS size times devicePixelRatio, rounded. The backing store takes it at
  // the program's next put (setting it clears the canvas), unless the kept canvas is shown instead.
  // It never exceeds the window's own device pixels, whatever the style says: without its style
  // sheet (a filter, a wrong type) the canvas would grow with itself until no picture could be made.
  const resize = (asked_w, asked_h) => {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.min(asked_w, Math.round(innerWidth * dpr)), h = Math.min(asked_h, Math.round(innerHeight * dpr));
    if (w < 1 || h < 1 || (size[0] === w && size[1] === h)) return;
    size = [w, h];
    resized = true;
    onResize();
  };
  const measure = () => {
    if (exact) return;
    const r = canvas.getBoundingClientRect(), dpr = window.devicePixelRatio || 1;
    resize(Math.round(r.width * dpr), Math.round(r.height * dpr));
  };
  // The size the layout gave the canvas, in CSS pixels: the same as measuring it, with no layout forced.
  // Where the observer reports device pixels it has the last word, after the frame's layout; a turn
  // to the kept canvas's size is taken at once, so that the kept picture shows in the turn's frame.
  const size_to = (width, height) => {
    const dpr = window.devicePixelRatio || 1, w = Math.round(width * dpr), h = Math.round(height * dpr);
    if (exact && (w !== kept.width || h !== kept.height)) return;
    resize(w, h);
  };
  const observe = () => {
    if (!observer) return;
    try { observer.observe(canvas, { box: "device-pixel-content-box" }); } catch (e) { observer.observe(canvas); }
  };

  const watch = (relayout) => {
    if (window.ResizeObserver) {
      observer = new ResizeObserver((entries) => {
        const entry = entries.find((e) => e.target === canvas);
        if (!entry) return;
        // Some browsers, emulated ratios among them, give CSS pixels here: taken only when it agrees.
        const box = entry.devicePixelContentBoxSize, css = entry.contentRect;
        const dpr = window.devicePixelRatio || 1;
        if (box && box[0] && Math.abs(box[0].inlineSize - css.width * dpr) <= 1 &&
            Math.abs(box[0].blockSize - css.height * dpr) <= 1) {
          exact = true;
          resize(box[0].inlineSize, box[0].blockSize);
        } else {
          exact = false;
          measure();
        }
      });
      observe();
    }
    // Zoom and moving to another screen change devicePixelRatio; where no observer reports the
    // device pixels, a media query on the ratio tells.
    const watch_ratio = () => {
      matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)")
        .addEventListener("change", () => { measure(); relayout(); watch_ratio(); }, { once: true });
    };
    watch_ratio();
    context_of(canvas);
  };

  // The kept canvas takes the canvas's place, its name and its focus; the canvas is hidden and kept.
  const show_kept = () => {
    const was = canvas, focused = document.activeElement === was;
    for (const name of ["id", "tabindex", "aria-label", "aria-hidden"]) {
      const a = was.getAttribute(name), b = kept.getAttribute(name);
      if (a === null) kept.removeAttribute(name); else kept.setAttribute(name, a);
      if (b === null) was.removeAttribute(name); else was.setAttribute(name, b);
    }
    kept.style.cssText = was.style.cssText;
    kept.hidden = false;
    was.hidden = true;
    canvas = kept;
    kept = was;
    if (observer) observer.unobserve(was);
    observe();
    if (focused) canvas.focus({ preventScroll: true });
  };

  return {
    measure,
    size_to,
    watch,
    element: () => canvas,
    resized: () => resized,
    size: () => { resized = false; return size.slice(); },
    // The frame, width x height RGBA at frame in the program's memory, is wrapped once, not at every
    // put; when the program's memory grows it moves (HEAPU8, the runtime's view of that memory, is
    // then a new one), and it is wrapped anew.
    put: (heap, frame, width, height, x, y, w, h) => {
      if (!image || image.data.buffer !== heap.buffer || image_at !== frame || image.width !== width || image.height !== height) {
        image = new ImageData(new Uint8ClampedArray(heap.buffer, frame, width * height * 4), width, height);
        image_at = frame;
      }
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      context_of(canvas).putImageData(image, 0, 0, x, y, w, h);
    },
    // The picture for the screen turned, whole, on the kept canvas.
    put_kept: (heap, frame, width, height) => {
      if (kept.width !== width || kept.height !== height) {
        kept.width = width;
        kept.height = height;
      }
      context_of(kept).putImageData(new ImageData(new Uint8ClampedArray(heap.buffer, frame, width * height * 4), width, height), 0, 0);
    },
    show_kept,
  };
}
