#include "screen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "backend.h"
#include "font.h"
#include "line.h"

namespace {

// Any operation other than an empty poll means the program is busy, not waiting.
void busy(Screen& s) { s.scratch.polled_empty = false; }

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
    mark_rect(s.scratch.dirty, full_rect());
}

void locate(Screen& s, int column, int row) {
    busy(s);
    s.text.column = column;
    s.text.row = row;
}

void print_text(Screen& s, std::string_view utf8) {
    busy(s);
    mark_rect(s.scratch.dirty, write_text(s.text, utf8));
}

namespace {

// XORs every pixel that the lines between the given pairs of points cover exactly once: where lines
// meet or cross, and at shared end points, the pixel is toggled once, not once a line. The marks say
// which pixels this drawing already toggled; the words they set are cleared after.
template <typename EachLine>
void xor_once(Screen& s, PaletteCode code, EachLine&& each_line) {
    busy(s);
    std::uint64_t* mark = s.scratch.line_mark.data();
    std::uint32_t* words = s.scratch.line_mark_words.data();  // room for every word: each is listed once
    std::size_t listed = 0;
    std::uint8_t* px = s.plane.px.data();
    const auto toggle = [&](std::uint32_t p) {
        const std::uint64_t bit = std::uint64_t{1} << (p & 63);
        std::uint64_t& word = mark[p >> 6];
        if (word & bit) return;
        if (!word) words[listed++] = p >> 6;
        word |= bit;
        px[p] ^= code;
    };
    each_line([&](Point a, Point b) { for_each_pixel(walk_line(a.x, a.y, b.x, b.y), toggle); });
    // The words of the marks are those the drawing changed.
    for (std::size_t k = 0; k < listed; ++k) {
        const std::uint32_t w = words[k];
        mark_word(s.scratch.dirty, w, mark[w]);
        mark[w] = 0;
    }
}

}  // namespace

// Each call XORs every pixel of the outline once: shared corners and crossings are not toggled
// twice, so they show the line's colour and a second identical call restores the plane bit for bit.
// Lines include both end points.
void draw_polyline(Screen& s, std::span<const Point> points, PaletteCode code) {
    xor_once(s, code, [&](auto side) {
        for (std::size_t k = 1; k < points.size(); ++k) side(points[k - 1], points[k]);
        if (points.size() == 1) side(points[0], points[0]);
    });
}

// The lines from ends[0] to ends[1], ends[2] to ends[3], ... as one drawing: each pixel of them XORed
// once, where they cross too; end points included. Over an outline drawn by its own call, a shared
// pixel is toggled once by each drawing, and an identical second call restores the plane.
void draw_segments(Screen& s, std::span<const Point> ends, PaletteCode code) {
    xor_once(s, code, [&](auto line) {
        for (std::size_t k = 1; k < ends.size(); k += 2) line(ends[k - 1], ends[k]);
    });
}

