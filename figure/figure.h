// The quadrilateral ABCD and its midpoint quadrilateral EFGH: the record of their coordinates, the
// first figure, and the midpoints computed from the vertices.
#pragma once

#include <array>

#include "plane.h"

struct Figure {
    float AX, AY, BX, BY, CX, CY, DX, DY;  // vertices
    float EX, EY, FX, FY, GX, GY, HX, HY;  // midpoints of AB, BC, CD, DA
    float II;                              // move step
};

constexpr float move_step = 10;  // II: how far one key moves a vertex, plane pixels

// The first figure: A (100, 50), B (50, 300), C (500, 350), D (600, 100), and the step.
void reset_figure(Figure& f);
void compute_midpoints(Figure& f);

// The vertices A, B, C and D where they stand.
std::array<Point, 4> vertices(const Figure& f);
// Puts the vertices A, B, C and D there.
void place_vertices(Figure& f, const std::array<Point, 4>& v);
