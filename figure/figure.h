// The quadrilateral ABCD, its midpoint quadrilateral EFGH, the move keys and the drawing passes.
#pragma once

#include <string_view>

struct Screen;

struct Figure {
    float AX, AY, BX, BY, CX, CY, DX, DY;  // vertices
    float EX, EY, FX, FY, GX, GY, HX, HY;  // midpoints of AB, BC, CD, DA
    float II;                              // move step
};

void reset_figure(Figure& f);
void compute_midpoints(Figure& f);
void apply_move_key(Figure& f, std::string_view key);
void draw_figure(Figure& f, Screen& s);
void clear_labels(const Figure& f, Screen& s);
void erase_figure(Figure& f, Screen& s);