namespace {

// For each eight glyph bits, leftmost first, the bytes of eight pixels in memory order: 0xFF where set.
constexpr std::array<std::uint64_t, 256> byte_masks = [] {
    std::array<std::uint64_t, 256> out{};
    for (int b = 0; b < 256; ++b)
        for (int k = 0; k < 8; ++k)
            if (b & (0x80 >> k)) out[b] |= std::uint64_t{0xFF} << (8 * k);
    return out;
}();

}  // namespace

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
        const int glyph_left = pen + glyph_offset(g, cell) * scale_x;
        const Rect box = intersect({pen, top, pen + cell * scale_x, top + 16 * scale_y}, full_rect());
        // A glyph of single pixels wholly inside its box, the usual label, is written eight pixels a word.
        const int words = (g.width + 7) / 8;
        const bool by_words = scale_x == 1 && glyph_left >= box.x0 && glyph_left + g.width <= box.x1 &&
                              glyph_left + 8 * words <= Plane::width;
        const std::uint16_t in_glyph = static_cast<std::uint16_t>(0xFFFF0000u >> g.width);
        for (int py = box.y0; by_words && py < box.y1; ++py) {
            const std::uint16_t bits = g.rows[(py - top) / scale_y] & in_glyph;
            std::uint8_t* at = &s.plane.px[py * Plane::width + glyph_left];
            for (int k = 0; k < words; ++k, at += 8) {
                const std::uint64_t set = byte_masks[(bits >> (8 - 8 * k)) & 0xFF];
                std::uint64_t now;
                std::memcpy(&now, at, 8);
                now = (now & ~set) | (value * 0x0101010101010101ull & set);
                std::memcpy(at, &now, 8);
            }
        }
        for (int py = box.y0; !by_words && py < box.y1; ++py) {
            std::uint16_t bits = g.rows[(py - top) / scale_y];
            std::uint8_t* row = &s.plane.px[py * Plane::width];
            while (bits) {  // set pixels only, leftmost first
                const int gx = std::countl_zero(bits);
                bits = static_cast<std::uint16_t>(bits & ~(0x8000u >> gx));
                if (gx >= g.width) break;
                const int x0 = std::max(box.x0, glyph_left + gx * scale_x);
                const int x1 = std::min(box.x1, glyph_left + (gx + 1) * scale_x);
                if (x1 - x0 == 1) {
                    row[x0] = value;  // the usual single pixel, without a call to fill a run
                } else {
                    std::fill(row + x0, row + std::max(x0, x1), value);
                }
            }
        }
        mark_rect(s.scratch.dirty, box);
        pen += cell * scale_x;
    }
}


// The first empty poll returns at once, so a loop that drains the keys ends without waiting. A
// second empty poll in a row means the program is waiting for a key: only then is a drag's next step
// handed over, so that a drain never swallows one, and when there is none the frame is shown and the
// wait sleeps until the window has an event instead of spinning.
std::string poll_key(Screen& s) {
    std::string key;
    window_pump(*s.window, s);
    if (!take_key(s, key) && s.scratch.polled_empty) {
        if (const char32_t step = drag_step(s.scratch.drags, s.drag_source)) {
            push_key(s.keys, step);
        } else {
            window_wait(*s.window, s);
        }
        take_key(s, key);
    }
    s.scratch.polled_empty = key.empty();
    return key;
}

std::string read_chars(Screen& s, int count) {
    busy(s);
    drop_drags(s.scratch.drags);
    s.scratch.reading = true;
    std::string out;
    window_pump(*s.window, s);
    // A repeat of a held key is no answer: only fresh presses are read. Once answered, the repeats of
    // the key still held are dropped, so that the moves that follow see none of them.
    for (int got = 0; got < count;) {
        char32_t key;
        bool repeat;
        if (!pop_key(s.keys, key, repeat)) {
            window_wait(*s.window, s);
        } else if (!repeat) {
            out += utf8_of(key);
            ++got;
        }
    }
    drop_repeats(s.keys);
    s.scratch.reading = false;
    return out;
}

void end_program(Screen& s) { window_exit(*s.window, 0); }

void check_events(Screen& s) { window_pump(*s.window, s); }

Damage take_dirty(Screen& s) {
    const Damage d = s.scratch.dirty;
    s.scratch.dirty = {};
    return d;
}

void set_drag_source(Screen& s, DragSource source) { s.drag_source = std::move(source); }

void show_toggles(Screen& s, std::string_view letters) {
    busy(s);
    s.toggles = letters;
}

void set_colours(Screen& s, const std::array<Rgb, 16>& colours) {
    busy(s);
    s.colours = &colours;
}

void pointer_input(Screen& s, const Fit& fit, const PointerEvent& e) {
    if (s.scratch.reading) return;
    drag_pointer(s.scratch.drags, s.drag_source, fit, e);
}

char32_t point_key(const Screen& s, int point, int dx, int dy) {
    return s.drag_source.key ? s.drag_source.key(point, dx, dy) : 0;
}

bool reading_chars(const Screen& s) { return s.scratch.reading; }
