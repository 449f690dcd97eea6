// Web window: presents finished frames of the screen on the page's canvas and feeds key texts into its queue. Never draws.
#include "web_window.h"

#include <emscripten.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "backend.h"
#include "font.h"
#include "present.h"
#include "screen.h"

struct Window {
    int width = 0, height = 0;         // of the canvas's backing store, device pixels
    std::vector<std::uint32_t> frame;  // RGBA bytes, width x height
    Presenter presenter;
    std::array<std::string, TextGrid::rows> rows;  // the text rows the page has
};

namespace {

// Where the picture goes in a canvas of width x height device pixels: left, top, width, height.
extern "C" EMSCRIPTEN_KEEPALIVE const int* midpoints_fit(int width, int height) {
    static int out[4];
    const Fit f = fit_plane(width, height);
    out[0] = f.left, out[1] = f.top, out[2] = f.width, out[3] = f.height;
    return out;
}

// The page side: a queue of input events, the canvas, the on-screen keys and a promise the program
// sleeps on. The canvas fills the space the on-screen keys leave; its backing store is kept in device
// pixels, from devicePixelContentBoxSize where the browser reports it, else from its CSS size times
// devicePixelRatio, rounded.
EM_JS(void, page_start, (), {
    const canvas = document.getElementById("screen");
    const stage = document.getElementById("stage");
    const pad = document.getElementById("pad");
    const toggle = document.getElementById("pad-toggle");
    const full = document.getElementById("fullscreen");
    Module.events = [];
    Module.wake = null;
    Module.resized = false;
    Module.ended = false;
    const wake = () => { if (Module.wake) { const w = Module.wake; Module.wake = null; w(); } };
    const send = (event) => { Module.events.push(event); wake(); };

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
            .addEventListener("change", () => { measure(); layout(); watch_ratio(); }, { once: true });
    };

    // The on-screen keys take a strip below the picture. Hidden, they leave the two corner buttons,
    // which sit over the black border where it is wide enough, else on a strip of 48 CSS pixels.
    const corner = 48;
    const layout = () => {
        const vw = innerWidth, vh = innerHeight, dpr = window.devicePixelRatio || 1;
        let bottom = 0, stacked = false;
        if (!pad.hidden) {
            bottom = pad.offsetHeight;
        } else {
            const p = Module._midpoints_fit(Math.round(vw * dpr), Math.round(vh * dpr)) >> 2;
            const right_border = vw - (HEAP32[p] + HEAP32[p + 2]) / dpr, bottom_border = vh - (HEAP32[p + 1] + HEAP32[p + 3]) / dpr;
            stacked = right_border >= corner;
            if (!stacked && bottom_border < corner) bottom = corner;
        }
        stage.style.bottom = bottom + "px";
        toggle.style.right = "0px";
        toggle.style.bottom = "0px";
        full.style.right = stacked ? "0px" : corner + "px";
        full.style.bottom = stacked ? corner + "px" : "0px";
        toggle.setAttribute("aria-pressed", pad.hidden ? "false" : "true");
        toggle.setAttribute("aria-label", pad.hidden ? "ボタンを表示" : "ボタンを隠す");
        measure();
    };
    pad.hidden = !matchMedia("(pointer: coarse)").matches;
    // Pressed with a pointer, no button takes the focus, so that Enter or Space never fires it again.
    const no_focus = (e) => e.preventDefault();
    toggle.addEventListener("pointerdown", no_focus);
    toggle.addEventListener("click", () => { pad.hidden = !pad.hidden; layout(); });
    const fullscreen = () => {
        const d = document, el = d.documentElement;
        if (d.fullscreenElement || d.webkitFullscreenElement) (d.exitFullscreen || d.webkitExitFullscreen).call(d);
        else if (el.requestFullscreen || el.webkitRequestFullscreen) (el.requestFullscreen || el.webkitRequestFullscreen).call(el);
    };
    full.addEventListener("pointerdown", no_focus);
    full.addEventListener("click", fullscreen);

    // A held button repeats as a held key does: after 400 ms, about 15 times a second.
    for (const b of pad.querySelectorAll("button")) {
        const event = b.dataset.text !== undefined ? "T\t" + b.dataset.text
                                                    : "B\t" + b.dataset.point + "\t" + b.dataset.dx + "\t" + b.dataset.dy;
        let delay = 0, repeat = 0;
        const stop = () => { clearTimeout(delay); clearInterval(repeat); delay = repeat = 0; };
        b.addEventListener("pointerdown", (e) => {
            e.preventDefault();
            if (b.disabled || e.button > 0) return;
            stop();
            b.setPointerCapture(e.pointerId);
            send(event);
            delay = setTimeout(() => { repeat = setInterval(() => send(event), 66); }, 400);
        });
        for (const end of ["pointerup", "pointercancel", "lostpointercapture"]) b.addEventListener(end, stop);
        // A screen reader or switch control clicks without a pointer press.
        b.addEventListener("click", (e) => { if (e.detail === 0 && !b.disabled) send(event); });
        b.addEventListener("contextmenu", (e) => e.preventDefault());
    }

    // A finger or the mouse on the picture drags a vertex.
    const at = (e) => {
        const r = canvas.getBoundingClientRect(), dpr = window.devicePixelRatio || 1;
        return "\t" + (e.clientX - r.left) * canvas.width / r.width + "\t" + (e.clientY - r.top) * canvas.height / r.height +
               "\t" + canvas.width / r.width;
    };
    canvas.addEventListener("pointerdown", (e) => {
        if (!e.isPrimary || e.button > 0) return;
        canvas.setPointerCapture(e.pointerId);
        send("P\tdown" + at(e));
    });
    canvas.addEventListener("pointermove", (e) => {
        if (e.isPrimary && canvas.hasPointerCapture(e.pointerId)) send("P\tmove" + at(e));
    });
    for (const end of ["pointerup", "pointercancel"]) {
        canvas.addEventListener(end, (e) => { if (e.isPrimary) send("P\tup" + at(e)); });
    }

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
    addEventListener("resize", layout);
    watch_ratio();
    layout();
    addEventListener("keydown", (e) => {
        if (Module.ended) return;
        // Alt+Enter toggles fullscreen, as in the other builds; F11 stays the browser's.
        if (e.altKey && e.key === "Enter") {
            e.preventDefault();
            if (!e.repeat) fullscreen();
            return;
        }
        // Browser shortcuts with Ctrl, Alt or Meta and the function keys stay the browser's.
        const command = e.ctrlKey || e.altKey || e.metaKey;
        if (!command && !/^F[0-9]+$/.test(e.key)) e.preventDefault();
        send("K\t" + (command ? "1" : "0") + "\t" + e.key + "\t" + e.code);
    });
    Module.context = canvas.getContext("2d");
});

