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

Big magnitude(Big v) { return v < 0 ? -v : v; }

// Whether the sides P0P1 and Q0Q1 cross: each one's ends on either side of the other's line.
bool cross_each_other(const long long* x, const long long* y, int p0, int p1, int q0, int q1) {
    const auto side = [&](int a, int b, int c) {
        const Big z = cross(x[b] - x[a], y[b] - y[a], x[c] - x[a], y[c] - y[a]);
        return (z > 0) - (z < 0);
    };
    return side(p0, p1, q0) * side(p0, p1, q1) < 0 && side(q0, q1, p0) * side(q0, q1, p1) < 0;
}

// The triangles of a crossed ABCD. With AB crossing CD at X = A + (n/d)(B - A), n = (C - A) x (D - C)
// and d = (B - A) x (D - C): twice XBC is |(d - n)((B - A) x (C - A))| / |d|, twice XDA is
// |n((D - A) x (B - A))| / |d|. Tenths rounded half up of M / (2|d|): (10 M + |d|) / (2|d|), whole.
void triangles(Measures& m, const long long* x, const long long* y) {
    // The sides that cross: AB and CD, else BC and DA; a is the first vertex of the first of them.
    const int a = cross_each_other(x, y, 0, 1, 2, 3) ? 0 : 1, b = (a + 1) % 4, c = (a + 2) % 4, e = (a + 3) % 4;
    const Big d = cross(x[b] - x[a], y[b] - y[a], x[e] - x[c], y[e] - y[c]);
    const Big n = cross(x[c] - x[a], y[c] - y[a], x[e] - x[c], y[e] - y[c]);
    const Big twice_bc = magnitude((d - n) * cross(x[b] - x[a], y[b] - y[a], x[c] - x[a], y[c] - y[a]));
    const Big twice_da = magnitude(n * cross(x[e] - x[a], y[e] - y[a], x[b] - x[a], y[b] - y[a]));
    const Big den = magnitude(d);
    const auto tenths = [den](Big twice) { return static_cast<long long>((10 * twice + den) / (2 * den)); };
    m.triangle_side[0] = b;  // BC when AB crosses CD
    m.triangle_side[1] = e;  // DA
    m.triangle10[0] = tenths(twice_bc);
    m.triangle10[1] = tenths(twice_da);
}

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
    if (m.abcd == Kind::crossed) triangles(m, x, y);
    return m;
}

bool is_half(long long whole8, long long half8) { return 2 * half8 == whole8; }
