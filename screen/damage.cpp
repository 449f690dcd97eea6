/*
 * Keeps touched column blocks as a bitmap, 20 bits a row packed without gaps, so the bits of one
 * row can straddle two words.
 */
#include "damage.h"

#include <algorithm>
#include <bit>

void mark_rect(Damage& d, Rect r) {
    r = intersect(r, full_rect());
    if (is_empty(r)) return;
    const int first = r.x0 / Damage::block, count = (r.x1 - 1) / Damage::block - first + 1;
    const std::uint64_t ones = (std::uint64_t{1} << count) - 1;  // count is at most 20
    for (int y = r.y0; y < r.y1; ++y) {
        const int b = y * Damage::row_blocks + first, shift = b % 64;
        d.bits[b / 64] |= ones << shift;
        // Row 3 starts at bit 60: marked in full, it puts 4 bits in word 0 and the other 16 in
        // word 1.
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