EM_JS(char*, page_next_event, (), {
    const k = Module.events.shift();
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

// Sleeps until an event; 「初期画面（９）」 can be pressed only while the quit prompt waits.
EM_ASYNC_JS(void, page_wait, (int asking), {
    document.getElementById("restart").disabled = !asking;
    if (Module.events.length || Module.resized) return;
    await new Promise((resolve) => { Module.wake = resolve; });
});

// The text grid's rows as page text, for screen readers; the prompt's row is announced.
EM_JS(void, page_row, (int row, const char* text), {
    const value = UTF8ToString(text);
    if (row === 23) { document.getElementById("prompt").textContent = value; return; }
    const rows = document.getElementById("rows");
    let p = document.getElementById("row-" + row);
    if (!p) {
        p = document.createElement("p");
        p.id = "row-" + row;
        rows.append(...[...rows.children, p].sort((a, b) => Number(a.id.slice(4)) - Number(b.id.slice(4))));
    }
    p.textContent = value;
});

EM_ASYNC_JS(void, page_end, (), {
    Module.ended = true;
    document.getElementById("ended").hidden = false;
    document.getElementById("again").focus();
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
    for (int row = 0; row < TextGrid::rows; ++row) {
        std::string text = row_text(s.text, row);
        if (text == w.rows[row]) continue;
        page_row(row, text.c_str());
        w.rows[row] = std::move(text);
    }
}

std::vector<std::string_view> fields(std::string_view e) {
    std::vector<std::string_view> out;
    for (std::size_t at = 0;;) {
        const std::size_t tab = e.find('\t', at);
        out.push_back(e.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
        if (tab == std::string_view::npos) return out;
        at = tab + 1;
    }
}

float number(std::string_view text) { return std::strtof(std::string(text).c_str(), nullptr); }

// One event of the page: a key, an on-screen key, or the pointer on the picture.
void handle(Window& w, Screen& s, std::string_view event) {
    const auto f = fields(event);
    char32_t key = 0;
    if (f[0] == "K" && f.size() == 4) {
        key = key_from_dom(f[2], f[3], f[1] == "1");
    } else if (f[0] == "T" && f.size() == 2) {
        std::size_t i = 0;
        key = f[1].empty() ? 0 : next_char(f[1], i);
    } else if (f[0] == "B" && f.size() == 4) {
        key = point_key(s, static_cast<int>(number(f[1])), static_cast<int>(number(f[2])), static_cast<int>(number(f[3])));
    } else if (f[0] == "P" && f.size() == 5) {
        const Fit& fit = w.presenter.scaler.fit;
        const Point p = plane_point(fit, static_cast<int>(number(f[2])), static_cast<int>(number(f[3])));
        if (f[1] == "down") pointer_press(s, p.x, p.y, grab_reach(fit, number(f[4])));
        if (f[1] == "move") pointer_move(s, p.x, p.y);
        if (f[1] == "up") pointer_release(s);
    }
    if (key) push_key(s.keys, key);
}

}  // namespace

Window* open_web_window() {
    page_start();
    auto* w = new Window;
    set_pixel_format(w->presenter, rgba_bytes);
    return w;
}

void window_pump(Window& w, Screen& s) {
    while (char* raw = page_next_event()) {
        handle(w, s, raw);
        std::free(raw);
    }
}

void window_wait(Window& w, Screen& s) {
    present(w, s);
    page_wait(reading_chars(s));
    window_pump(w, s);
}

// The page shows that the demonstration has ended, with a button to start again; the program
// sleeps for good.
void window_exit(Window&, int) {
    page_end();
    std::abort();  // not reached: page_end never resolves
}
