#include "present.h"

#include <algorithm>

#include "backend.h"
#include "screen.h"

TargetPalette pack_palette(const PixelFormat& f) {
    TargetPalette out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = f.opaque | (std::uint32_t{palette[i].r} << f.red_shift) | (std::uint32_t{palette[i].g} << f.green_shift) |
                 (std::uint32_t{palette[i].b} << f.blue_shift);
    }
    return out;
}

Fit fit_plane(int width, int height) {
    const int scale = std::max(1, std::min(width / Plane::width, height / Plane::height));
    return {scale, (width - Plane::width * scale) / 2, (height - Plane::height * scale) / 2};
}

void compose(const Screen& s, Rect area, const Target& t, const Fit& fit, const TargetPalette& colours) {
    area = intersect(area, full_rect());
    // Plane pixels whose scaled block lies at least partly inside the target.
    const int k = fit.scale;
    const auto first = [k](int origin) { return origin >= 0 ? 0 : (-origin) / k; };
    area = intersect(area, {first(fit.left), first(fit.top), (t.width - fit.left + k - 1) / k,
                            (t.height - fit.top + k - 1) / k});
    if (is_empty(area)) return;
    // The target columns of the area, cut to the target; each row is made once and copied k - 1 times.
    const int tx0 = std::max(0, fit.left + area.x0 * k), tx1 = std::min(t.width, fit.left + area.x1 * k);
    const int skip = tx0 - (fit.left + area.x0 * k);  // target pixels of the first block left of the target
    for (int y = area.y0; y < area.y1; ++y) {
        const std::uint8_t* plane = &s.plane.px[y * Plane::width];
        const std::uint8_t* text = &s.text.layer[y * Plane::width];
        const int ty0 = std::max(0, fit.top + y * k), ty1 = std::min(t.height, fit.top + (y + 1) * k);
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

void fill_border(const Target& t, const Fit& fit, std::uint32_t colour) {
    const int x0 = std::max(0, fit.left), x1 = std::min(t.width, fit.left + Plane::width * fit.scale);
    const int y0 = std::max(0, fit.top), y1 = std::min(t.height, fit.top + Plane::height * fit.scale);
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

void compose_frame(const Screen& s, const Target& t, const TargetPalette& colours) {
    const Fit fit = fit_plane(t.width, t.height);
    fill_border(t, fit, colours[0]);
    compose(s, full_rect(), t, fit, colours);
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

void present_whole(Presenter& p) { p.whole = true; }

void set_pixel_format(Presenter& p, const PixelFormat& f) {
    if (f.red_shift == p.format.red_shift && f.green_shift == p.format.green_shift &&
        f.blue_shift == p.format.blue_shift && f.opaque == p.format.opaque) {
        return;
    }
    p.format = f;
    p.colours = pack_palette(f);
    p.whole = true;
}

const std::vector<Rect>& present(Presenter& p, Screen& s, const Target& t) {
    p.changed.clear();
    p.blits.clear();
    Rect area = take_dirty(s);
    if (p.whole) {
        std::fill(p.shown.codes.begin(), p.shown.codes.end(), std::uint8_t{0xFF});
        area = full_rect();
    }
    if (is_empty(area) || t.width <= 0 || t.height <= 0) return p.blits;
    changed_rects(p.shown, s, area, p.changed);
    const Fit fit = fit_plane(t.width, t.height);
    const Rect bounds{0, 0, t.width, t.height};
    if (p.whole) fill_border(t, fit, p.colours[0]);
    for (const Rect& r : p.changed) {
        compose(s, r, t, fit, p.colours);
        if (p.whole) continue;
        const int k = fit.scale;
        const Rect out = intersect({fit.left + r.x0 * k, fit.top + r.y0 * k, fit.left + r.x1 * k, fit.top + r.y1 * k}, bounds);
        if (!is_empty(out)) p.blits.push_back(out);
    }
    if (p.whole) p.blits.push_back(bounds);
    p.whole = false;
    return p.blits;
}
