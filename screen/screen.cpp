#include "screen.h"

#include <algorithm>
#include <cmath>

#include "font.h"
#include "line.h"
#include "window.h"

namespace {

// Any operation other than an empty poll means the program is busy, not waiting.
void busy(Screen& s) { s.polled_empty = false; }

bool take_key(Screen& s, std::string& out) {
    char32_t key;
    if (!pop_key(s.keys, key)) return false;
    out = utf8_of(key);
    return true;
}

}  // namespace

void clear(Screen& s) {
    busy(s);
    std::fill(s.plane.px.begin(), s.plane.px.end(), std::uint8_t{0});
    clear_text(s.text);
    s.dirty = full_rect();
}

void locate(Screen& s, int column, int row) {
    busy(s);
    s.text.column = column;
    s.text.row = row;
}

void print_text(Screen& s, std::string_view utf8) {
    busy(s);
    s.dirty = unite(s.dirty, write_text(s.text, utf8));
}

// Each call XORs every pixel of the outline once: shared corners and crossings are not toggled
// twice, so they show the line's colour and a second identical call restores the plane bit for bit.
void draw_polyline(Screen& s, std::span<const Point> points, PaletteCode code) {
    busy(s);
    auto& pixels = s.line_pixels;
    pixels.clear();
    for (std::size_t k = 1; k < points.size(); ++k) {
        append_line_pixels(points[k - 1].x, points[k - 1].y, points[k].x, points[k].y, pixels);
    }
    if (points.size() == 1) append_line_pixels(points[0].x, points[0].y, points[0].x, points[0].y, pixels);
    std::uint32_t first = Plane::width * Plane::height, last = 0;
    for (const std::uint32_t p : pixels) {
        if (s.line_mark[p]) continue;
        s.line_mark[p] = 1;
        s.plane.px[p] ^= code;
        first = std::min(first, p);
        last = std::max(last, p);
    }
    for (const std::uint32_t p : pixels) s.line_mark[p] = 0;
    // Whole rows between the first and last pixel: cheap to track, and presents stay small.
    if (!pixels.empty()) {
        s.dirty = unite(s.dirty, {0, static_cast<int>(first / Plane::width), Plane::width,
                                  static_cast<int>(last / Plane::width) + 1});
    }
}

// A label's top-left pixel is (x, y) rounded to the nearest integer; each glyph pixel becomes a
// scale_x by scale_y block. Draw sets the glyph's pixels to the code, erase sets them to background.
void draw_label(Screen& s, float x, float y, std::string_view utf8, int scale_x, int scale_y, PaletteCode code,
                LabelMode mode) {
    busy(s);
    if (!std::isfinite(x) || !std::isfinite(y) || scale_x < 1 || scale_y < 1) return;
    // Far-off labels are skipped before converting, so no coordinate overflows an int.
    constexpr float reach = 1 << 20;
    if (x < -reach || x > reach || y < -reach || y > reach) return;
    const int left = static_cast<int>(std::lround(x)), top = static_cast<int>(std::lround(y));
    const std::uint8_t value = mode == LabelMode::draw ? code : std::uint8_t{0};
    int pen = left;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t ch = next_char(utf8, i);
        const Glyph& g = glyph_for(ch);
        const int cell = columns_of(ch) * TextGrid::cell_width;
        const int off = glyph_offset(g, cell);
        for (int gy = 0; gy < 16; ++gy) {
            for (int gx = 0; gx < g.width; ++gx) {
                if (!(g.rows[gy] & (0x8000 >> gx))) continue;
                const int px0 = pen + (off + gx) * scale_x, py0 = top + gy * scale_y;
                const Rect block = intersect({px0, py0, px0 + scale_x, py0 + scale_y}, full_rect());
                for (int py = block.y0; py < block.y1; ++py) {
                    std::fill(&s.plane.px[py * Plane::width + block.x0], &s.plane.px[py * Plane::width + block.x1],
                              value);
                }
            }
        }
        s.dirty = unite(s.dirty, intersect({pen, top, pen + cell * scale_x, top + 16 * scale_y}, full_rect()));
        pen += cell * scale_x;
    }
}

// The first empty poll returns at once, so a loop that drains the keys ends without waiting. A
// second empty poll in a row means the program is waiting for a key: only then is the frame shown,
// and the wait sleeps until the window has an event instead of spinning.
std::string poll_key(Screen& s) {
    std::string key;
    window_pump(*s.window, s);
    if (!take_key(s, key) && s.polled_empty) {
        window_wait(*s.window, s);
        take_key(s, key);
    }
    s.polled_empty = key.empty();
    return key;
}

std::string read_chars(Screen& s, int count) {
    busy(s);
    std::string out;
    std::string key;
    window_pump(*s.window, s);
    for (int got = 0; got < count;) {
        if (take_key(s, key)) {
            out += key;
            ++got;
        } else {
            window_wait(*s.window, s);
        }
    }
    return out;
}

void end_program(Screen& s) { window_exit(*s.window, 0); }

void check_events(Screen& s) { window_pump(*s.window, s); }

Rect take_dirty(Screen& s) {
    const Rect r = s.dirty;
    s.dirty = {};
    return r;
}
