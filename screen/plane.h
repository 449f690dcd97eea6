// The 640x400 pixel plane of palette codes, its palette and the rectangles used to track changes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open: x0 <= x < x1
};

// A position on the plane, in plane pixels: x to the right, y down.
struct Point {
    float x;
    float y;
};

struct Rgb {
    std::uint8_t r, g, b;
};

struct Plane {
    static constexpr int width = 640;
    static constexpr int height = 400;
    std::vector<std::uint8_t> px = std::vector<std::uint8_t>(width * height);  // palette codes, 0 is background
};

// Sixteen colours, the usual order of 16-colour displays; codes 0-15 address it, other codes wrap.
extern const std::array<Rgb, 16> palette;

constexpr Rect full_rect() { return {0, 0, Plane::width, Plane::height}; }
inline bool is_empty(const Rect& r) { return r.x0 >= r.x1 || r.y0 >= r.y1; }
Rect unite(const Rect& a, const Rect& b);
Rect intersect(const Rect& a, const Rect& b);

// What changed, finer than one rectangle: for each plane row, the blocks of 32 columns touched (bit
// k: columns 32 k to 32 k + 31). A slanted outline touches a block or two of each row it crosses,
// a small part of its box.
struct Damage {
    static constexpr int block = 32;
    std::array<std::uint32_t, Plane::height> rows{};
};
void mark_rect(Damage& d, Rect r);
bool is_empty(const Damage& d);
inline Damage whole_damage() {
    Damage d;
    mark_rect(d, full_rect());
    return d;
}
Rect bounds(const Damage& d);  // the smallest rectangle of whole blocks that holds it
