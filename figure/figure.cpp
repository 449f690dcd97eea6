/*
 * Sets, reads and replaces a Figure's coordinates in place; the midpoints follow only when
 * compute_midpoints runs, so call it after reset_figure or place_vertices before using E to H.
 */
#include "figure.h"

void reset_figure(Figure& f) {
    f.AX = 100, f.AY = 50;
    f.BX = 50, f.BY = 300;
    f.CX = 500, f.CY = 350;
    f.DX = 600, f.DY = 100;
    f.II = move_step;
}

void compute_midpoints(Figure& f) {
    // From the first figure, E is (100 - 25, 50 + 125) = (75, 175).
    f.EX = f.AX + (f.BX - f.AX) / 2, f.EY = f.AY + (f.BY - f.AY) / 2;
    f.FX = f.BX + (f.CX - f.BX) / 2, f.FY = f.BY + (f.CY - f.BY) / 2;
    f.GX = f.CX + (f.DX - f.CX) / 2, f.GY = f.CY + (f.DY - f.CY) / 2;
    f.HX = f.DX + (f.AX - f.DX) / 2, f.HY = f.DY + (f.AY - f.DY) / 2;
}

std::array<Point, 4> vertices(const Figure& f) { return {{{f.AX, f.AY}, {f.BX, f.BY}, {f.CX, f.CY}, {f.DX, f.DY}}}; }

void place_vertices(Figure& f, const std::array<Point, 4>& v) {
    f.AX = v[0].x, f.AY = v[0].y, f.BX = v[1].x, f.BY = v[1].y;
    f.CX = v[2].x, f.CY = v[2].y, f.DX = v[3].x, f.DY = v[3].y;
}
