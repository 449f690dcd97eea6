#include "present.h"

#include <algorithm>
#include <array>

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
    if (width <= 0 || height <= 0) return {0, 0, 0, 0, 0};
    // s = width / 640 when width * 400 <= height * 640, else height / 400; w and h rounded half up.
    int w, h;
    if (static_cast<long long>(width) * Plane::height <= static_cast<long long>(height) * Plane::width) {
        w = width;
        h = static_cast<int>((2LL * width * Plane::height + Plane::width) / (2 * Plane::width));
    } else {
        h = height;
        w = static_cast<int>((2LL * height * Plane::width + Plane::height) / (2 * Plane::height));
    }
    const bool whole = w % Plane::width == 0 && h == w / Plane::width * Plane::height;
    return {(width - w) / 2, (height - h) / 2, w, h, whole ? w / Plane::width : 0};
}

Point plane_point(const Fit& fit, int x, int y) {
    if (fit.width <= 0 || fit.height <= 0) return {-1e9f, -1e9f};
    return {static_cast<float>((x + 0.5 - fit.left) * Plane::width / fit.width),
            static_cast<float>((y + 0.5 - fit.top) * Plane::height / fit.height)};
}

float grab_reach(const Fit& fit, float device_per_css) {
    const float css = fit.width > 0 ? 22.0f * device_per_css * Plane::width / static_cast<float>(fit.width) : 0.0f;
    return std::max(16.0f, css);
}

