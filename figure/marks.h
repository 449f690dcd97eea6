// The marks of the lesson's aid M: ticks of equal sides and arrowheads of parallel ones, as the end
// points of one drawing by exclusive-or, made last: every line leaves the marks' pixels to them, so no
// line cuts a mark (passes.cpp).
#pragma once

#include <vector>

#include "plane.h"

struct Figure;

// One tick across EF and HG, two across EH and FG; one arrowhead on EF and HG pointing along A to C,
// two on EH and FG along B to D; with the diagonals, one on AC and two on BD. A side too short to
// keep them apart carries fewer or none (marks.cpp).
std::vector<Point> mark_ends(const Figure& f, bool diagonals);
