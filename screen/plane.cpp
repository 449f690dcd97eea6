#include "plane.h"

#include <algorithm>
#include <bit>

const std::array<Rgb, 16> palette = {{
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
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
    const int first = r.x0 / Damage::block, last = (r.x1 - 1) / Damage::block;
    const std::uint32_t blocks = static_cast<std::uint32_t>((std::uint64_t{2} << last) - (std::uint64_t{1} << first));
    for (int y = r.y0; y < r.y1; ++y) d.rows[y] |= blocks;
}

bool is_empty(const Damage& d) {
    return std::all_of(d.rows.begin(), d.rows.end(), [](std::uint32_t r) { return r == 0; });
}

Rect bounds(const Damage& d) {
    Rect out;
    for (int y = 0; y < Plane::height; ++y) {
        if (const std::uint32_t r = d.rows[y]) {
            out =
                unite(out, {std::countr_zero(r) * Damage::block, y, (32 - std::countl_zero(r)) * Damage::block, y + 1});
        }
    }
    return out;
}
