// Straight lines on the pixel plane, clipped to it.
#pragma once

#include <cstdint>
#include <vector>

// A point's pixel is its coordinates rounded to the nearest integer. The line from a to b includes
// both end pixels and one pixel per step along its longer axis; the other coordinate is
// round(step * shorter / longer), halves rounded away from a. Only pixels on the plane are walked,
// and they are exactly those of the unclipped line: the work is bounded by the plane's size, not
// the line's length, so an end point at 1e9 costs no more than one at 1e3.
// Coordinates beyond 2^60 in size are taken as 2^60; a non-finite one draws nothing.
struct LineWalk {
    std::int64_t count = 0;        // pixels on the plane
    std::int32_t index = 0;        // plane index of the first of them
    std::int32_t major_step = 0;   // index change per step
    std::int32_t minor_step = 0;   // index change when the other coordinate moves too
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

void append_line_pixels(float ax, float ay, float bx, float by, std::vector<std::uint32_t>& out);
