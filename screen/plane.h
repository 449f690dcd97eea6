// The 640x400 pixel plane of palette codes, its palettes, and the points and rectangles on it.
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
// The same codes for bright rooms: a white background, and every code that can show a colour that
// reads on white (at least 4.5:1 for lines and text, 3:1 for what exclusive-or makes of overlaps).
extern const std::array<Rgb, 16> bright_palette;

constexpr Rect full_rect() { return {0, 0, Plane::width, Plane::height}; }
inline bool is_empty(const Rect& r) { return r.x0 >= r.x1 || r.y0 >= r.y1; }
Rect unite(const Rect& a, const Rect& b);
Rect intersect(const Rect& a, const Rect& b);
