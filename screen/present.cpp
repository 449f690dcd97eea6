#include "present.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "backend.h"
#include "screen.h"

namespace {

std::uint32_t pack(const PixelFormat& f, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return f.opaque | (r << f.red_shift) | (g << f.green_shift) | (b << f.blue_shift);
}

// Device column (row) edges of plane edge p: the first device pixel at or after it, and the end of
// those before it. Device pixel d overlaps plane pixel i where d * plane < (i + 1) * device and
// i * device < (d + 1) * plane.
int device_edge_from(int p, int device, int plane) {
    return static_cast<int>(static_cast<long long>(p) * device / plane);
}
int device_edge_to(int p, int device, int plane) {
    return static_cast<int>((static_cast<long long>(p) * device + plane - 1) / plane);
}

}  // namespace

TargetPalette pack_palette(const PixelFormat& f) {
    TargetPalette out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = pack(f, palette[i].r, palette[i].g, palette[i].b);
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
    bool two_at_most = true;
    for (long long d = 0; d < device; ++d) two_at_most = two_at_most && a.first[d + 1] - a.first[d] <= 2;
    if (two_at_most) {
        for (long long d = 0; d < device; ++d) {
            const ScaleAxis::Tap first = a.taps[a.first[d]], last = a.taps[a.first[d + 1] - 1];
            a.pairs.push_back({first.index, last.index, first.weight});
        }
    }
    return a;
}

