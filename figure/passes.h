// The two passes of the figure: drawn, and erased again by drawing its outlines once more by
// exclusive-or and clearing its labels.
#pragma once

struct Aids;
struct Figure;
struct Screen;

// Recomputes the midpoints, then draws both outlines and all eight labels.
void draw_figure(Figure& f, Screen& s);
void erase_figure(Figure& f, Screen& s);
// The passes with the aids that draw on the plane: with the diagonals on, they are drawn after the
// outlines and erased with them.
void draw_figure(Figure& f, Screen& s, const Aids& aids);
void erase_figure(Figure& f, Screen& s, const Aids& aids);
