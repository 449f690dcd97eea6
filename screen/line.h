// Straight lines on the pixel plane, clipped to it.
#pragma once

#include <cstdint>
#include <vector>

// A point's pixel is its coordinates rounded to the nearest integer. The line from a to b includes
// both end pixels and one pixel per step along its longer axis; the other coordinate is
// round(step * shorter / longer), halves rounded away from a. Only pixels on the plane are appended,
// as plane indices, and they are exactly those of the unclipped line: the work is bounded by the
// plane's size, not the line's length, so an end point at 1e9 costs no more than one at 1e3.
// Coordinates beyond 2^60 in size are taken as 2^60; a non-finite one draws nothing.
void append_line_pixels(float ax, float ay, float bx, float by, std::vector<std::uint32_t>& out);