// Whole scales: each plane pixel becomes a k x k block; each row is made once and copied k - 1 times.
void compose_blocks(const FrameCodes& codes, Rect area, const Target& t, const Fit& fit, const TargetPalette& colours) {
    const int k = fit.scale;
    const auto first = [k](int origin) { return origin >= 0 ? 0 : (-origin) / k; };
    area = intersect(area, {first(fit.left), first(fit.top), (t.width - fit.left + k - 1) / k,
                            (t.height - fit.top + k - 1) / k});
    if (is_empty(area)) return;
    const int tx0 = std::max(0, fit.left + area.x0 * k), tx1 = std::min(t.width, fit.left + area.x1 * k);
    const int skip = tx0 - (fit.left + area.x0 * k);  // target pixels of the first block left of the target
    for (int y = area.y0; y < area.y1; ++y) {
        const std::uint8_t* code = &codes[static_cast<std::size_t>(y) * Plane::width];
        const int ty0 = std::max(0, fit.top + y * k), ty1 = std::min(t.height, fit.top + (y + 1) * k);
        std::uint32_t* row = t.pixels + static_cast<std::ptrdiff_t>(ty0) * t.pitch;
        if (k == 1) {
            for (int x = area.x0; x < area.x1; ++x) row[tx0 + x - area.x0] = colours[code[x]];
        } else {
            std::uint32_t* out = row + tx0 - skip;
            std::uint32_t* const end = row + tx1;
            for (int x = area.x0; x < area.x1; ++x) {
                const std::uint32_t c = colours[code[x]];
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

// The device pixels of the picture that lie in the target.
Rect picture_in(const Fit& fit, const Target& t) {
    return intersect({fit.left, fit.top, fit.left + fit.width, fit.top + fit.height}, {0, 0, t.width, t.height});
}

void scale_row(const FrameCodes& frame, int r, int dx0, int dx1, const Scaler& sc, const TargetPalette& colours,
               const PixelFormat& f, ScaledRow& out) {
    out.plane_row = r;
    const int i0 = sc.x.taps[sc.x.first[dx0]].index, i1 = sc.x.taps[sc.x.first[dx1] - 1].index + 1;
    const std::uint8_t* codes = &frame[static_cast<std::size_t>(r) * Plane::width];
    out.uniform = std::all_of(codes + i0, codes + i1, [&](std::uint8_t c) { return c == codes[i0]; }) ? codes[i0] : -1;
    if (out.uniform >= 0) return;  // a row of one colour, as many rows are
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
        out.packed[k] = pack(f, (c[0] + 320) / 640, (c[1] + 320) / 640, (c[2] + 320) / 640);
    }
}

// Other scales, for areas of many rows: each plane row is scaled across once; a device row inside one
// plane row copies it, and a device row across plane rows blends them, except where they have one
// code in common.
void compose_rows(const FrameCodes& codes, Rect device, const Target& t, Scaler& sc, const TargetPalette& colours,
                  const PixelFormat& f) {
    const Fit& fit = sc.fit;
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
        if (slot.plane_row != r) scale_row(codes, r, dx0, dx1, sc, colours, f, slot);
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
            out[k] = pack(f, c[0] / 256000, c[1] / 256000, c[2] / 256000);
        }
    }
}

// The palette's channels for weighted sums: red and blue 32 bits apart, so that one multiplication
// weighs both (a sum of weights up to 256000 times 255 stays below 2^32), and green.
struct Channels {
    std::array<std::uint64_t, 16> red_blue;
    std::array<std::uint32_t, 16> green;
};

Channels channels() {
    Channels c{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        c.red_blue[i] = std::uint64_t{palette[i].r} << 32 | palette[i].b;
        c.green[i] = palette[i].g;
    }
    return c;
}

// Weighted sums of `whole` ths, rounded half up, as a pixel.
std::uint32_t pack_sums(const PixelFormat& f, std::uint64_t red_blue, std::uint32_t green, std::uint32_t whole) {
    return pack(f, static_cast<std::uint32_t>(((red_blue >> 32) + whole / 2) / whole), (green + whole / 2) / whole,
                static_cast<std::uint32_t>(((red_blue & 0xFFFFFFFFu) + whole / 2) / whole));
}

// One device row, columns x0 to x1, where no device pixel overlaps more than two plane pixels across
// or down (scales of 1 and more): rows up and down weigh wy and 400 - wy, each column's pair likewise.
void blend_pairs(const std::uint8_t* up, const std::uint8_t* down, std::uint32_t wy, const ScaleAxis::Pair* columns,
                 std::uint32_t* out, int x0, int x1, const TargetPalette& colours, const Channels& ch,
                 const PixelFormat& f) {
    const std::uint32_t wy2 = Plane::height - wy;
    for (int x = x0; x < x1; ++x) {
        const ScaleAxis::Pair p = columns[x];
        const std::uint8_t a = up[p.first], b = up[p.second], c = down[p.first], d = down[p.second];
        if (a == b && a == c && a == d) {
            out[x] = colours[a];
            continue;
        }
        const std::uint32_t wl = p.weight, wr = Plane::width - p.weight;
        const std::uint32_t wa = wy * wl, wb = wy * wr, wc = wy2 * wl, wd = wy2 * wr;
        out[x] = pack_sums(f, wa * ch.red_blue[a] + wb * ch.red_blue[b] + wc * ch.red_blue[c] + wd * ch.red_blue[d],
                           wa * ch.green[a] + wb * ch.green[b] + wc * ch.green[c] + wd * ch.green[d], 256000);
    }
}

// The same for a device row inside one plane row: only the columns' pairs blend, in 640ths.
void blend_across(const std::uint8_t* row, const ScaleAxis::Pair* columns, std::uint32_t* out, int x0, int x1,
                  const TargetPalette& colours, const Channels& ch, const PixelFormat& f) {
    for (int x = x0; x < x1; ++x) {
        const ScaleAxis::Pair p = columns[x];
        const std::uint8_t a = row[p.first], b = row[p.second];
        if (a == b) {
            out[x] = colours[a];
            continue;
        }
        const std::uint32_t wl = p.weight, wr = Plane::width - p.weight;
        out[x] = pack_sums(f, wl * ch.red_blue[a] + wr * ch.red_blue[b], wl * ch.green[a] + wr * ch.green[b], 640);
    }
}

// Scales below 1, where a device pixel may overlap more than two plane pixels across or down: each
// device pixel on its own, the same sums as compose_rows without scaling whole rows first.
void compose_pixels(const FrameCodes& codes, Rect device, const Target& t, const Scaler& sc,
                    const TargetPalette& colours, const Channels& ch, const PixelFormat& f) {
    const Fit& fit = sc.fit;
    const ScaleAxis::Tap *xt = sc.x.taps.data(), *yt = sc.y.taps.data();
    const int *xf = sc.x.first.data() - fit.left, *yf = sc.y.first.data() - fit.top;
    for (int y = device.y0; y < device.y1; ++y) {
        std::uint32_t* out = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch;
        const int v0 = yf[y], v1 = yf[y + 1];
        for (int x = device.x0; x < device.x1; ++x) {
            const int h0 = xf[x], h1 = xf[x + 1];
            const std::uint8_t one = codes[yt[v0].index * Plane::width + xt[h0].index];
            bool same = true;
            for (int v = v0; v < v1 && same; ++v) {
                const std::uint8_t* row = &codes[yt[v].index * Plane::width];
                for (int h = h0; h < h1; ++h) same = same && row[xt[h].index] == one;
            }
            if (same) {
                out[x] = colours[one];
                continue;
            }
            std::uint64_t red_blue = 0;
            std::uint32_t green = 0;
            for (int v = v0; v < v1; ++v) {
                const std::uint8_t* row = &codes[yt[v].index * Plane::width];
                for (int h = h0; h < h1; ++h) {
                    const std::uint32_t w = std::uint32_t{yt[v].weight} * xt[h].weight;
                    red_blue += w * ch.red_blue[row[xt[h].index]];
                    green += w * ch.green[row[xt[h].index]];
                }
            }
            out[x] = pack_sums(f, red_blue, green, 256000);
        }
    }
}

// The device pixels of the runs, each once: device row by device row, the union of the columns of
// the runs in the one or two plane rows under it.
void compose_runs_by_pairs(const FrameCodes& codes, const std::vector<Rect>& runs, const Target& t, Scaler& sc,
                           const TargetPalette& colours, const PixelFormat& f) {
    const Fit& fit = sc.fit;
    const Rect clip = picture_in(fit, t);
    auto& starts = sc.row_runs;  // the runs of plane row r are runs[starts[r]] to runs[starts[r + 1] - 1]
    starts.assign(Plane::height + 1, 0);
    for (const Rect& r : runs) ++starts[r.y0 + 1];
    for (int r = 0; r < Plane::height; ++r) starts[r + 1] += starts[r];
    const ScaleAxis::Pair* columns = sc.x.pairs.data() - fit.left;
    const Channels ch = channels();
    auto& spans = sc.spans;
    int done = clip.y0;  // device rows above it are composed
    for (int row = 0; row < Plane::height; ++row) {
        if (starts[row] == starts[row + 1]) continue;
        const int y1 = std::min(clip.y1, sc.y_to[row + 1]);
        int inside = -1;  // the last device row composed that lies inside this plane row
        for (int y = std::max(done, sc.y_from[row]); y < y1; ++y) {
            const ScaleAxis::Pair under = sc.y.pairs[y - fit.top];
            std::uint32_t* out = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch;
            const bool one_row = under.first == under.second;
            // Device rows inside one plane row are alike: the first is composed, the others copy it.
            if (one_row && inside >= 0) {
                const std::uint32_t* from = t.pixels + static_cast<std::ptrdiff_t>(inside) * t.pitch;
                for (const auto& [x0, x1] : spans) std::copy(from + x0, from + x1, out + x0);
                continue;
            }
            // The runs of both rows in order of their columns, joined where they meet or overlap.
            spans.clear();
            int i = starts[under.first], i_end = starts[under.first + 1];
            int j = one_row ? i_end : starts[under.second], j_end = one_row ? i_end : starts[under.second + 1];
            while (i < i_end || j < j_end) {
                const Rect& r = (j >= j_end || (i < i_end && runs[i].x0 <= runs[j].x0)) ? runs[i++] : runs[j++];
                const int x0 = std::max(clip.x0, sc.x_from[r.x0]), x1 = std::min(clip.x1, sc.x_to[r.x1]);
                if (!spans.empty() && x0 <= spans.back().second) {
                    spans.back().second = std::max(spans.back().second, x1);
                } else {
                    spans.push_back({x0, x1});
                }
            }
            const std::uint8_t* up = &codes[static_cast<std::size_t>(under.first) * Plane::width];
            const std::uint8_t* down = &codes[static_cast<std::size_t>(under.second) * Plane::width];
            if (one_row) {
                for (const auto& [x0, x1] : spans) blend_across(up, columns, out, x0, x1, colours, ch, f);
                inside = y;
            } else {
                for (const auto& [x0, x1] : spans)
                    blend_pairs(up, down, under.weight, columns, out, x0, x1, colours, ch, f);
            }
        }
        done = std::max(done, y1);
    }
}

}  // namespace

