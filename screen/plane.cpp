#include "plane.h"

#include <algorithm>
#include <bit>

const std::array<Rgb, 16> palette = {{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

// Chosen by their contrast on white (WCAG 2): the lines, labels and text 15, 11, 13 and the diagonals'
// 14 at 6.6:1 or more; what exclusive-or makes where they overlap (15^11 = 4, 14^15 = 1, 14^11 = 5,
// 14^4 = 10) at 5.6:1 or more.
const std::array<Rgb, 16> bright_palette = {{
    {255, 255, 255},
    {0, 0, 170},
    {0, 120, 0},
    {0, 110, 110},
    {170, 0, 0},
    {140, 0, 140},
    {140, 70, 0},
    {90, 90, 90},
    {80, 80, 80},
    {40, 40, 200},
    {0, 120, 50},
    {0, 80, 170},
    {190, 0, 0},
    {150, 0, 130},
    {150, 70, 0},
    {0, 0, 0},
}};

Rect unite(const Rect& a, const Rect& b) {
    if (is_empty(a)) return b;
    if (is_empty(b)) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Rect intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    return is_empty(r) ? Rect{} : r;
}

void mark_rect(Damage& d, Rect r) {
    r = intersect(r, full_rect());
    if (is_empty(r)) return;
    const int first = r.x0 / Damage::block, count = (r.x1 - 1) / Damage::block - first + 1;
    const std::uint64_t ones = (std::uint64_t{1} << count) - 1;  // count is at most 20
    for (int y = r.y0; y < r.y1; ++y) {
        const int b = y * Damage::row_blocks + first, shift = b % 64;
        d.bits[b / 64] |= ones << shift;
        if (shift + count > 64) d.bits[b / 64 + 1] |= ones >> (64 - shift);
    }
}

bool is_empty(const Damage& d) {
    return std::all_of(d.bits.begin(), d.bits.end(), [](std::uint64_t w) { return w == 0; });
}

Rect bounds(const Damage& d) {
    Rect out;
    for (int y = 0; y < Plane::height; ++y) {
        if (const std::uint32_t r = blocks_of_row(d, y)) {
            out =
                unite(out, {std::countr_zero(r) * Damage::block, y, (32 - std::countl_zero(r)) * Damage::block, y + 1});
        }
    }
    return out;
}
