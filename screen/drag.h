// Dragging a point with a pointer (mouse or finger). The screen knows points, not figures: the
// program registers once where its draggable points are and which key text moves a point one step
// which way, and a drag becomes those key texts, handed over one at a time through the key queue.
#pragma once

#include <array>
#include <functional>

struct Point;

struct DragSource {
    std::function<std::array<Point, 4>()> points;             // where the points stand now
    std::function<char32_t(int point, int dx, int dy)> key;  // moves a point one step right (1, 0), left, down (0, 1) or up
    float step = 10;                                          // how far one key moves a point
};

// The state of the drag under way.
struct Drag {
    int point = -1;       // the point grabbed, or -1
    bool held = false;    // the pointer is still down
    float from_x = 0, from_y = 0;        // the point where it stood at the press
    float pressed_x = 0, pressed_y = 0;  // the pointer at the press
    float now_x = 0, now_y = 0;          // the pointer now
};
