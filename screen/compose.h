// Turns the plane and the text layer over it into window pixels, scaled by a whole number.
#pragma once

#include <array>
#include <cstdint>

#include "plane.h"

struct Screen;

struct FrameTarget {
    std::uint32_t* pixels;  // 32-bit pixels in the window's format
    int pitch;              // pixels per row
    int width, height;      // of the target
    int scale;              // each plane pixel becomes scale x scale target pixels
    int left, top;          // target position of plane pixel (0, 0)
};

// The colour of each palette code in the target's pixel format.
using TargetPalette = std::array<std::uint32_t, 16>;

// The integer scale and centred position that fit the plane into a target of the given size.
FrameTarget fit_plane(std::uint32_t* pixels, int pitch, int width, int height);

// Writes the area (plane coordinates) of the frame: where the text layer has a glyph pixel its
// colour, else the plane's. Parts of the target outside the scaled plane are not touched.
void compose(const Screen& s, Rect area, const FrameTarget& t, const TargetPalette& colours);

// Fills the target's border around the scaled plane with the given colour.
void fill_border(const FrameTarget& t, std::uint32_t colour);
