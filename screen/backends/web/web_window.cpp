// Web window: presents finished frames of the screen on the page's canvas and feeds key texts into its queue. Never draws.
#include "web_window.h"

#include <emscripten.h>

#include <cstdlib>
#include <vector>

#include "backend.h"
#include "present.h"
#include "screen.h"

struct Window {
    int width = 0, height = 0;         // of the canvas's backing store, device pixels
    std::vector<std::uint32_t> frame;  // RGBA bytes, width x height
    Presenter presenter;
};

namespace {

// The page side: a queue of key events, the canvas, and a promise the program sleeps on. The canvas
// fills the page; its backing store is kept in device pixels, from devicePixelContentBoxSize where
// the browser reports it, else from its CSS size times devicePixelRatio, rounded.
EM_JS(void, page_start, (), {
    const canvas = document.getElementById("screen");
    Module.keys = [];
    Module.wake = null;
    Module.resized = false;
    const wake = () => { if (Module.wake) { const w = Module.wake; Module.wake = null; w(); } };
    const resize = (w, h) => {
        if (w < 1 || h < 1 || (canvas.width === w && canvas.height === h)) return;
        canvas.width = w;
        canvas.height = h;
        Module.resized = true;
        wake();
    };
    let exact = false;
    const measure = () => {
        if (exact) return;
        const r = canvas.getBoundingClientRect(), dpr = window.devicePixelRatio || 1;
        resize(Math.round(r.width * dpr), Math.round(r.height * dpr));
    };
    // Zoom and moving to another screen change devicePixelRatio; where no observer reports the
    // device pixels, a media query on the ratio tells.
    const watch_ratio = () => {
        matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)")
            .addEventListener("change", () => { measure(); watch_ratio(); }, { once: true });
    };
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
    addEventListener("resize", measure);
    watch_ratio();
    measure();
    addEventListener("keydown", (e) => {
        // Browser shortcuts with Ctrl, Alt or Meta and the function keys stay the browser's.
        const command = e.ctrlKey || e.altKey || e.metaKey;
        if (!command && !/^F[0-9]+$/.test(e.key)) e.preventDefault();
        Module.keys.push((command ? "1" : "0") + "\t" + e.key + "\t" + e.code);
        wake();
    });
    Module.context = canvas.getContext("2d");
});

EM_JS(char*, page_next_key, (), {
    const k = Module.keys.shift();
    if (k === undefined) return 0;
    const size = lengthBytesUTF8(k) + 1;
    const p = _malloc(size);
    stringToUTF8(k, p, size);
    return p;
});

// The canvas's size in device pixels. Setting it clears the canvas, so a change means a whole present.
EM_JS(void, page_size, (int* width, int* height), {
    const canvas = document.getElementById("screen");
    HEAP32[width >> 2] = canvas.width;
    HEAP32[height >> 2] = canvas.height;
    Module.resized = false;
});

// Puts the rectangle (x, y, w, h) of the frame, width x height RGBA pixels in the program's memory.
EM_JS(void, page_put, (const void* frame, int width, int height, int x, int y, int w, int h), {
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, frame, width * height * 4);
    Module.context.putImageData(new ImageData(pixels, width, height), 0, 0, x, y, w, h);
});

EM_ASYNC_JS(void, page_wait, (), {
    if (Module.keys.length || Module.resized) return;
    await new Promise((resolve) => { Module.wake = resolve; });
});

EM_ASYNC_JS(void, page_end, (), {
    document.getElementById("ended").hidden = false;
    await new Promise(() => {});
});

void follow_size(Window& w) {
    int width = 0, height = 0;
    page_size(&width, &height);
    if (width == w.width && height == w.height) return;
    w.width = width;
    w.height = height;
    w.frame.assign(static_cast<std::size_t>(width) * height, 0);
    present_whole(w.presenter);
}

void present(Window& w, Screen& s) {
    follow_size(w);
    for (const Rect& r : present(w.presenter, s, {w.frame.data(), w.width, w.width, w.height}))
        page_put(w.frame.data(), w.width, w.height, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
}

}  // namespace

Window* open_web_window() {
    page_start();
    auto* w = new Window;
    set_pixel_format(w->presenter, rgba_bytes);
    return w;
}

void window_pump(Window&, Screen& s) {
    while (char* raw = page_next_key()) {
        const std::string_view e(raw);
        const auto tab1 = e.find('\t'), tab2 = e.find('\t', tab1 + 1);
        const char32_t key = key_from_dom(e.substr(tab1 + 1, tab2 - tab1 - 1), e.substr(tab2 + 1), e[0] == '1');
        if (key) push_key(s.keys, key);
        std::free(raw);
    }
}

void window_wait(Window& w, Screen& s) {
    present(w, s);
    page_wait();
    window_pump(w, s);
}

// The page shows that the demonstration has ended, with a button to start again; the program
// sleeps for good.
void window_exit(Window&, int) {
    page_end();
    std::abort();  // not reached: page_end never resolves
}
