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
    if (is_empty(area)) return;
    // The target columns of the area, cut to the target; each row is made once and copied k - 1 times.
    const int tx0 = std::max(0, t.left + area.x0 * k), tx1 = std::min(t.width, t.left + area.x1 * k);
    const int skip = tx0 - (t.left + area.x0 * k);  // target pixels of the first block left of the target
    for (int y = area.y0; y < area.y1; ++y) {
        const std::uint8_t* plane = &s.plane.px[y * Plane::width];
        const std::uint8_t* text = &s.text.layer[y * Plane::width];
        const int ty0 = std::max(0, t.top + y * k), ty1 = std::min(t.height, t.top + (y + 1) * k);
        std::uint32_t* row = t.pixels + static_cast<std::ptrdiff_t>(ty0) * t.pitch;
        if (k == 1) {
            for (int x = area.x0; x < area.x1; ++x) row[tx0 + x - area.x0] = colours[(text[x] ? text[x] : plane[x]) & 15];
        } else {
            std::uint32_t* out = row + tx0 - skip;
            std::uint32_t* const end = row + tx1;
            for (int x = area.x0; x < area.x1; ++x) {
                const std::uint32_t c = colours[(text[x] ? text[x] : plane[x]) & 15];
                for (int r = 0; r < k; ++r, ++out)
                    if (out >= row + tx0 && out < end) *out = c;
            }
        }
        for (int ty = ty0 + 1; ty < ty1; ++ty) {
            std::copy(row + tx0, row + tx1, t.pixels + static_cast<std::ptrdiff_t>(ty) * t.pitch + tx0);
        }
    }
}

void changed_rects(Shown& shown, const Screen& s, Rect area, std::vector<Rect>& out) {
    area = intersect(area, full_rect());
    if (is_empty(area)) return;
    constexpr int band = 16, join = 32;
    std::uint8_t changed[Plane::width];
    for (int b0 = area.y0; b0 < area.y1; b0 = (b0 / band + 1) * band) {
        const int b1 = std::min(area.y1, (b0 / band + 1) * band);
        std::fill(changed + area.x0, changed + area.x1, std::uint8_t{0});
        bool any = false;
        for (int y = b0; y < b1; ++y) {
            const std::uint8_t* plane = &s.plane.px[y * Plane::width];
            const std::uint8_t* text = &s.text.layer[y * Plane::width];
            std::uint8_t* seen = &shown.codes[y * Plane::width];
            for (int x = area.x0; x < area.x1; ++x) {
                const std::uint8_t c = text[x] ? text[x] : plane[x];
                if (c == seen[x]) continue;
                seen[x] = c;
                changed[x] = 1;
                any = true;
            }
        }
        if (!any) continue;
        int run_start = -1, run_end = -1;
        for (int x = area.x0; x < area.x1; ++x) {
            if (!changed[x]) continue;
            if (run_start >= 0 && x - run_end > join) {
                out.push_back({run_start, b0, run_end, b1});
                run_start = -1;
            }
            if (run_start < 0) run_start = x;
            run_end = x + 1;
        }
        out.push_back({run_start, b0, run_end, b1});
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
