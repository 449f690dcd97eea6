// Web window: presents finished frames of the screen on the page's canvas and feeds key texts into its queue. Never draws.
#include "web_window.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "backend.h"
#include "channel.h"
#include "compose.h"
#include "font.h"
#include "present.h"
#include "screen.h"
#include "web_events.h"
#include "web_keys.h"

// RGBA bytes, width x height device pixels, in memory with room for `room` pixels.
struct Frame {
    std::unique_ptr<std::uint32_t[]> pixels;
    std::size_t room = 0;
    int width = 0, height = 0;
};

struct Backend {
    Frame frame;  // of the canvas's backing store
    Presenter presenter;
    std::vector<TextCell> cells = std::vector<TextCell>(TextGrid::columns * TextGrid::rows);  // as the page has them
    std::vector<Point> points;  // the drag source's, as last told to the page
    bool told = false;
    const std::array<Rgb, 16>* colours = nullptr;  // as last told to the page
    std::vector<Rect> puts;                        // of the last present
    // The picture for the screen turned (the page's width and height swapped), made while nothing
    // happens and put on the page's kept canvas: a turn of a tablet shows it, with nothing composed
    // or put on the turn's way, and keeps the picture shown in its place for the turn back.
    struct Turned {
        Frame frame;
        Scaler scaler;
        bool fresh = false;  // the kept canvas shows frame, and frame what the screen shows
    } turned;
};

namespace {

// The page's side is app/web/page.js; these are the calls the program makes of it. Their bodies are
// JavaScript, which clang-format does not know.
// clang-format off
// The page's key shortcuts come from the program's table (web_keys.h), as lines of text, the tags
// of its events from the protocol (web_events.h), as JSON, and the plane's size, whose shape the
// picture keeps.
EM_JS(void, page_start, (const char* shortcuts, const char* tags, int plane_width, int plane_height), {
    Module.page.start(UTF8ToString(shortcuts), JSON.parse(UTF8ToString(tags)), [plane_width, plane_height]);
});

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

// Sleeps until an event, or for idle_ms of none where it is not 0: 1 for an event, 0 for none.
EM_ASYNC_JS(int, page_wait, (int asking, int idle_ms), { return (await Module.page.wait(asking, idle_ms)) ? 1 : 0; });
EM_ASYNC_JS(void, page_wait_for, (int ms), { await Module.page.wait_for(ms); });

EM_JS(void, page_row, (int row, const char* text), { Module.page.row(row, UTF8ToString(text)); });

// The prompt's own text, from its column on: the prompt's row before it is told as the row's text.
EM_JS(void, page_prompt, (const char* text), { Module.page.prompt(UTF8ToString(text)); });

// The points pointers may drag, as count pairs of x and y in the program's memory.
EM_JS(void, page_points, (const int* xy, int count), {
    const points = [];
    for (let i = 0; i < count; i++) points.push([HEAP32[(xy >> 2) + 2 * i], HEAP32[(xy >> 2) + 2 * i + 1]]);
    Module.page.points(points);
});

// A report of the program's (channel.h): its topic and its JSON text, which only the page reads.
EM_JS(void, page_report, (const char* topic, const char* text), {
    Module.page.report(UTF8ToString(topic), JSON.parse(UTF8ToString(text)));
});

EM_JS(void, page_background, (int r, int g, int b), { Module.page.background([r, g, b]); });

// A picture, width x height RGBA in the program's memory, by the name it was asked for ("save",
// "copy", or one of the program's own with the program's words for it, as JSON).
EM_JS(void, page_picture, (const void* rgba, int width, int height, const char* name, const char* words), {
    Module.page.picture(new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + width * height * 4).buffer), width, height,
                        UTF8ToString(name), JSON.parse(UTF8ToString(words) || "{}"));
});

EM_ASYNC_JS(void, page_end, (), { await Module.page.end(); });

// The canvas's size in device pixels were the screen turned; 0 x 0 where the page foresees none.
EM_JS(void, page_turned_size, (int* width, int* height), {
    const size = Module.page.turned_size();
    HEAP32[width >> 2] = size[0];
    HEAP32[height >> 2] = size[1];
});

// Puts the whole frame, width x height, on the page's kept canvas.
EM_JS(void, page_put_turned, (const void* frame, int width, int height), { Module.page.put_turned(frame, width, height); });

// The kept canvas takes the canvas's place, and the canvas is kept in its turn.
EM_JS(void, page_show_turned, (), { Module.page.show_turned(); });
// clang-format on

// How long nothing must happen before the picture for the screen turned is made: a turn seldom
// comes sooner after a change, and a key seldom comes while it is made.
constexpr int turned_after_ms = 250;

// The frame takes a size. Every pixel is written by the whole present that follows: it is not cleared
// first. A turn of the screen keeps the number of pixels, so the memory is kept, already touched (first
// touches of fresh memory were a third of the turn's present); a larger frame replaces it, the old
// freed first for the allocator to reuse.
void resize(Frame& f, int width, int height) {
    f.width = width;
    f.height = height;
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    if (pixels <= f.room) return;
    f.pixels.reset();
    f.pixels.reset(new std::uint32_t[pixels]);
    f.room = pixels;
}

Target target_of(const Frame& f) { return {f.pixels.get(), f.width, f.width, f.height}; }

void follow_size(Backend& w) {
    int width = 0, height = 0;
    page_size(&width, &height);
    if (width == w.frame.width && height == w.frame.height) return;
    // Turned to the size kept for it: the kept picture is shown, and the shown one is kept.
    if (Backend::Turned& t = w.turned; t.fresh && width == t.frame.width && height == t.frame.height) {
        std::swap(w.frame, t.frame);
        t.scaler = take_size(w.presenter, std::move(t.scaler));
        page_show_turned();
        return;
    }
    resize(w.frame, width, height);
    present_whole(w.presenter);
}

