// Straight lines on the pixel plane, clipped to it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "damage.h"
#include "plane.h"

// A point's pixel is its coordinates rounded to the nearest integer. The line from a to b includes
// both end pixels and one pixel per step along its longer axis; the other coordinate is
// round(step * shorter / longer), halves rounded away from a. Only pixels on the plane are walked,
// and they are exactly those of the unclipped line: the work is bounded by the plane's size, not
// the line's length, so an end point at 1e9 costs no more than one at 1e3.
// Coordinates beyond 2^60 in size are taken as 2^60; a non-finite one draws nothing.
struct LineWalk {
    std::int64_t count = 0;       // pixels on the plane
    std::int32_t index = 0;       // plane index of the first of them
    std::int32_t major_step = 0;  // index change per step
    std::int32_t minor_step = 0;  // index change when the other coordinate moves too
    std::int64_t error = 0, error_step = 0, error_limit = 0;
};

LineWalk walk_line(float ax, float ay, float bx, float by);

// Calls visit(plane index) for each pixel of the walk, in order from a to b.
template <typename Visit>
inline void for_each_pixel(LineWalk w, Visit&& visit) {
    for (std::int64_t i = 0; i < w.count; ++i) {
        visit(static_cast<std::uint32_t>(w.index));
        w.index += w.major_step;
        w.error += w.error_step;
        if (w.error >= w.error_limit) {
            w.error -= w.error_limit;
            w.index += w.minor_step;
        }
    }
}

// One bit a pixel: which pixels the drawing under way has toggled, and the words it set, to clear after;
// and the pixels held for a drawing to come, which every drawing leaves alone until they are let go.
struct LineMarks {
    std::vector<std::uint64_t> bits = std::vector<std::uint64_t>(Plane::width * Plane::height / 64);
    std::vector<std::uint32_t> words = std::vector<std::uint32_t>(bits.size());
    std::vector<std::uint64_t> held = std::vector<std::uint64_t>(bits.size());
    bool holding = false;
};

// XOR-once rule: each call toggles every plane pixel its lines cover exactly once, by code. Where its
// lines meet or cross, and at shared end points, a pixel is toggled once, not once a line, so a second
// identical call restores the plane bit for bit. The blocks it toggled are marked in dirty.

// The outline through points, in order (one point: its pixel).
void xor_polyline(Plane& plane, LineMarks& marks, Damage& dirty, std::span<const Point> points, std::uint8_t code);
// The lines from ends[0] to ends[1], ends[2] to ends[3], ... as one drawing. Over an outline drawn by a
// call of its own, a pixel they share is toggled once by each call.
void xor_segments(Plane& plane, LineMarks& marks, Damage& dirty, std::span<const Point> ends, std::uint8_t code);

// Hold rule: the pixels of the lines ends[0] to ends[1], ... are held; lines drawn while they are held
// toggle none of them, so a drawing made after let_go lies whole over those lines. Holding the same
// pixels again around the same drawings keeps every pair of drawings exact. let_go frees them all.
void hold_pixels(LineMarks& marks, std::span<const Point> ends);
void let_go(LineMarks& marks);
