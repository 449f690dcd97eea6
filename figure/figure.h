// The quadrilateral ABCD, its midpoint quadrilateral EFGH, the move keys and the drawing passes.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "plane.h"

struct Screen;

struct Figure {
    float AX, AY, BX, BY, CX, CY, DX, DY;  // vertices
    float EX, EY, FX, FY, GX, GY, HX, HY;  // midpoints of AB, BC, CD, DA
    float II;                              // move step
};

// The lesson aids, each turned on and off by its key; all off, the figure is drawn as ever.
struct Aids {
    bool diagonals = false;  // T: the diagonals AC and BD
    bool measures = false;   // S: lengths, areas and the shape named, in row 24
    bool bright = false;     // L: colours for bright rooms
    bool marks = false;      // M: ticks of equal and arrowheads of parallel sides
    int proof = 0;           // P: the proof's step shown, 1 to proof_steps, or 0 when off
};

// Turns the aid of an aid key (T, S, L or M, either case) on or off, or takes the proof (P) to its
// next step, off after the last; false for every other key.
bool toggle_aid(Aids& aids, std::string_view key);
// The keys of the aids that are on, in the order T, S, L, M, P, the proof's with its step: "TS" for
// the diagonals and the measures, "MP2" for the marks and the proof's second step.
std::string aid_letters(const Aids& aids);
// The keys of every aid, in that order, without a step.
std::string all_aid_letters();
// The aids whose keys are among the letters (upper case), all others off; P takes the step after it
// (1 where none, or one out of range, is given).
Aids aids_of(std::string_view letters);

void reset_figure(Figure& f);
void compute_midpoints(Figure& f);
// Moves a vertex by its key; the vertex moved (0 for A to 3 for D), or -1 for any other key.
int apply_move_key(Figure& f, std::string_view key);
void draw_figure(Figure& f, Screen& s);
void clear_labels(const Figure& f, Screen& s);
void erase_figure(Figure& f, Screen& s);
// The passes with the aids that draw on the plane: with the diagonals on, they are drawn after the
// outlines and erased with them.
void draw_figure(Figure& f, Screen& s, const Aids& aids);
void erase_figure(Figure& f, Screen& s, const Aids& aids);

// The end points of the marks' segments, for one drawing by exclusive-or: one tick across EF and HG,
// two across EH and FG; one arrowhead on EF and HG pointing along A to C, two on EH and FG along B to
// D; with the diagonals, one on AC and two on BD. A side of length zero carries none.
std::vector<Point> mark_ends(const Figure& f, bool diagonals);

// The record: dots left where the vertex moved last stood (R), all cleared at once (X).
struct Record {
    std::vector<Point> dots;  // their pixels, each once
    int last_moved = 3;       // before any move, D
};
// R leaves a dot at the vertex moved last, where none is yet; X clears them all. False for other keys.
bool apply_record_key(Record& r, const Figure& f, Screen& s, std::string_view key);

// The vertices A, B, C and D where they stand.
std::array<Point, 4> vertices(const Figure& f);
// Puts the vertices A, B, C and D there.
void place_vertices(Figure& f, const std::array<Point, 4>& v);

// The key text of the move table's row that moves vertex (0 for A to 3 for D) one step right
// (dx = 1), left (-1), down (dy = 1) or up (-1).
char32_t move_key(int vertex, int dx, int dy);
