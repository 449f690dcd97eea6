// Web window: presents finished frames of the screen on the page's canvas and feeds key texts into its queue. Never draws.
#include "web_window.h"

#include <emscripten.h>

#include <cstdlib>
#include <vector>

#include "backend.h"
#include "present.h"
#include "screen.h"

struct Window {
    std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(Plane::width * Plane::height);  // RGBA bytes
    Presenter presenter;
};

// The page asks the core where the plane goes in a viewport of the given device pixels.
extern "C" EMSCRIPTEN_KEEPALIVE int midpoints_fit_scale(int width, int height) { return fit_plane(width, height).scale; }

namespace {

// The page side: a queue of key events, the canvas, and a promise the program sleeps on.
EM_JS(void, page_start, (), {
    const canvas = document.getElementById("screen");
    Module.keys = [];
    Module.wake = null;
    const wake = () => { if (Module.wake) { const w = Module.wake; Module.wake = null; w(); } };
    const fit = () => {
        const dpr = window.devicePixelRatio || 1;
        const scale = Module._midpoints_fit_scale(Math.floor(innerWidth * dpr), Math.floor(innerHeight * dpr));
        canvas.style.width = (640 * scale / dpr) + "px";
        canvas.style.height = (400 * scale / dpr) + "px";
    };
    fit();
    addEventListener("resize", fit);
    addEventListener("keydown", (e) => {
        // Browser shortcuts with Ctrl, Alt or Meta and the function keys stay the browser's.
        const command = e.ctrlKey || e.altKey || e.metaKey;
        if (!command && !/^F[0-9]+$/.test(e.key)) e.preventDefault();
        Module.keys.push((command ? "1" : "0") + "\t" + e.key + "\t" + e.code);
        wake();
    });
    Module.context = canvas.getContext("2d");
    Module.image = Module.context.createImageData(640, 400);
});

EM_JS(char*, page_next_key, (), {
    const k = Module.keys.shift();
    if (k === undefined) return 0;
    const size = lengthBytesUTF8(k) + 1;
    const p = _malloc(size);
    stringToUTF8(k, p, size);
    return p;
});

EM_JS(void, page_put, (const void* pixels, int x, int y, int w, int h), {
    const src = HEAPU8.subarray(pixels, pixels + 640 * 400 * 4);
    Module.image.data.set(src);
    Module.context.putImageData(Module.image, 0, 0, x, y, w, h);
});

EM_ASYNC_JS(void, page_wait, (), {
    if (Module.keys.length) return;
    await new Promise((resolve) => { Module.wake = resolve; });
});

EM_ASYNC_JS(void, page_end, (), {
    document.getElementById("ended").hidden = false;
    await new Promise(() => {});
});

void present(Window& w, Screen& s) {
    Rect box{};
    for (const Rect& r : present(w.presenter, s, {w.frame.data(), Plane::width, Plane::width, Plane::height})) box = unite(box, r);
    if (!is_empty(box)) page_put(w.frame.data(), box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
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
