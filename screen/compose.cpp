#include "compose.h"

#include <algorithm>
#include <cstring>
#include <utility>

// One axis of the area-weighted scaling. Device pixel d covers the plane span from d * plane / device
// to (d + 1) * plane / device; it overlaps plane pixel index by weight / device of a pixel, and the
// weights of one device pixel add up to plane (640 or 400).
struct ScaleAxis {
    struct Tap {
        std::int16_t index;
        std::uint16_t weight;
    };
    std::vector<int> first;  // device + 1 entries: the taps of pixel d are taps[first[d]] to taps[first[d + 1] - 1]
    std::vector<Tap> taps;
    // Where no device pixel overlaps more than two plane pixels (scales of 1 and more), per device
    // pixel its first and last plane pixel (the same one when it lies inside it) and the first's weight.
    struct Pair {
        std::int16_t first, second;
        std::uint16_t weight;
    };
    std::vector<Pair> pairs;
};

struct ScaleTables {
    ScaleAxis x, y;  // only for a fit that is not a whole scale
    // For plane edge p (0 to 640): x_from[p] is the first device column over plane column p, x_to[p]
    // the end of those over column p - 1, so columns p0 to p1 - 1 touch x_from[p0] to x_to[p1]; rows alike.
    std::vector<int> x_from, x_to, y_from, y_to;
    std::vector<int> row_runs;               // where each plane row's runs start
    std::vector<std::pair<int, int>> spans;  // the device columns of one device row to compose
    std::vector<Rect> area_runs;             // compose's runs of an area
};

Scaler::Scaler() = default;
Scaler::Scaler(Scaler&&) noexcept = default;
Scaler& Scaler::operator=(Scaler&&) noexcept = default;
Scaler::~Scaler() = default;

bool operator==(const PixelFormat& a, const PixelFormat& b) {
    return a.red_shift == b.red_shift && a.green_shift == b.green_shift && a.blue_shift == b.blue_shift &&
           a.opaque == b.opaque;
}

namespace {

std::uint32_t pack(const PixelFormat& f, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return f.opaque | (r << f.red_shift) | (g << f.green_shift) | (b << f.blue_shift);
}

// Weighted sums of `whole`ths, each channel rounded half up, as a pixel: the one rounding of blends.
// A channel's sum is at most 255 * whole, within 32 bits, so each division is a 32-bit one by a
// constant (WebAssembly has no cheap 64-bit one).
template <std::uint32_t whole>
std::uint32_t pack_sums(const PixelFormat& f, std::uint64_t red_blue, std::uint32_t green) {
    static_assert(255ull * whole + whole / 2 <= 0xFFFFFFFFull);
    const auto red = static_cast<std::uint32_t>(red_blue >> 32), blue = static_cast<std::uint32_t>(red_blue);
    return pack(f, (red + whole / 2) / whole, (green + whole / 2) / whole, (blue + whole / 2) / whole);
}

}  // namespace

TargetPalette pack_palette(const PixelFormat& f, const std::array<Rgb, 16>& rgb) {
    TargetPalette out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = pack(f, rgb[i].r, rgb[i].g, rgb[i].b);
    return out;
}

DeviceColours device_colours(const PixelFormat& f, const std::array<Rgb, 16>& rgb) {
    DeviceColours c{f, pack_palette(f, rgb), {}, {}};
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        c.red_blue[i] = std::uint64_t{rgb[i].r} << 32 | rgb[i].b;
        c.green[i] = rgb[i].g;
    }
    return c;
}

namespace {

ScaleAxis make_axis(int device, int plane) {
    ScaleAxis a;
    a.first.reserve(device + 1);
    a.taps.reserve(static_cast<std::size_t>(device) + plane);  // each tap starts a device or a plane pixel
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
        a.pairs.reserve(device);
        for (long long d = 0; d < device; ++d) {
            const ScaleAxis::Tap first = a.taps[a.first[d]], last = a.taps[a.first[d + 1] - 1];
            a.pairs.push_back({first.index, last.index, first.weight});
        }
    }
    return a;
}

// The device pixels of the picture that lie in the target.
Rect picture_in(const Fit& fit, const Target& t) {
    return intersect({fit.left, fit.top, fit.left + fit.width, fit.top + fit.height}, {0, 0, t.width, t.height});
}

