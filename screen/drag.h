// Dragging points with pointers (mice, fingers, pens). The screen knows points, not figures: the
// program registers once where its draggable points are and which key text moves a point one step
// which way, and every drag becomes those key texts, handed over one at a time through the key queue.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "fit.h"

struct DragSource {
    std::function<std::vector<Point>()> points;  // where the points stand now
    std::function<char32_t(int point, int dx, int dy)>
        key;       // moves a point one step right (1, 0), left, down (0, 1) or up
    int step = 0;  // how far one key moves a point, plane pixels; 0 drags nothing
};

// A pointer as a back end sees it: a device pixel of the target, the pointer's own id (a mouse, each
// finger, a pen), and the target's device pixels per CSS pixel in 96ths (96 at 96 dpi).
struct PointerEvent {
    enum Kind { down, move, up } kind;
    long long id;
    int x, y;
    int per96 = 96;
};

// The id back ends give the mouse; fingers and pens have ids of their own, none of them negative.
inline constexpr long long mouse_pointer = -1;

// One pointer's drag. It keeps, per axis, the steps it has handed over and the whole steps of the
// pointer's displacement since the press; keys typed meanwhile add to it, they are never undone.
struct Drag {
    long long pointer = 0;
    int point = -1;                    // the point grabbed, or -1: this slot is free
    bool held = false;                 // the pointer is still down
    int pressed_x = 0, pressed_y = 0;  // the pointer at the press, device pixels
    int handed_x = 0, handed_y = 0;    // steps handed over
    int wanted_x = 0, wanted_y = 0;    // whole steps of the displacement
};

// Up to four pointers drag a point each at once, each on its own.
struct Drags {
    std::array<Drag, 4> slots;
    std::size_t next = 0;  // the slot whose step goes first, so that every drag keeps moving
};

// A press grabs the point nearest to it within grabbing distance (grab_distance; ties go to the first point) that
// no other drag holds; a press that grabs nothing is forgotten. A move sets the drag's wanted steps:
// its displacement since the press, each axis rounded to whole steps, halves away from zero. A release
// lets the drag hand over what it still owes and end.
void drag_pointer(Drags& d, const DragSource& src, const Fit& fit, const PointerEvent& e);

// The next key text some drag owes, or 0. One step goes toward the wanted steps per call, x before
// y, only if the point then stands within x 0 to 640 - step and y 0 to 400 - step, or comes nearer to
// that box from outside it; a refused step is dropped (handed = wanted), so a pointer that comes back
// moves the point back at once.
char32_t drag_step(Drags& d, const DragSource& src);

// Every drag ends, as when the program stops taking moves.
void drop_drags(Drags& d);