Scaler make_scaler(const Fit& fit) {
    Scaler sc{};
    sc.fit = fit;
    if (!fit.scale && fit.width > 0 && fit.height > 0) {
        sc.x = make_axis(fit.width, Plane::width);
        sc.y = make_axis(fit.height, Plane::height);
        for (int d = 0; d < fit.height; ++d) sc.max_rows = std::max(sc.max_rows, sc.y.first[d + 1] - sc.y.first[d]);
        const auto edges = [](int device, int plane, int origin, std::vector<int>& from, std::vector<int>& to) {
            for (int p = 0; p <= plane; ++p) {
                from.push_back(origin + device_edge_from(p, device, plane));
                to.push_back(origin + device_edge_to(p, device, plane));
            }
        };
        edges(fit.width, Plane::width, fit.left, sc.x_from, sc.x_to);
        edges(fit.height, Plane::height, fit.top, sc.y_from, sc.y_to);
    }
    return sc;
}

Rect device_area(const Fit& fit, Rect area) {
    return {fit.left + device_edge_from(area.x0, fit.width, Plane::width),
            fit.top + device_edge_from(area.y0, fit.height, Plane::height),
            fit.left + device_edge_to(area.x1, fit.width, Plane::width),
            fit.top + device_edge_to(area.y1, fit.height, Plane::height)};
}