// Whole scales: each plane pixel becomes a k x k block; each row is made once and copied k - 1 times.
void compose_blocks(const PlaneCodes& codes, Rect area, const Target& t, const Fit& fit, const TargetPalette& colours) {
    const int k = fit.scale;
    const auto first = [k](int origin) { return origin >= 0 ? 0 : (-origin) / k; };
    area = intersect(
        area, {first(fit.left), first(fit.top), (t.width - fit.left + k - 1) / k, (t.height - fit.top + k - 1) / k});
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

// Two pixels a store: WebAssembly's first, unoptimised code runs the picture's first frame, and
// halving its stores there is worth it.
void fill_pixels(std::uint32_t* from, std::uint32_t* to, std::uint32_t colour) {
    const std::uint64_t two = std::uint64_t{colour} << 32 | colour;
    for (; to - from >= 2; from += 2) std::memcpy(from, &two, 8);
    if (from < to) *from = colour;
}

// One device row, columns x0 to x1, where no device pixel overlaps more than two plane pixels across
// or down (scales of 1 and more): rows up and down weigh wy and 400 - wy, each column's pair likewise.
// A device row inside one plane row (one_row: up == down, wy = 400) needs only the pair across, in 640ths.
// Where the plane shows one code over a stretch of columns, every device pixel lying over that stretch
// alone is that code's colour: the stretch is found in the plane's bytes, and its pixels are filled.
// x_to[p] is the end of the device columns over plane column p - 1 (ScaleTables).
template <bool one_row>
void blend_pairs(const std::uint8_t* up, const std::uint8_t* down, std::uint32_t wy, const ScaleAxis::Pair* columns,
                 const int* x_to, std::uint32_t* out, int x0, int x1, const DeviceColours& c) {
    const std::uint32_t wy2 = Plane::height - wy;
    const int last = x1 > x0 ? columns[x1 - 1].second : 0;  // no stretch is looked for beyond the row's end
    for (int x = x0; x < x1;) {
        const ScaleAxis::Pair p = columns[x];
        const std::uint8_t a = up[p.first], b = up[p.second];
        const std::uint8_t cc = one_row ? a : down[p.first], d = one_row ? b : down[p.second];
        if (a == b && a == cc && a == d) {
            // Plane columns p.first to end - 1 show a in both rows; pairs only move right with x.
            int end = p.second + 1;
            const std::uint64_t eight = 0x0101010101010101ull * a;
            for (std::uint64_t above, below; end + 8 <= last + 1; end += 8) {  // eight columns a word, then one by one
                std::memcpy(&above, up + end, 8);
                std::memcpy(&below, down + end, 8);
                if (above != eight || (!one_row && below != eight)) break;
            }
            while (end <= last && up[end] == a && (one_row || down[end] == a)) ++end;
            // The device columns over them alone end where those over column end - 1 end, less one
            // that reaches into column end.
            int stop = x_to[end];
            if (columns[stop - 1].second >= end) --stop;
            stop = std::min(stop, x1);
            fill_pixels(out + x, out + stop, c.packed[a]);
            x = stop;
            continue;
        }
        const std::uint32_t wl = p.weight, wr = Plane::width - p.weight;
        if (one_row) {
            out[x++] =
                pack_sums<640>(c.format, wl * c.red_blue[a] + wr * c.red_blue[b], wl * c.green[a] + wr * c.green[b]);
            continue;
        }
        const std::uint32_t wa = wy * wl, wb = wy * wr, wc = wy2 * wl, wd = wy2 * wr;
        out[x++] = pack_sums<256000>(c.format,
                                     wa * c.red_blue[a] + wb * c.red_blue[b] + wc * c.red_blue[cc] + wd * c.red_blue[d],
                                     wa * c.green[a] + wb * c.green[b] + wc * c.green[cc] + wd * c.green[d]);
    }
}

// Scales below 1, where a device pixel may overlap more than two plane pixels across or down: each
// device pixel of the device rectangle on its own, from all its taps.
void compose_pixels(const PlaneCodes& codes, Rect device, const Target& t, const Scaler& sc, const DeviceColours& c) {
    const Fit& fit = sc.fit;
    const ScaleAxis& ax = sc.tables->x;
    const ScaleAxis& ay = sc.tables->y;
    const ScaleAxis::Tap *xt = ax.taps.data(), *yt = ay.taps.data();
    const int *xf = ax.first.data() - fit.left, *yf = ay.first.data() - fit.top;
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
                out[x] = c.packed[one];
                continue;
            }
            std::uint64_t red_blue = 0;
            std::uint32_t green = 0;
            for (int v = v0; v < v1; ++v) {
                const std::uint8_t* row = &codes[yt[v].index * Plane::width];
                for (int h = h0; h < h1; ++h) {
                    const std::uint32_t w = std::uint32_t{yt[v].weight} * xt[h].weight;
                    red_blue += w * c.red_blue[row[xt[h].index]];
                    green += w * c.green[row[xt[h].index]];
                }
            }
            out[x] = pack_sums<256000>(c.format, red_blue, green);
        }
    }
}

