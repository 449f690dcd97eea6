#include "line.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "plane.h"

namespace {

using i128 = __int128;

bool to_pixel(float v, std::int64_t& out) {
    if (!std::isfinite(v)) return false;
    constexpr double limit = 1152921504606846976.0;  // 2^60
    const double d = std::fmax(-limit, std::fmin(limit, static_cast<double>(v)));
    out = std::llround(d);
    return true;
}

i128 floor_div(i128 a, i128 b) {  // b > 0
    const i128 q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

i128 ceil_div(i128 a, i128 b) { return -floor_div(-a, b); }

// Range of steps i in [0, n] for which start + dir * i lies in [0, size).
void clip_axis(std::int64_t start, int dir, std::int64_t size, i128& lo, i128& hi) {
    if (dir > 0) {
        lo = std::max<i128>(lo, -static_cast<i128>(start));
        hi = std::min<i128>(hi, static_cast<i128>(size) - 1 - start);
    } else {
        lo = std::max<i128>(lo, static_cast<i128>(start) - (size - 1));
        hi = std::min<i128>(hi, static_cast<i128>(start));
    }
}

// The marks say which pixels this drawing already toggled; the words they set are cleared after.
// Held pixels are looked up only while some are held: a drawing without them pays nothing for them.
template <bool Holding, typename EachLine>
void xor_once(Plane& plane, LineMarks& marks, Damage& dirty, std::uint8_t code, EachLine&& each_line) {
    std::uint64_t* mark = marks.bits.data();
    std::uint32_t* words = marks.words.data();  // room for every word: each is listed once
    std::size_t listed = 0;
    std::uint8_t* px = plane.px.data();
    const std::uint64_t* held = marks.held.data();
    const auto toggle = [&](std::uint32_t p) {
        const std::uint64_t bit = std::uint64_t{1} << (p & 63);
        std::uint64_t& word = mark[p >> 6];
        if (word & bit) return;
        if constexpr (Holding) {
            if (held[p >> 6] & bit) return;
        }
        if (!word) words[listed++] = p >> 6;
        word |= bit;
        px[p] ^= code;
    };
    each_line([&](Point a, Point b) { for_each_pixel(walk_line(a.x, a.y, b.x, b.y), toggle); });
    // The words of the marks are those the drawing changed.
    for (std::size_t k = 0; k < listed; ++k) {
        const std::uint32_t w = words[k];
        mark_word(dirty, w, mark[w]);
        mark[w] = 0;
    }
}

}  // namespace

LineWalk walk_line(float ax, float ay, float bx, float by) {
    std::int64_t x0, y0, x1, y1;
    if (!to_pixel(ax, x0) || !to_pixel(ay, y0) || !to_pixel(bx, x1) || !to_pixel(by, y1)) return {};

    // Work along the longer axis ("major", m) with the other ("minor", n) following it.
    const bool x_major = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
    const std::int64_t m0 = x_major ? x0 : y0, m1 = x_major ? x1 : y1;
    const std::int64_t n0 = x_major ? y0 : x0, n1 = x_major ? y1 : x1;
    const std::int64_t m_size = x_major ? Plane::width : Plane::height;
    const std::int64_t n_size = x_major ? Plane::height : Plane::width;
    const int m_dir = m1 >= m0 ? 1 : -1, n_dir = n1 >= n0 ? 1 : -1;
    const std::int64_t dm = std::llabs(m1 - m0), dn = std::llabs(n1 - n0);

    // Step i has minor offset q(i) = floor((2 i dn + dm) / (2 dm)), which never decreases.
    i128 lo = 0, hi = dm;
    clip_axis(m0, m_dir, m_size, lo, hi);
    i128 q_lo = 0, q_hi = dn;
    clip_axis(n0, n_dir, n_size, q_lo, q_hi);
    if (lo > hi || q_lo > q_hi) return {};
    if (dn > 0) {
        lo = std::max(lo, ceil_div(2 * static_cast<i128>(dm) * q_lo - dm, 2 * static_cast<i128>(dn)));
        hi = std::min(hi, floor_div(2 * static_cast<i128>(dm) * (q_hi + 1) - dm - 1, 2 * static_cast<i128>(dn)));
    }
    if (lo > hi) return {};

    LineWalk w;
    w.count = static_cast<std::int64_t>(hi - lo) + 1;
    w.error_step = 2 * dn;
    w.error_limit = dm == 0 ? 1 : 2 * dm;  // a single pixel never steps
    const i128 num = 2 * lo * dn + dm;
    const std::int64_t q = dm == 0 ? 0 : static_cast<std::int64_t>(num / (2 * dm));
    w.error = dm == 0 ? 0 : static_cast<std::int64_t>(num % (2 * dm));
    const std::int64_t m = m0 + m_dir * static_cast<std::int64_t>(lo), n = n0 + n_dir * q;
    const std::int64_t x = x_major ? m : n, y = x_major ? n : m;
    w.index = static_cast<std::int32_t>(y * Plane::width + x);
    const std::int32_t x_step = x_major ? m_dir : n_dir, y_step = (x_major ? n_dir : m_dir) * Plane::width;
    w.major_step = x_major ? x_step : y_step;
    w.minor_step = x_major ? y_step : x_step;
    return w;
}

namespace {

template <typename EachLine>
void xor_once_holding_or_not(Plane& plane, LineMarks& marks, Damage& dirty, std::uint8_t code, EachLine&& each_line) {
    if (marks.holding)
        xor_once<true>(plane, marks, dirty, code, each_line);
    else
        xor_once<false>(plane, marks, dirty, code, each_line);
}

}  // namespace

void xor_polyline(Plane& plane, LineMarks& marks, Damage& dirty, std::span<const Point> points, std::uint8_t code) {
    xor_once_holding_or_not(plane, marks, dirty, code, [&](auto side) {
        for (std::size_t k = 1; k < points.size(); ++k) side(points[k - 1], points[k]);
        if (points.size() == 1) side(points[0], points[0]);
    });
}

void xor_segments(Plane& plane, LineMarks& marks, Damage& dirty, std::span<const Point> ends, std::uint8_t code) {
    xor_once_holding_or_not(plane, marks, dirty, code, [&](auto line) {
        for (std::size_t k = 1; k < ends.size(); k += 2) line(ends[k - 1], ends[k]);
    });
}

void hold_pixels(LineMarks& marks, std::span<const Point> ends) {
    std::uint64_t* held = marks.held.data();
    for (std::size_t k = 1; k < ends.size(); k += 2) {
        for_each_pixel(walk_line(ends[k - 1].x, ends[k - 1].y, ends[k].x, ends[k].y),
                       [held](std::uint32_t p) { held[p >> 6] |= std::uint64_t{1} << (p & 63); });
    }
    marks.holding = true;
}

void let_go(LineMarks& marks) {
    if (!marks.holding) return;
    std::fill(marks.held.begin(), marks.held.end(), 0);
    marks.holding = false;
}
