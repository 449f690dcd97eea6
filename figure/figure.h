// The quadrilateral ABCD, its midpoint quadrilateral EFGH, the move keys and the drawing passes.
#pragma once

#include <array>
#include <string>
#include <string_view>

struct Point;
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
};

// Turns the aid of an aid key (T, S or L, either case) on or off; false for every other key.
bool toggle_aid(Aids& aids, std::string_view key);
// The keys of the aids that are on, in the order T, S, L: "TS" for the diagonals and the measures.
std::string aid_letters(const Aids& aids);
// The keys of every aid, in that order.
std::string all_aid_letters();
// The aids whose keys are among the letters (upper case), all others off.
Aids aids_of(std::string_view letters);

void reset_figure(Figure& f);
void compute_midpoints(Figure& f);
void apply_move_key(Figure& f, std::string_view key);
void draw_figure(Figure& f, Screen& s);
void clear_labels(const Figure& f, Screen& s);
void erase_figure(Figure& f, Screen& s);
// The passes with the aids that draw on the plane: with the diagonals on, they are drawn after the
// outlines and erased with them.
void draw_figure(Figure& f, Screen& s, const Aids& aids);
void erase_figure(Figure& f, Screen& s, const Aids& aids);

// The vertices A, B, C and D where they stand.
std::array<Point, 4> vertices(const Figure& f);
// Puts the vertices A, B, C and D there.
void place_vertices(Figure& f, const std::array<Point, 4>& v);

// The key text of the move table's row that moves vertex (0 for A to 3 for D) one step right
// (dx = 1), left (-1), down (dy = 1) or up (-1).
char32_t move_key(int vertex, int dx, int dy);
