// The page's canvas: its backing store kept in device pixels, and the program's frame put on it.
var MidpointsCanvas = function (canvas, onResize) {
  "use strict";
  let resized = false, exact = false, image = null, image_at = 0, context = null;

  // The backing store is kept in device pixels, from devicePixelContentBoxSize where the browser
  // reports it, else from the CSS size times devicePixelRatio, rounded. Setting it clears the canvas.
  // It never exceeds the window's own device pixels, whatever the style says: without its style
  // sheet (a filter, a wrong type) the canvas would grow with itself until no picture could be made.
  const resize = (asked_w, asked_h) => {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.min(asked_w, Math.round(innerWidth * dpr)), h = Math.min(asked_h, Math.round(innerHeight * dpr));
    if (w < 1 || h < 1 || (canvas.width === w && canvas.height === h)) return;
    canvas.width = w;
    canvas.height = h;
    resized = true;
    onResize();
  };
  const measure = () => {
    if (exact) return;
    const r = canvas.getBoundingClientRect(), dpr = window.devicePixelRatio || 1;
    resize(Math.round(r.width * dpr), Math.round(r.height * dpr));
  };
  // The size the layout gave the canvas, in CSS pixels: the same as measuring it, with no layout forced.
  const size_to = (width, height) => {
    if (exact) return;
    const dpr = window.devicePixelRatio || 1;
    resize(Math.round(width * dpr), Math.round(height * dpr));
  };

  const watch = (relayout) => {
    if (window.ResizeObserver) {
      const observer = new ResizeObserver((entries) => {
        // Some browsers, emulated ratios among them, give CSS pixels here: taken only when it agrees.
        const box = entries[0].devicePixelContentBoxSize, css = entries[0].contentRect;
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
      try { observer.observe(canvas, { box: "device-pixel-content-box" }); } catch (e) { observer.observe(canvas); }
    }
    // Zoom and moving to another screen change devicePixelRatio; where no observer reports the
    // device pixels, a media query on the ratio tells.
    const watch_ratio = () => {
      matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)")
        .addEventListener("change", () => { measure(); relayout(); watch_ratio(); }, { once: true });
    };
    watch_ratio();
    context = canvas.getContext("2d");
  };

  return {
    measure,
    size_to,
    watch,
    resized: () => resized,
    size: () => { resized = false; return [canvas.width, canvas.height]; },
    // The frame, width x height RGBA at frame in the program's memory, is wrapped once, not at every
    // put; when the program's memory grows it moves (HEAPU8, the runtime's view of that memory, is
    // then a new one), and it is wrapped anew.
    put: (heap, frame, width, height, x, y, w, h) => {
      if (!image || image.data.buffer !== heap.buffer || image_at !== frame || image.width !== width || image.height !== height) {
        image = new ImageData(new Uint8ClampedArray(heap.buffer, frame, width * height * 4), width, height);
        image_at = frame;
      }
      context.putImageData(image, 0, 0, x, y, w, h);
    },
  };
};
