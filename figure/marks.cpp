#include "marks.h"

#include <cmath>

#include "figure.h"

namespace {

// Marks rule: on a side from S to T (length L > 0, unit u = (T - S) / L, normal n = (-u.y, u.x)), a
// tick runs from its centre - 4n to its centre + 4n; one tick is centred on the side's middle, two at
// 2 px either side of it. An arrowhead's tip is 3/4 of the way from S to T on EFGH's sides, 5/8 on
// the diagonals (their 3/4 points are near the middles of EFGH's sides, where the ticks are), with
// barbs from the tip to tip - 6u + 4n and tip - 6u - 4n; a second arrowhead's tip is 4 px behind the
// first. A side carries only the marks that stay apart on it: its ticks where it is 8 px long or
// more; its arrowheads where the last one's barbs end 2 px or more ahead of the ticks (or of S, where
// there are none): tip - 6 - 4 (arrowheads - 1) >= L / 2 + 2 (+ 2 for two ticks), measured along it,
// so that a short side shows fewer marks, never a blob. Computed in double with std::sqrt, every end
// point rounded half away from zero, so every build has the same pixels.
struct Side {
    double sx, sy, tx, ty;
    int ticks, arrows;
    double tip = 0.75;  // where the first arrowhead's tip is, from S (0) to T (1)
};

void add_marks(std::vector<Point>& out, const Side& side) {
    const double dx = side.tx - side.sx, dy = side.ty - side.sy, length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0) || !std::isfinite(length)) return;
    const double ux = dx / length, uy = dy / length, nx = -uy, ny = ux;
    const auto segment = [&out](double ax, double ay, double bx, double by) {
        out.push_back({static_cast<float>(std::round(ax)), static_cast<float>(std::round(ay))});
        out.push_back({static_cast<float>(std::round(bx)), static_cast<float>(std::round(by))});
    };
    const double mx = side.sx + dx / 2, my = side.sy + dy / 2;
    const int ticks = length >= 8 ? side.ticks : 0;
    const double front = ticks == 0 ? 0 : length / 2 + (ticks == 2 ? 2 : 0);
    const int arrows = side.tip * length - 6 - 4 * (side.arrows - 1) >= front + 2 ? side.arrows : 0;
    for (int k = 0; k < ticks; ++k) {
        const double along = ticks == 1 ? 0 : (k == 0 ? -2 : 2);
        const double cx = mx + along * ux, cy = my + along * uy;
        segment(cx - 4 * nx, cy - 4 * ny, cx + 4 * nx, cy + 4 * ny);
    }
    for (int k = 0; k < arrows; ++k) {
        const double px = side.sx + side.tip * dx - 4 * k * ux, py = side.sy + side.tip * dy - 4 * k * uy;
        segment(px, py, px - 6 * ux + 4 * nx, py - 6 * uy + 4 * ny);
        segment(px, py, px - 6 * ux - 4 * nx, py - 6 * uy - 4 * ny);
    }
}

}  // namespace

std::vector<Point> mark_ends(const Figure& f, bool with_diagonals) {
    // E to F and H to G are (C - A) / 2, E to H and F to G are (D - B) / 2: the arrows point along them.
    const Side sides[] = {
        {f.EX, f.EY, f.FX, f.FY, 1, 1},
        {f.HX, f.HY, f.GX, f.GY, 1, 1},
        {f.EX, f.EY, f.HX, f.HY, 2, 2},
        {f.FX, f.FY, f.GX, f.GY, 2, 2},
    };
    std::vector<Point> out;
    for (const Side& side : sides) add_marks(out, side);
    if (with_diagonals) {
        add_marks(out, {f.AX, f.AY, f.CX, f.CY, 0, 1, 0.625});
        add_marks(out, {f.BX, f.BY, f.DX, f.DY, 0, 2, 0.625});
    }
    return out;
}