void frame_codes(const Screen& s, Rect area, FrameCodes& codes) {
    area = intersect(area, full_rect());
    for (int y = area.y0; y < area.y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * Plane::width;
        for (int x = area.x0; x < area.x1; ++x) {
            const std::uint8_t text = s.text.layer[row + x];
            codes[row + x] = (text ? text : s.plane.px[row + x]) & 15;
        }
    }
}

namespace {

// device_area from the scaler's tables, for a fit that is not a whole scale.
Rect device_area(const Scaler& sc, Rect area) {
    return {sc.x_from[area.x0], sc.y_from[area.y0], sc.x_to[area.x1], sc.y_to[area.y1]};
}

void compose_area(const FrameCodes& codes, Rect area, const Target& t, Scaler& scaler, const PixelFormat& f,
                  const TargetPalette& colours) {
    area = intersect(area, full_rect());
    const Fit& fit = scaler.fit;
    if (is_empty(area) || fit.width <= 0) return;
    if (fit.scale) {
        compose_blocks(codes, area, t, fit, colours);
        return;
    }
    const Rect device = intersect(device_area(scaler, area), picture_in(fit, t));
    if (is_empty(device)) return;
    compose_rows(codes, device, t, scaler, colours, f);
}

void compose_runs_with(const FrameCodes& codes, const std::vector<Rect>& runs, const Target& t, Scaler& scaler,
                       const PixelFormat& f, const TargetPalette& colours) {
    const Fit& fit = scaler.fit;
    if (fit.width <= 0) return;
    if (fit.scale) {
        for (const Rect& r : runs) compose_blocks(codes, r, t, fit, colours);
    } else if (!scaler.x.pairs.empty() && !scaler.y.pairs.empty()) {
        compose_runs_by_pairs(codes, runs, t, scaler, colours, f);
    } else {
        const Rect clip = picture_in(fit, t);
        const Channels ch = channels();
        for (const Rect& r : runs) {
            const Rect device = intersect(device_area(scaler, r), clip);
            if (!is_empty(device)) compose_pixels(codes, device, t, scaler, colours, ch, f);
        }
    }
}

}  // namespace

void compose(const FrameCodes& codes, Rect area, const Target& t, Scaler& scaler, const PixelFormat& f) {
    compose_area(codes, area, t, scaler, f, pack_palette(f));
}

void compose_runs(const FrameCodes& codes, const std::vector<Rect>& runs, const Target& t, Scaler& scaler,
                  const PixelFormat& f) {
    compose_runs_with(codes, runs, t, scaler, f, pack_palette(f));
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
    FrameCodes codes(Plane::width * Plane::height);
    frame_codes(s, full_rect(), codes);
    fill_border(t, scaler.fit, pack_palette(f)[0]);
    compose(codes, full_rect(), t, scaler, f);
}

namespace {

constexpr std::uint64_t low_nibbles = 0x0F0F0F0F0F0F0F0Full;

// 0x80 in each byte of v that is not zero, else 0; no carry crosses a byte.
std::uint64_t nonzero_bytes(std::uint64_t v) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    return (((v & low7) + low7) | v) & ~low7;
}

// Eight pixels as shown, text over plane: where a text byte is set it is the code, else the plane's.
std::uint64_t shown_eight(std::uint64_t text, std::uint64_t plane) {
    const std::uint64_t is_text = (nonzero_bytes(text) >> 7) * 0xFF;
    return ((text & is_text) | (plane & ~is_text)) & low_nibbles;
}

}  // namespace

