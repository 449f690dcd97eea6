// Web window: presents finished frames of the screen on the page's canvas and feeds key texts into its queue. Never draws.
#include "web_window.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "backend.h"
#include "card.h"
#include "compose.h"
#include "font.h"
#include "present.h"
#include "screen.h"
#include "web_keys.h"

struct Backend {
    int width = 0, height = 0;         // of the canvas's backing store, device pixels
    std::unique_ptr<std::uint32_t[]> frame;  // RGBA bytes, width x height
    std::size_t room = 0;                    // pixels the frame has room for
    Presenter presenter;
    std::vector<TextCell> cells = std::vector<TextCell>(TextGrid::columns * TextGrid::rows);  // as the page has them
    std::array<Point, 4> vertices{};               // as last told to the page
    bool told = false;
    std::string toggles;                           // as last told to the page
    bool facts_told = false;
    const std::array<Rgb, 16>* colours = nullptr;  // as last told to the page
    ReadoutNames names;                            // as last told to the page
    ShownPath path;                                // as last told to the page
    std::vector<Rect> puts;                        // of the last present
};

namespace {

// The page's side is app/web/page.js; these are the calls the program makes of it.
// The page's key shortcuts come from the program's table (web_keys.h), as lines of text.
EM_JS(void, page_start, (const char* shortcuts), { Module.page.start(UTF8ToString(shortcuts)); });

EM_JS(char*, page_next_event, (), {
    const k = Module.page.next();
    if (k === undefined) return 0;
    const size = lengthBytesUTF8(k) + 1;
    const p = _malloc(size);
    stringToUTF8(k, p, size);
    return p;
});

// The canvas's size in device pixels. Setting it clears the canvas, so a change means a whole present.
EM_JS(void, page_size, (int* width, int* height), {
    const size = Module.page.size();
    HEAP32[width >> 2] = size[0];
    HEAP32[height >> 2] = size[1];
});

// Puts the rectangle (x, y, w, h) of the frame, width x height RGBA pixels in the program's memory.
EM_JS(void, page_put, (const void* frame, int width, int height, int x, int y, int w, int h), {
    Module.page.put(frame, width, height, x, y, w, h);
});

EM_ASYNC_JS(void, page_wait, (int asking), { await Module.page.wait(asking); });
EM_ASYNC_JS(void, page_wait_for, (int ms), { await Module.page.wait_for(ms); });

EM_JS(void, page_row, (int row, const char* text), { Module.page.row(row, UTF8ToString(text)); });

// The prompt's own text, from its column on: the prompt's row before it is told as the row's text.
EM_JS(void, page_prompt, (const char* text), { Module.page.prompt(UTF8ToString(text)); });

EM_JS(void, page_vertices, (int ax, int ay, int bx, int by, int cx, int cy, int dx, int dy), {
    Module.page.vertices([[ax, ay], [bx, by], [cx, cy], [dx, dy]]);
});

// What the program is: its first figure, its step, its toggle keys and the rows of its prompt and readout.
EM_JS(void, page_facts, (int ax, int ay, int bx, int by, int cx, int cy, int dx, int dy, int step, const char* letters,
                         int readout_row, const char* stepped, int steps, int stepped_row), {
    Module.page.facts({first: [[ax, ay], [bx, by], [cx, cy], [dx, dy]], step: step, letters: UTF8ToString(letters),
                       readoutRow: readout_row, stepped: UTF8ToString(stepped), steps: steps, steppedRow: stepped_row});
});

// What the readout names now; both empty when it is off.
EM_JS(void, page_names, (const char* shape, const char* kind), { Module.page.names(UTF8ToString(shape), UTF8ToString(kind)); });

EM_JS(void, page_background, (int r, int g, int b), { Module.page.background([r, g, b]); });

EM_JS(void, page_toggles, (const char* letters), { Module.page.toggles(UTF8ToString(letters)); });

// How the figure was reached: the vertices its path starts from and the path's text; refused where a
// link's path could not be read.
EM_JS(void, page_path, (int ax, int ay, int bx, int by, int cx, int cy, int dx, int dy, const char* text, int refused), {
    Module.page.path([[ax, ay], [bx, by], [cx, cy], [dx, dy]], UTF8ToString(text), !!refused);
});

// The picture, width x height RGBA in the program's memory, to save (0), to copy (1), or the card (2).
EM_JS(void, page_picture, (const void* rgba, int width, int height, int action), {
    Module.page.picture(new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + width * height * 4).buffer), width, height,
                        ["save", "copy", "card"][action]);
});

