// Helpers shared by the tests: a headless screen and pixel sets read off the plane.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "figure.h"
#include "font.h"
#include "headless_window.h"
#include "key_codes.h"
#include "screen.h"

// The key text of a key code, as poll_key gives it.
inline std::string key(char32_t code) { return utf8_of(code); }

// The first figure with its vertices put at the places given, its midpoints computed.
inline Figure figure_at(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy) {
    Figure f{};
    reset_figure(f);
    place_vertices(f, {{{ax, ay}, {bx, by}, {cx, cy}, {dx, dy}}});
    compute_midpoints(f);
    return f;
}

// The dot rule, as the record's aid states it: a plus 9 pixels across and 3 thick about (x, y), within
// the plane.
template <class Each>
void for_each_dot_pixel(int x, int y, Each each) {
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
            if ((dx >= -1 && dx <= 1) || (dy >= -1 && dy <= 1))
                if (x + dx >= 0 && x + dx < Plane::width && y + dy >= 0 && y + dy < Plane::height) each(x + dx, y + dy);
}

using PixelSet = std::set<std::pair<int, int>>;

struct HeadlessScreen {
    Backend backend;
    Screen screen;
    HeadlessScreen() { screen.backend = &backend; }
};

// The pixels of the plane whose code is not background.
inline PixelSet lit_pixels(const Plane& p) {
    PixelSet out;
    for (int y = 0; y < Plane::height; ++y)
        for (int x = 0; x < Plane::width; ++x)
            if (p.px[y * Plane::width + x]) out.insert({x, y});
    return out;
}

inline bool all_background(const Plane& p) {
    return std::all_of(p.px.begin(), p.px.end(), [](std::uint8_t c) { return c == 0; });
}

inline std::uint8_t at(const Plane& p, int x, int y) { return p.px[y * Plane::width + x]; }

// Glyph rows as the hex font writes them: 32 digits for 8 pixels wide, 64 for 16.
inline std::vector<unsigned> hex_rows(const std::string& hex) {
    std::vector<unsigned> rows;
    const std::size_t step = hex.size() / 16;
    for (std::size_t i = 0; i < hex.size(); i += step) rows.push_back(std::stoul(hex.substr(i, step), nullptr, 16));
    return rows;
}

// The pixels of a hex glyph placed with its top-left corner at (x, y), within the plane.
inline PixelSet hex_glyph_pixels(const std::string& hex, int x, int y) {
    const auto rows = hex_rows(hex);
    const int width = hex.size() == 64 ? 16 : 8;
    PixelSet out;
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < width; ++c)
            if (rows[r] & (1u << (width - 1 - c))) {
                const int px = x + c, py = y + r;
                if (px >= 0 && py >= 0 && px < Plane::width && py < Plane::height) out.insert({px, py});
            }
    return out;
}