namespace {

ScaleAxis make_axis(int device, int plane) {
    ScaleAxis a;
    a.first.reserve(device + 1);
    for (long long d = 0; d < device; ++d) {
        a.first.push_back(static_cast<int>(a.taps.size()));
        // In units of 1 / device of a plane pixel: device pixel d is [d * plane, (d + 1) * plane), plane
        // pixel i is [i * device, (i + 1) * device).
        const long long from = d * plane, to = (d + 1) * plane;
        for (long long i = from / device; i * device < to; ++i) {
            const long long overlap = std::min(to, (i + 1) * device) - std::max(from, i * device);
            if (overlap > 0) a.taps.push_back({static_cast<std::int16_t>(i), static_cast<std::uint16_t>(overlap)});
        }
    }
    a.first.push_back(static_cast<int>(a.taps.size()));
    return a;
}

// Whole scales: each plane pixel becomes a k x k block; each row is made once and copied k - 1 times.
void compose_blocks(const Screen& s, Rect area, const Target& t, const Fit& fit, const TargetPalette& colours) {
    const int k = fit.scale;
    const auto first = [k](int origin) { return origin >= 0 ? 0 : (-origin) / k; };
    area = intersect(area, {first(fit.left), first(fit.top), (t.width - fit.left + k - 1) / k,
                            (t.height - fit.top + k - 1) / k});
    if (is_empty(area)) return;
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

constexpr std::uint8_t mixed = 0xFF;

void scale_row(const Screen& s, int r, int dx0, int dx1, const Scaler& sc, const TargetPalette& colours,
               const PixelFormat& f, ScaledRow& out) {
    out.plane_row = r;
    // The codes of the plane columns under the device columns, text over plane.
    const int i0 = sc.x.taps[sc.x.first[dx0]].index, i1 = sc.x.taps[sc.x.first[dx1] - 1].index + 1;
    const std::uint8_t* plane = &s.plane.px[r * Plane::width];
    const std::uint8_t* text = &s.text.layer[r * Plane::width];
    std::uint8_t codes[Plane::width];
    bool one_code = true;
    for (int i = i0; i < i1; ++i) {
        codes[i] = (text[i] ? text[i] : plane[i]) & 15;
        one_code = one_code && codes[i] == codes[i0];
    }
    out.uniform = one_code ? codes[i0] : -1;  // a row of one colour, as many rows are
    if (one_code) return;
    const ScaleAxis::Tap* taps = sc.x.taps.data();
    const int* first = sc.x.first.data();
    for (int dx = dx0; dx < dx1; ++dx) {
        const int h0 = first[dx], h1 = first[dx + 1];
        std::uint8_t one = codes[taps[h0].index];
        for (int h = h0 + 1; h < h1; ++h)
            if (codes[taps[h].index] != one) one = mixed;
        const int k = dx - dx0;
        out.code[k] = one;
        if (one != mixed) {
            out.packed[k] = colours[one];
            continue;
        }
        std::array<std::uint32_t, 3> c{};
        for (int h = h0; h < h1; ++h) {
            const Rgb& rgb = palette[codes[taps[h].index]];
            const std::uint32_t w = taps[h].weight;
            c[0] += w * rgb.r, c[1] += w * rgb.g, c[2] += w * rgb.b;
        }
        out.sum[k] = c;
        // A device row inside this plane row: 640ths rounded half up.
        out.packed[k] = f.opaque | (((c[0] + 320) / 640) << f.red_shift) | (((c[1] + 320) / 640) << f.green_shift) |
                        (((c[2] + 320) / 640) << f.blue_shift);
    }
}

// Other scales: each device pixel is the area-weighted average of the plane pixels under it. Each
// plane row is scaled across once; a device row inside one plane row copies it, and a device row
// across plane rows blends them, except where they have one code in common.
void compose_weighted(const Screen& s, Rect device, const Target& t, Scaler& sc, const PixelFormat& f) {
    const Fit& fit = sc.fit;
    device = intersect(intersect(device, {fit.left, fit.top, fit.left + fit.width, fit.top + fit.height}),
                       {0, 0, t.width, t.height});
    if (is_empty(device)) return;
    const TargetPalette colours = pack_palette(f);
    const int dx0 = device.x0 - fit.left, dx1 = device.x1 - fit.left, n = dx1 - dx0;
    // The plane rows in use, one per vertical tap at most; rows come in order, so a ring is enough.
    auto& rows = sc.rows;
    rows.resize(static_cast<std::size_t>(sc.max_rows));
    for (ScaledRow& r : rows) {  // grown, never shrunk: the first n entries are this call's
        r.plane_row = -1;
        if (r.packed.size() < static_cast<std::size_t>(n)) {
            r.packed.resize(n);
            r.code.resize(n);
            r.sum.resize(n);
        }
    }
    const auto row = [&](int r) -> const ScaledRow& {
        ScaledRow& slot = rows[static_cast<std::size_t>(r % sc.max_rows)];
        if (slot.plane_row != r) scale_row(s, r, dx0, dx1, sc, colours, f, slot);
        return slot;
    };
    auto& under = sc.under;
    for (int y = device.y0; y < device.y1; ++y) {
        std::uint32_t* out = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch + device.x0;
        const int v0 = sc.y.first[y - fit.top], v1 = sc.y.first[y - fit.top + 1];
        under.clear();
        int uniform = -2;  // the code all rows under this device row have throughout, else -1
        for (int v = v0; v < v1; ++v) {
            const ScaledRow& r = row(sc.y.taps[v].index);
            under.push_back(&r);
            uniform = uniform == -2 || uniform == r.uniform ? r.uniform : -1;
        }
        if (uniform >= 0) {
            std::fill_n(out, n, colours[uniform]);
            continue;
        }
        if (under.size() == 1) {
            std::copy_n(under[0]->packed.begin(), n, out);
            continue;
        }
        const auto code_of = [](const ScaledRow& r, int k) {
            return r.uniform >= 0 ? static_cast<std::uint8_t>(r.uniform) : r.code[k];
        };
        for (int k = 0; k < n; ++k) {
            std::uint8_t one = code_of(*under[0], k);
            for (std::size_t v = 1; v < under.size() && one != mixed; ++v)
                if (code_of(*under[v], k) != one) one = mixed;
            if (one != mixed) {
                out[k] = colours[one];
                continue;
            }
            // Sums of 640 * 400 = 256000ths of a channel value, rounded half up.
            std::uint32_t c[3] = {128000, 128000, 128000};
            for (std::size_t v = 0; v < under.size(); ++v) {
                const ScaledRow& r = *under[v];
                const std::uint32_t w = sc.y.taps[v0 + static_cast<int>(v)].weight;
                const std::uint8_t code = code_of(r, k);
                if (code != mixed) {
                    const Rgb& rgb = palette[code];
                    c[0] += w * 640 * rgb.r, c[1] += w * 640 * rgb.g, c[2] += w * 640 * rgb.b;
                } else {
                    c[0] += w * r.sum[k][0], c[1] += w * r.sum[k][1], c[2] += w * r.sum[k][2];
                }
            }
            out[k] = f.opaque | ((c[0] / 256000) << f.red_shift) | ((c[1] / 256000) << f.green_shift) |
                     ((c[2] / 256000) << f.blue_shift);
        }
    }
}

}  // namespace

Scaler make_scaler(const Fit& fit) {
    Scaler sc{fit, {}, {}, 1, {}, {}};
    if (!fit.scale && fit.width > 0 && fit.height > 0) {
        sc.x = make_axis(fit.width, Plane::width);
        sc.y = make_axis(fit.height, Plane::height);
        for (int d = 0; d < fit.height; ++d) sc.max_rows = std::max(sc.max_rows, sc.y.first[d + 1] - sc.y.first[d]);
    }
    return sc;
}

Rect device_area(const Fit& fit, Rect area) {
    const auto lo = [](int p, int device, int plane) { return static_cast<int>(static_cast<long long>(p) * device / plane); };
    const auto hi = [](int p, int device, int plane) {
        return static_cast<int>((static_cast<long long>(p) * device + plane - 1) / plane);
    };
    return {fit.left + lo(area.x0, fit.width, Plane::width), fit.top + lo(area.y0, fit.height, Plane::height),
            fit.left + hi(area.x1, fit.width, Plane::width), fit.top + hi(area.y1, fit.height, Plane::height)};
}

void compose(const Screen& s, Rect area, const Target& t, Scaler& scaler, const PixelFormat& f) {
    area = intersect(area, full_rect());
    if (is_empty(area) || scaler.fit.width <= 0) return;
    if (scaler.fit.scale) {
        compose_blocks(s, area, t, scaler.fit, pack_palette(f));
    } else {
        compose_weighted(s, device_area(scaler.fit, area), t, scaler, f);
    }
}

void fill_border(const Target& t, const Fit& fit, std::uint32_t colour) {
    const int x0 = std::clamp(fit.left, 0, t.width), x1 = std::clamp(fit.left + fit.width, x0, t.width);
    const int y0 = std::clamp(fit.top, 0, t.height), y1 = std::clamp(fit.top + fit.height, y0, t.height);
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

void compose_frame(const Screen& s, const Target& t, const PixelFormat& f) {
    Scaler scaler = make_scaler(fit_plane(t.width, t.height));
    fill_border(t, scaler.fit, pack_palette(f)[0]);
    compose(s, full_rect(), t, scaler, f);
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
    const Fit fit = fit_plane(t.width, t.height);
    if (fit.left != p.scaler.fit.left || fit.top != p.scaler.fit.top || fit.width != p.scaler.fit.width ||
        fit.height != p.scaler.fit.height) {
        p.scaler = make_scaler(fit);
    }
    changed_rects(p.shown, s, area, p.changed);
    const Rect bounds{0, 0, t.width, t.height};
    if (p.whole) fill_border(t, fit, p.colours[0]);
    for (const Rect& r : p.changed) {
        compose(s, r, t, p.scaler, p.format);
        if (p.whole) continue;
        const Rect out = intersect(device_area(fit, r), bounds);
        if (!is_empty(out)) p.blits.push_back(out);
    }
    if (p.whole) p.blits.push_back(bounds);
    p.whole = false;
    return p.blits;
}
