#include "measures.h"

#include <cmath>
#include <cstdlib>

#include "figure.h"

namespace {

using Big = __int128;

// Whole units of a vertex coordinate: vertices stay on the 10-pixel lattice.
long long units(float v, float step) { return std::llround(static_cast<double>(v) / step); }

// round(sqrt(n)), halves up, exactly: r = floor(sqrt(n)), then up where n >= (r + 1/2)^2, that is
// n >= r^2 + r + 1 for whole n.
long long rounded_root(Big n) {
    if (n <= 0) return 0;
    auto r = static_cast<long long>(std::sqrt(static_cast<long double>(n)));
    while (Big{r} * r > n) --r;
    while (Big{r + 1} * (r + 1) <= n) ++r;
    return n >= Big{r} * r + r + 1 ? r + 1 : r;
}

Big cross(Big ax, Big ay, Big bx, Big by) { return ax * by - ay * bx; }

}  // namespace

Measures measure(const Figure& f) {
    const float step = f.II != 0 ? f.II : move_step;
    const long long x[4] = {units(f.AX, step), units(f.BX, step), units(f.CX, step), units(f.DX, step)};
    const long long y[4] = {units(f.AY, step), units(f.BY, step), units(f.CY, step), units(f.DY, step)};
    Measures m{};
    const Big acx = x[2] - x[0], acy = y[2] - y[0], bdx = x[3] - x[1], bdy = y[3] - y[1];
    const Big ac2 = acx * acx + acy * acy, bd2 = bdx * bdx + bdy * bdy;
    // Ten times a length is the root of 100 times its square; EF is half of AC, FG half of BD.
    m.ac = static_cast<int>(rounded_root(100 * ac2));
    m.bd = static_cast<int>(rounded_root(100 * bd2));
    m.ef = static_cast<int>(rounded_root(25 * ac2));
    m.fg = static_cast<int>(rounded_root(25 * bd2));
    // Shoelace: twice ABCD's area on the vertices; on the midpoints doubled (A + B, ...), eight times EFGH's.
    Big twice = 0, eight = 0;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4, k = (i + 2) % 4;
        twice += cross(x[i], y[i], x[j], y[j]);
        eight += cross(x[i] + x[j], y[i] + y[j], x[j] + x[k], y[j] + y[k]);
    }
    m.abcd8 = static_cast<long long>((twice < 0 ? -twice : twice) * 4);
    m.efgh8 = static_cast<long long>(eight < 0 ? -eight : eight);

    const Big c = cross(acx, acy, bdx, bdy), dot = acx * bdx + acy * bdy;
    m.equal = ac2 == bd2;
    m.perpendicular = dot == 0;
    m.efgh = c == 0                       ? Shape::collapsed
             : m.equal && m.perpendicular ? Shape::square
             : m.equal                    ? Shape::rhombus
             : m.perpendicular            ? Shape::rectangle
                                          : Shape::parallelogram;

    m.bisect = x[0] + x[2] == x[1] + x[3] && y[0] + y[2] == y[1] + y[3];
    bool coincident = false;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) coincident = coincident || (x[i] == x[j] && y[i] == y[j]);
    int positive = 0, negative = 0;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4, k = (i + 2) % 4;
        const Big z = cross(x[j] - x[i], y[j] - y[i], x[k] - x[j], y[k] - y[j]);
        positive += z > 0;
        negative += z < 0;
    }
    // Any three of the four vertices are three in a row of the cycle, so a zero means three on a line.
    m.abcd = coincident                       ? Kind::coincident
             : positive + negative < 4        ? Kind::collinear
             : positive == 4 || negative == 4 ? Kind::convex
             : positive == 2                  ? Kind::crossed
                                              : Kind::concave;
    return m;
}

bool is_half(long long whole8, long long half8) { return 2 * half8 == whole8; }
