// What changed on the plane since a present, finer than one rectangle: the blocks of 32 columns of
// each row that were touched.
#pragma once

#include <array>
#include <cstdint>

#include "plane.h"

// What changed, finer than one rectangle: the blocks of 32 columns of each plane row that were
// touched. A slanted outline touches a block or two of each row it crosses, a small part of its box.
// Block b of row y is bit y * 20 + b, so the two halves of a 64-pixel word of the plane are bits 2 w
// and 2 w + 1 of its word index w.
struct Damage {
    static constexpr int block = 32;
    static constexpr int row_blocks = Plane::width / block;
    std::array<std::uint64_t, (Plane::height * row_blocks + 63) / 64> bits{};
};
// The touched blocks of row y: bit k for columns 32 k to 32 k + 31.
inline std::uint32_t blocks_of_row(const Damage& d, int y) {
    const int first = y * Damage::row_blocks, word = first / 64, shift = first % 64;
    std::uint64_t v = d.bits[word] >> shift;
    if (shift > 64 - Damage::row_blocks) v |= d.bits[word + 1] << (64 - shift);
    return static_cast<std::uint32_t>(v & ((1u << Damage::row_blocks) - 1));
}
// Marks the blocks of 64-pixel plane word w (pixels 64 w to 64 w + 63) whose halves hold set bits of
// `pixels`, one bit a pixel: the halves are blocks 2 w and 2 w + 1, bits 2 w % 64 and 2 w % 64 + 1
// of Damage word w / 32.
inline void mark_word(Damage& d, std::uint32_t w, std::uint64_t pixels) {
    static_assert(Plane::width % 64 == 0 && Damage::block == 32);
    const std::uint64_t halves = ((pixels & 0xFFFFFFFFu) ? 1u : 0u) | ((pixels >> 32) ? 2u : 0u);
    d.bits[w / 32] |= halves << (2 * w % 64);
}
void mark_rect(Damage& d, Rect r);
bool is_empty(const Damage& d);
inline Damage whole_damage() {
    Damage d;
    mark_rect(d, full_rect());
    return d;
}
Rect bounds(const Damage& d);  // the smallest rectangle of whole blocks that holds it