// The device pixels of the runs, each once: device row by device row, the union of the columns of
// the runs in the one or two plane rows under it.
void compose_runs_by_pairs(const PlaneCodes& codes, const std::vector<Rect>& runs, const Target& t, Scaler& sc,
                           const DeviceColours& c) {
    const Fit& fit = sc.fit;
    ScaleTables& tb = *sc.tables;
    const Rect clip = picture_in(fit, t);
    auto& starts = tb.row_runs;  // the runs of plane row r are runs[starts[r]] to runs[starts[r + 1] - 1]
    starts.assign(Plane::height + 1, 0);
    for (const Rect& r : runs) ++starts[r.y0 + 1];
    for (int r = 0; r < Plane::height; ++r) starts[r + 1] += starts[r];
    const ScaleAxis::Pair* columns = tb.x.pairs.data() - fit.left;
    auto& spans = tb.spans;
    int done = clip.y0;  // device rows above it are composed
    for (int row = 0; row < Plane::height; ++row) {
        if (starts[row] == starts[row + 1]) continue;
        const int y1 = std::min(clip.y1, tb.y_to[row + 1]);
        int inside = -1;  // the last device row composed that lies inside this plane row
        for (int y = std::max(done, tb.y_from[row]); y < y1; ++y) {
            const ScaleAxis::Pair under = tb.y.pairs[y - fit.top];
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
                const int x0 = std::max(clip.x0, tb.x_from[r.x0]), x1 = std::min(clip.x1, tb.x_to[r.x1]);
                if (!spans.empty() && x0 <= spans.back().second) {
                    spans.back().second = std::max(spans.back().second, x1);
                } else {
                    spans.push_back({x0, x1});
                }
            }
            const std::uint8_t* up = &codes[static_cast<std::size_t>(under.first) * Plane::width];
            const std::uint8_t* down = &codes[static_cast<std::size_t>(under.second) * Plane::width];
            if (one_row) {
                for (const auto& [x0, x1] : spans)
                    blend_pairs<true>(up, up, Plane::height, columns, tb.x_to.data(), out, x0, x1, c);
                inside = y;
            } else {
                for (const auto& [x0, x1] : spans)
                    blend_pairs<false>(up, down, under.weight, columns, tb.x_to.data(), out, x0, x1, c);
            }
        }
        done = std::max(done, y1);
    }
}

}  // namespace

Scaler make_scaler(const Fit& fit) {
    Scaler sc;
    sc.fit = fit;
    sc.tables = std::make_unique<ScaleTables>();
    if (!fit.scale && fit.width > 0 && fit.height > 0) {
        ScaleTables& tb = *sc.tables;
        tb.x = make_axis(fit.width, Plane::width);
        tb.y = make_axis(fit.height, Plane::height);
        const auto edges = [](int device, int plane, int origin, std::vector<int>& from, std::vector<int>& to) {
            from.reserve(plane + 1);
            to.reserve(plane + 1);
            for (int p = 0; p <= plane; ++p) {
                from.push_back(origin + device_edge_from(p, device, plane));
                to.push_back(origin + device_edge_to(p, device, plane));
            }
        };
        edges(fit.width, Plane::width, fit.left, tb.x_from, tb.x_to);
        edges(fit.height, Plane::height, fit.top, tb.y_from, tb.y_to);
    }
    return sc;
}

void compose_runs(const PlaneCodes& codes, const std::vector<Rect>& runs, const Target& t, Scaler& scaler,
                  const DeviceColours& colours) {
    const Fit& fit = scaler.fit;
    if (fit.width <= 0 || fit.height <= 0 || runs.empty()) return;
    if (!scaler.tables) scaler = make_scaler(fit);
    if (fit.scale) {
        for (const Rect& r : runs) compose_blocks(codes, r, t, fit, colours.packed);
        return;
    }
    const ScaleTables& tb = *scaler.tables;
    if (!tb.x.pairs.empty() && !tb.y.pairs.empty()) {
        compose_runs_by_pairs(codes, runs, t, scaler, colours);
        return;
    }
    // Below scale 1 a device row may lie over several plane rows: runs of the same columns in
    // consecutive rows are composed as one rectangle, so that no device pixel is made twice over.
    const Rect clip = picture_in(fit, t);
    for (std::size_t k = 0; k < runs.size();) {
        Rect r = runs[k++];
        while (k < runs.size() && runs[k].x0 == r.x0 && runs[k].x1 == r.x1 && runs[k].y0 == r.y1) r.y1 = runs[k++].y1;
        const Rect device = intersect({tb.x_from[r.x0], tb.y_from[r.y0], tb.x_to[r.x1], tb.y_to[r.y1]}, clip);
        if (!is_empty(device)) compose_pixels(codes, device, t, scaler, colours);
    }
}

void compose(const PlaneCodes& codes, Rect area, const Target& t, Scaler& scaler, const DeviceColours& colours) {
    area = intersect(area, full_rect());
    if (is_empty(area)) return;
    if (!scaler.tables) scaler = make_scaler(scaler.fit);
    std::vector<Rect>& runs = scaler.tables->area_runs;
    runs.clear();
    for (int y = area.y0; y < area.y1; ++y) runs.push_back({area.x0, y, area.x1, y + 1});
    compose_runs(codes, runs, t, scaler, colours);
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
