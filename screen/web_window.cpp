// Web window: presents finished frames of the screen on the page's canvas and feeds key texts into its queue. Never draws.
#include "web_window.h"

#include <emscripten.h>

#include <cstdlib>
#include <vector>

#include "compose.h"
#include "font.h"
#include "screen.h"
#include "window.h"

struct Window {
    std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(Plane::width * Plane::height);  // RGBA bytes
    Shown on_screen;
    std::vector<Rect> changed;
    TargetPalette colours{};
};

char32_t key_from_dom(std::string_view key, std::string_view code, bool command) {
    // The keypad gives its characters whatever NumLock says; code names the physical key.
    static constexpr std::pair<std::string_view, char32_t> by_code[] = {
        {"Numpad0", '0'}, {"Numpad1", '1'}, {"Numpad2", '2'}, {"Numpad3", '3'}, {"Numpad4", '4'},
        {"Numpad5", '5'}, {"Numpad6", '6'}, {"Numpad7", '7'}, {"Numpad8", '8'}, {"Numpad9", '9'},
        {"NumpadDivide", '/'}, {"NumpadMultiply", '*'}, {"NumpadSubtract", '-'}, {"NumpadAdd", '+'},
        {"NumpadDecimal", '.'}, {"NumpadEnter", 13},
    };
    static constexpr std::pair<std::string_view, char32_t> by_key[] = {
        {"Home", 11}, {"End", 21}, {"PageDown", 20}, {"Delete", 127}, {"ArrowRight", 28}, {"ArrowLeft", 29},
        {"ArrowUp", 30}, {"ArrowDown", 31}, {"Enter", 13}, {"Tab", 9}, {"Backspace", 8}, {"Escape", 27},
    };
    for (const auto& [c, text] : by_code)
        if (code == c) return text;
    for (const auto& [k, text] : by_key)
        if (key == k) return text;
    if (command) return 0;
    // Any other key whose key value is one character gives that character.
    std::size_t i = 0;
    if (key.empty()) return 0;
    const char32_t ch = next_char(key, i);
    return i == key.size() && ch >= 0x20 && ch != 0x7F && ch != 0xFFFD ? ch : 0;
}

namespace {

// The page side: a queue of key events, the canvas, and a promise the program sleeps on.
EM_JS(void, page_start, (), {
    const canvas = document.getElementById("screen");
    Module.keys = [];
    Module.wake = null;
    const wake = () => { if (Module.wake) { const w = Module.wake; Module.wake = null; w(); } };
    const fit = () => {
        const dpr = window.devicePixelRatio || 1;
        const scale = Math.max(1, Math.floor(Math.min(innerWidth * dpr / 640, innerHeight * dpr / 400)));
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
    w.changed.clear();
    changed_rects(w.on_screen, s, take_dirty(s), w.changed);
    if (w.changed.empty()) return;
    const FrameTarget t = fit_plane(w.frame.data(), Plane::width, Plane::width, Plane::height);
    Rect box{};
    for (const Rect& r : w.changed) {
        compose(s, r, t, w.colours);
        box = unite(box, r);
    }
    page_put(w.frame.data(), box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
}

}  // namespace

Window* open_web_window() {
    page_start();
    auto* w = new Window;
    for (int i = 0; i < 16; ++i) {  // canvas bytes are R, G, B, A in memory order
        w->colours[i] = 0xFF000000u | (std::uint32_t{palette[i].b} << 16) | (std::uint32_t{palette[i].g} << 8) |
                        palette[i].r;
    }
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