void find_changes(Shown& shown, const Screen& s, const Damage& damage, Changes& out) {
    constexpr int band = 16, join = 32, join_run = 3;
    for (int b0 = 0; b0 < Plane::height; b0 += band) {
        const int b1 = b0 + band;
        std::uint32_t blocks = 0;
        for (int y = b0; y < b1; ++y) blocks |= blocks_of_row(damage, y);
        if (!blocks) continue;
        std::uint64_t changed[Plane::width / 64] = {};  // the band's columns that changed, a bit each
        int top = -1, bottom = -1;                      // the rows of the band that changed
        for (int y = b0; y < b1; ++y) {
            const std::uint8_t* plane = &s.plane.px[y * Plane::width];
            const std::uint8_t* text = &s.text.layer[y * Plane::width];
            std::uint8_t* seen = &shown.codes[y * Plane::width];
            Rect run{-1, y, -1, y + 1};
            for (std::uint32_t left = blocks_of_row(damage, y); left; left &= left - 1) {
                const int from = std::countr_zero(left) * Damage::block, to = from + Damage::block;
                const bool ink = !see_through(s.text, from, to, y);
                // Eight pixels a word: most of what was damaged shows what it showed.
                for (int x = from; x < to; x += 8) {
                    std::uint64_t t = 0, p, was;
                    if (ink) std::memcpy(&t, text + x, 8);
                    std::memcpy(&p, plane + x, 8);
                    std::memcpy(&was, seen + x, 8);
                    const std::uint64_t now = shown_eight(t, p), differ = nonzero_bytes(now ^ was);
                    if (!differ) continue;
                    std::memcpy(seen + x, &now, 8);
                    if (top < 0) top = y;
                    bottom = y + 1;
                    for (std::uint64_t m = differ; m; m &= m - 1) {
                        const int at = x + std::countr_zero(m) / 8;
                        changed[at / 64] |= std::uint64_t{1} << (at % 64);
                        if (run.x0 >= 0 && at - run.x1 >= join_run) {
                            out.runs.push_back(run);
                            run.x0 = -1;
                        }
                        if (run.x0 < 0) run.x0 = at;
                        run.x1 = at + 1;
                    }
                }
            }
            if (run.x0 >= 0) out.runs.push_back(run);
        }
        if (top < 0) continue;
        int run_start = -1, run_end = -1;
        for (int k = 0; k < Plane::width / 64; ++k) {
            for (std::uint64_t m = changed[k]; m; m &= m - 1) {
                const int x = k * 64 + std::countr_zero(m);
                if (run_start >= 0 && x - run_end > join) {
                    out.rects.push_back({run_start, top, run_end, bottom});
                    run_start = -1;
                }
                if (run_start < 0) run_start = x;
                run_end = x + 1;
            }
        }
        out.rects.push_back({run_start, top, run_end, bottom});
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
    p.changed.rects.clear();
    p.changed.runs.clear();
    p.blits.clear();
    Damage damage = take_dirty(s);
    if (t.width <= 0 || t.height <= 0) return p.blits;
    const Fit fit = fit_plane(t.width, t.height);
    if (fit.left != p.scaler.fit.left || fit.top != p.scaler.fit.top || fit.width != p.scaler.fit.width ||
        fit.height != p.scaler.fit.height) {
        p.scaler = make_scaler(fit);
        p.whole = true;  // a new size shows the whole picture anew, whether or not the back end said so
    }
    if (p.whole) {
        std::fill(p.shown.codes.begin(), p.shown.codes.end(), std::uint8_t{0xFF});
        damage = whole_damage();
    }
    // Shown holds the frame everywhere once it is up to date where it was damaged: the rest has not changed.
    find_changes(p.shown, s, damage, p.changed);
    const Rect bounds{0, 0, t.width, t.height};
    if (p.whole) {
        fill_border(t, fit, p.colours[0]);
        compose_area(p.shown.codes, full_rect(), t, p.scaler, p.format, p.colours);
        p.blits.push_back(bounds);
        p.whole = false;
        return p.blits;
    }
    // Only the device pixels of changed plane pixels are composed; blits go by the coarser rectangles.
    compose_runs_with(p.shown.codes, p.changed.runs, t, p.scaler, p.format, p.colours);
    for (const Rect& r : p.changed.rects) {
        const Rect out = intersect(device_area(fit, r), bounds);
        if (!is_empty(out)) p.blits.push_back(out);
    }
    return p.blits;
}
