#include "screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "backend.h"
#include "font.h"
#include "key_codes.h"
#include "line.h"

namespace {

// Any operation other than an empty poll means the program is busy, not waiting.
void busy(Screen& s) { s.input.polled_empty = false; }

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
    std::fill(s.kept_from_labels.begin(), s.kept_from_labels.end(), std::uint64_t{0});
    s.kept_count = 0;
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

// Lines include both end points; the pixel rules are line.h's.
void draw_polyline(Screen& s, std::span<const Point> points, PaletteCode code) {
    busy(s);
    xor_polyline(s.plane, s.scratch.line_marks, s.scratch.dirty, points, code);
}

void draw_segments(Screen& s, std::span<const Point> ends, PaletteCode code) {
    busy(s);
    xor_segments(s.plane, s.scratch.line_marks, s.scratch.dirty, ends, code);
}

void hold_pixels(Screen& s, std::span<const Point> ends) { hold_pixels(s.scratch.line_marks, ends); }

void let_go_pixels(Screen& s) { let_go(s.scratch.line_marks); }

void toggle_dot(Screen& s, Point p, PaletteCode code) {
    busy(s);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e6f || std::fabs(p.y) > 1e6f) return;
    const int x = static_cast<int>(std::round(p.x)), y = static_cast<int>(std::round(p.y));
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            const int px = x + dx, py = y + dy;
            if ((std::abs(dx) > 1 && std::abs(dy) > 1) || px < 0 || px >= Plane::width || py < 0 || py >= Plane::height)
                continue;
            const std::size_t i = static_cast<std::size_t>(py) * Plane::width + px;
            s.plane.px[i] ^= code;
            s.kept_from_labels[i / 64] ^= std::uint64_t{1} << (i % 64);
            s.kept_count += (s.kept_from_labels[i / 64] >> (i % 64) & 1) ? 1 : -1;
        }
    mark_rect(s.scratch.dirty, {x - 4, y - 4, x + 5, y + 5});
}

// A label's top-left pixel is (x, y) rounded to the nearest integer; each glyph pixel becomes a
// scale_x by scale_y block. Draw sets the glyph's pixels to the code, erase sets them to background;
// pixels kept for dots stay as they are.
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
        const Rect box = intersect({pen, top, pen + cell * scale_x, top + 16 * scale_y}, full_rect());
        auto& under = s.scratch.under_label;
        under.clear();
        for (int py = box.y0; s.kept_count > 0 && py < box.y1; ++py)
            for (int px = box.x0; px < box.x1; ++px) {
                const std::uint32_t i = static_cast<std::uint32_t>(py * Plane::width + px);
                if (s.kept_from_labels[i / 64] >> (i % 64) & 1) under.emplace_back(i, s.plane.px[i]);
            }
        put_glyph(s.plane.px.data(), g, pen + glyph_offset(g, cell) * scale_x, top, scale_x, scale_y, value, box);
        for (const auto& [i, code] : under) s.plane.px[i] = code;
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
    window_pump(*s.backend, s);
    if (!take_key(s, key) && s.input.polled_empty) {
        if (const char32_t step = drag_step(s.input.drags, s.drag_source)) {
            push_key(s.keys, step);
        } else {
            window_wait(*s.backend, s);
        }
        take_key(s, key);
    }
    s.input.polled_empty = key.empty();
    return key;
}

std::int64_t clock_ms(Screen& s) { return window_now_ms(*s.backend); }

std::string poll_key_until(Screen& s, std::int64_t deadline_ms) {
    std::string key;
    window_pump(*s.backend, s);
    if (!take_key(s, key)) {
        if (const char32_t step = drag_step(s.input.drags, s.drag_source)) {
            push_key(s.keys, step);
        } else {
            window_wait_until(*s.backend, s, deadline_ms);
        }
        take_key(s, key);
    }
    s.input.polled_empty = false;
    return key;
}

std::string read_chars(Screen& s, int count) {
    busy(s);
    drop_drags(s.input.drags);
    s.input.reading = true;
    std::string out;
    window_pump(*s.backend, s);
    // A repeat of a held key is no answer: only fresh presses are read. Once answered, the repeats of
    // the key still held are dropped, so that the moves that follow see none of them.
    for (int got = 0; got < count;) {
        char32_t key;
        bool repeat;
        if (!pop_key(s.keys, key, repeat)) {
            window_wait(*s.backend, s);
        } else if (!repeat) {
            out += utf8_of(key);
            ++got;
        }
    }
    drop_repeats(s.keys);
    s.input.reading = false;
    return out;
}

void end_program(Screen& s) { window_exit(*s.backend, 0); }

void check_events(Screen& s) { window_pump(*s.backend, s); }

Damage take_dirty(Screen& s) {
    const Damage d = s.scratch.dirty;
    s.scratch.dirty = {};
    return d;
}

bool take_placement(Screen& s, Placement& out) {
    busy(s);
    if (!s.input.placing) return false;
    s.input.placing = false;
    out = std::move(s.input.placement);
    return true;
}

void place(Screen& s, Placement p) {
    s.input.placement = std::move(p);
    s.input.placing = true;
    push_key(s.keys, key_place);
}

void set_drag_source(Screen& s, DragSource source) { s.drag_source = std::move(source); }

void set_apart(Screen& s, int column, int row) {
    busy(s);
    s.apart = {row, column};
}

void set_colours(Screen& s, const std::array<Rgb, 16>& colours) {
    busy(s);
    s.colours = &colours;
}

void pointer_input(Screen& s, const Fit& fit, const PointerEvent& e) {
    if (s.input.reading) return;
    drag_pointer(s.input.drags, s.drag_source, fit, e);
}

char32_t point_key(const Screen& s, int point, int dx, int dy) {
    return s.drag_source.key ? s.drag_source.key(point, dx, dy) : 0;
}

bool reading_chars(const Screen& s) { return s.input.reading; }