// The points where the program waits, for the page's announcement of what moved.
void tell_points(Backend& w, const Screen& s) {
    if (!s.drag_source.points) return;
    std::vector<Point> now = s.drag_source.points();
    const auto same = [](const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; };
    if (w.told && std::equal(now.begin(), now.end(), w.points.begin(), w.points.end(), same)) return;
    std::vector<int> xy;
    for (const Point& p : now) {
        xy.push_back(static_cast<int>(p.x));
        xy.push_back(static_cast<int>(p.y));
    }
    w.points = std::move(now);
    w.told = true;
    page_points(xy.data(), static_cast<int>(w.points.size()));
}

void show_frame(Backend& w, Screen& s) {
    // A row is made into text only where its cells changed: most presents change none.
    for (int row = 0; row < TextGrid::rows; ++row) {
        const auto from = s.text.cells.begin() + row * TextGrid::columns;
        const auto told = w.cells.begin() + row * TextGrid::columns;
        if (std::equal(from, from + TextGrid::columns, told)) continue;
        std::copy(from, from + TextGrid::columns, told);
        if (row == s.apart.row) {
            page_row(row, row_text(s.text, row, 0, s.apart.column).c_str());
            page_prompt(row_text(s.text, row, s.apart.column, TextGrid::columns).c_str());
        } else {
            page_row(row, row_text(s.text, row).c_str());
        }
    }
    tell_points(w, s);
    if (s.colours != w.colours) {
        w.colours = s.colours;
        const Rgb& back = (*s.colours)[0];
        page_background(back.r, back.g, back.b);
    }
    tell_reports(s,
                 [](const std::string& topic, const std::string& text) { page_report(topic.c_str(), text.c_str()); });
    // The picture last: the page lays itself out by the first report, before the canvas's size is read.
    follow_size(w);
    w.puts = present(w.presenter, s, target_of(w.frame));
    if (w.presenter.took_damage) w.turned.fresh = false;
    join_blits(w.puts, put_overhead);
    for (const Rect& r : w.puts)
        page_put(w.frame.pixels.get(), w.frame.width, w.frame.height, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
}

void put_picture(const std::vector<std::uint32_t>& pixels, int width, int height, const std::string& name,
                 const std::string& words) {
    page_picture(pixels.data(), width, height, name.c_str(), words.c_str());
}

void handle(Backend& w, Screen& s, std::string_view line) {
    const PageEvent e = read_event(line);
    switch (e.kind) {
        case PageEvent::Kind::key:
            if (const char32_t key = key_from_dom(e.key, e.code, e.command)) push_key(s.keys, key, e.repeat);
            break;
        case PageEvent::Kind::text: push_key(s.keys, e.text); break;
        case PageEvent::Kind::move:
            if (const char32_t key = point_key(s, e.point, e.dx, e.dy)) push_key(s.keys, key);
            break;
        case PageEvent::Kind::link: place(s, e.placement); break;
        case PageEvent::Kind::picture:
            if (e.name == "save" || e.name == "copy") {
                put_picture(compose_picture(s, rgba_bytes), picture_width, picture_height, e.name, "");
            } else if (const Picture p = make_picture(s, e.name, e.words, rgba_bytes); !p.pixels.empty()) {
                put_picture(p.pixels, p.width, p.height, e.name, p.words);
            }
            break;
        case PageEvent::Kind::pointer: pointer_input(s, w.presenter.scaler.fit, e.pointer); break;
        case PageEvent::Kind::none: break;
    }
}

}  // namespace

Backend* open_web_window() {
    page_start(shortcuts_for_page().c_str(), event_tags_for_page().c_str(), Plane::width, Plane::height);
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

// Whether a picture for the screen turned is wanted and not kept; the kept frame takes its size.
bool wants_turned(Backend& w) {
    int width = 0, height = 0;
    page_turned_size(&width, &height);
    Backend::Turned& t = w.turned;
    if (width <= 0 || height <= 0 || (width == w.frame.width && height == w.frame.height)) return false;
    if (t.fresh && width == t.frame.width && height == t.frame.height) return false;
    t.fresh = false;
    resize(t.frame, width, height);
    return true;
}

void keep_turned(Backend& w) {
    Backend::Turned& t = w.turned;
    t.scaler = compose_shown(w.presenter, target_of(t.frame));
    page_put_turned(t.frame.pixels.get(), t.frame.width, t.frame.height);
    t.fresh = true;
}

void window_wait(Backend& w, Screen& s) {
    show_frame(w, s);
    const int asking = reading_chars(s);
    if (!wants_turned(w)) {
        page_wait(asking, 0);
    } else if (!page_wait(asking, turned_after_ms)) {
        keep_turned(w);
        page_wait(asking, 0);
    }
    window_pump(w, s);
}

std::int64_t window_now_ms(Backend&) { return static_cast<std::int64_t>(emscripten_get_now()); }

void window_wait_until(Backend& w, Screen& s, std::int64_t deadline_ms) {
    show_frame(w, s);
    page_wait_for(static_cast<int>(std::max<std::int64_t>(0, deadline_ms - window_now_ms(w))));
    window_pump(w, s);
}

// The page shows that the demonstration has ended, with a button to start again; the program
// sleeps for good.
void window_exit(Backend&, int) {
    page_end();
    std::abort();  // not reached: page_end never resolves
}