EM_ASYNC_JS(void, page_end, (), { await Module.page.end(); });

void follow_size(Backend& w) {
    int width = 0, height = 0;
    page_size(&width, &height);
    if (width == w.width && height == w.height) return;
    w.width = width;
    w.height = height;
    // Every pixel is written by the whole present that follows: it is not cleared first. A turn of the
    // screen keeps the number of pixels, so the frame is kept, its memory already touched (first
    // touches of fresh memory were a third of the turn's present); a larger one replaces it, the old
    // freed first for the allocator to reuse.
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    if (pixels > w.room) {
        w.frame.reset();
        w.frame.reset(new std::uint32_t[pixels]);
        w.room = pixels;
    }
    present_whole(w.presenter);
}

// The vertices where the program waits, for the page's announcement of what moved.
void tell_vertices(Backend& w, const Screen& s) {
    if (!s.drag_source.points) return;
    const auto now = s.drag_source.points();
    bool same = w.told;
    for (std::size_t i = 0; i < now.size(); ++i) same = same && now[i].x == w.vertices[i].x && now[i].y == w.vertices[i].y;
    if (same) return;
    w.vertices = now;
    w.told = true;
    const auto n = [](float v) { return static_cast<int>(v); };
    page_vertices(n(now[0].x), n(now[0].y), n(now[1].x), n(now[1].y), n(now[2].x), n(now[2].y), n(now[3].x), n(now[3].y));
}

void tell_facts(Backend& w, const Screen& s) {
    if (w.facts_told || s.facts.step == 0) return;
    w.facts_told = true;
    const auto& f = s.facts.first;
    const auto n = [](float v) { return static_cast<int>(v); };
    page_facts(n(f[0].x), n(f[0].y), n(f[1].x), n(f[1].y), n(f[2].x), n(f[2].y), n(f[3].x), n(f[3].y), s.facts.step,
               s.facts.toggle_letters.c_str(), s.facts.readout_row, s.facts.stepped_letter.c_str(), s.facts.steps,
               s.facts.stepped_row);
}

