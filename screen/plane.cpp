#include "plane.h"

#include <algorithm>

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
