#include "compose.h"

#include <algorithm>

#include "screen.h"

FrameTarget fit_plane(std::uint32_t* pixels, int pitch, int width, int height) {
    const int scale = std::max(1, std::min(width / Plane::width, height / Plane::height));
    return {pixels, pitch, width, height, scale, (width - Plane::width * scale) / 2,
            (height - Plane::height * scale) / 2};
}

void compose(const Screen& s, Rect area, const FrameTarget& t, const TargetPalette& colours) {
    area = intersect(area, full_rect());
    // Plane pixels whose scaled block lies at least partly inside the target.
    const int k = t.scale;
    const auto first = [k](int origin) { return origin >= 0 ? 0 : (-origin) / k; };
    area = intersect(area, {first(t.left), first(t.top), (t.width - t.left + k - 1) / k, (t.height - t.top + k - 1) / k});
    for (int y = area.y0; y < area.y1; ++y) {
        const std::uint8_t* plane = &s.plane.px[y * Plane::width];
        const std::uint8_t* text = &s.text.layer[y * Plane::width];
        const int ty0 = std::max(0, t.top + y * k), ty1 = std::min(t.height, t.top + (y + 1) * k);
        std::uint32_t* row = t.pixels + static_cast<std::ptrdiff_t>(ty0) * t.pitch;
        for (int x = area.x0; x < area.x1; ++x) {
            const std::uint8_t code = text[x] ? text[x] : plane[x];
            const std::uint32_t c = colours[code & 15];
            const int tx0 = std::max(0, t.left + x * k), tx1 = std::min(t.width, t.left + (x + 1) * k);
            for (int tx = tx0; tx < tx1; ++tx) row[tx] = c;
        }
        for (int ty = ty0 + 1; ty < ty1; ++ty) {
            const int tx0 = std::max(0, t.left + area.x0 * k), tx1 = std::min(t.width, t.left + area.x1 * k);
            std::copy(row + tx0, row + tx1, t.pixels + static_cast<std::ptrdiff_t>(ty) * t.pitch + tx0);
        }
    }
}

void fill_border(const FrameTarget& t, std::uint32_t colour) {
    const int x0 = std::max(0, t.left), x1 = std::min(t.width, t.left + Plane::width * t.scale);
    const int y0 = std::max(0, t.top), y1 = std::min(t.height, t.top + Plane::height * t.scale);
    for (int y = 0; y < t.height; ++y) {
        std::uint32_t* row = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch;
        if (y < y0 || y >= y1) {
            std::fill(row, row + t.width, colour);
        } else {
            std::fill(row, row + x0, colour);
            std::fill(row + x1, row + t.width, colour);
        }
    }
}