void show_frame(Backend& w, Screen& s) {
    tell_facts(w, s);
    follow_size(w);
    w.puts = present(w.presenter, s, {w.frame.get(), w.width, w.width, w.height});
    join_blits(w.puts, put_overhead);
    for (const Rect& r : w.puts) page_put(w.frame.get(), w.width, w.height, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    // A row is made into text only where its cells changed: most presents change none.
    for (int row = 0; row < TextGrid::rows; ++row) {
        const auto from = s.text.cells.begin() + row * TextGrid::columns;
        const auto told = w.cells.begin() + row * TextGrid::columns;
        if (std::equal(from, from + TextGrid::columns, told)) continue;
        std::copy(from, from + TextGrid::columns, told);
        if (row == s.facts.prompt_row) {
            page_row(row, row_text(s.text, row, 0, s.facts.prompt_column).c_str());
            page_prompt(row_text(s.text, row, s.facts.prompt_column, TextGrid::columns).c_str());
        } else {
            page_row(row, row_text(s.text, row).c_str());
        }
    }
    tell_vertices(w, s);
    if (!(s.names == w.names)) {
        w.names = s.names;
        page_names(w.names.shape.c_str(), w.names.kind.c_str());
    }
    if (s.colours != w.colours) {
        w.colours = s.colours;
        const Rgb& back = (*s.colours)[0];
        page_background(back.r, back.g, back.b);
    }
    if (s.toggles != w.toggles) {
        w.toggles = s.toggles;
        page_toggles(w.toggles.c_str());
    }
    if (!(s.path == w.path)) {
        w.path = s.path;
        const auto& v = w.path.start;
        // A start far off (keys go anywhere) is told as far, past what a link holds, never as an overflow.
        const auto n = [](float c) { return std::isfinite(c) ? static_cast<int>(std::clamp(c, -1e9f, 1e9f)) : 1000000000; };
        page_path(n(v[0].x), n(v[0].y), n(v[1].x), n(v[1].y), n(v[2].x), n(v[2].y), n(v[3].x), n(v[3].y),
                  w.path.text.c_str(), w.path.refused);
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

long long number(std::string_view text) { return std::strtoll(std::string(text).c_str(), nullptr, 10); }
int whole(std::string_view text) { return static_cast<int>(number(text)); }

constexpr long long link_reach = 100000;  // the largest coordinate a figure link holds

// One event of the page (app/web/events.js, links.js): a key, an on-screen key, a link's figure, the
// picture asked for, or a pointer on the picture.
void handle(Backend& w, Screen& s, std::string_view event) {
    const auto f = fields(event);
    if (f[0] == "K" && f.size() == 5) {
        if (const char32_t key = key_from_dom(f[2], f[3], f[1] == "1")) push_key(s.keys, key, f[4] == "1");
    } else if (f[0] == "Y" && f.size() == 1) {
        push_key(s.keys, key_replay);
    } else if (f[0] == "T" && f.size() == 2 && !f[1].empty()) {
        std::size_t i = 0;
        push_key(s.keys, next_char(f[1], i));
    } else if (f[0] == "B" && f.size() == 4) {
        if (const char32_t key = point_key(s, whole(f[1]), whole(f[2]), whole(f[3]))) push_key(s.keys, key);
    } else if (f[0] == "G" && (f.size() == 10 || f.size() == 11)) {
        // A figure link read by the page (links.js), placed at once; only coordinates a link can hold.
        // Its path, if any, is read by the program.
        Placement p{{}, std::string(f[9]), f.size() == 11 ? std::string(f[10]) : std::string()};
        bool ok = true;
        for (int k = 0; k < 4; ++k) {
            const long long x = number(f[1 + 2 * k]), y = number(f[2 + 2 * k]);
            ok = ok && std::llabs(x) <= link_reach && std::llabs(y) <= link_reach;
            p.vertices[k] = {static_cast<float>(x), static_cast<float>(y)};
        }
        if (ok) place(s, std::move(p));
    } else if (f[0] == "C" && f.size() == 2) {
        const std::vector<std::uint32_t> picture = compose_picture(s, rgba_bytes);
        page_picture(picture.data(), picture_width, picture_height, f[1] == "copy" ? 1 : 0);
    } else if (f[0] == "C" && f.size() == 4 && f[1] == "card") {
        // The page says the date and whether the band gets its code; the program writes the rest.
        const CardLink link = f[3] == "local" ? CardLink::local : f[3] == "beyond" ? CardLink::beyond
                            : f[3] == "long" ? CardLink::too_long : CardLink::shown;
        const std::vector<std::uint32_t> card = compose_card(s, rgba_bytes, f[2], link);
        page_picture(card.data(), card_width, card_height, 2);
    } else if (f[0] == "P" && f.size() == 6) {
        const PointerEvent::Kind kind = f[1] == "down" ? PointerEvent::down : f[1] == "up" ? PointerEvent::up : PointerEvent::move;
        pointer_input(s, w.presenter.scaler.fit, {kind, number(f[2]), whole(f[3]), whole(f[4]), whole(f[5])});
    }
}

}  // namespace

Backend* open_web_window() {
    page_start(shortcuts_for_page().c_str());
    auto* w = new Backend;
    set_pixel_format(w->presenter, rgba_bytes);
    return w;
}

void window_pump(Backend& w, Screen& s) {
    while (char* raw = page_next_event()) {
        handle(w, s, raw);
        std::free(raw);
    }
}

void window_wait(Backend& w, Screen& s) {
    show_frame(w, s);
    page_wait(reading_chars(s));
    window_pump(w, s);
}

void window_wait_for(Backend& w, Screen& s, int ms) {
    show_frame(w, s);
    page_wait_for(ms);
    window_pump(w, s);
}

// The page shows that the demonstration has ended, with a button to start again; the program
// sleeps for good.
void window_exit(Backend&, int) {
    page_end();
    std::abort();  // not reached: page_end never resolves
}
