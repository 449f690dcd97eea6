// Turns the plane and the text layer over it into window pixels, scaled by a whole number.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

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

// The palette codes last presented (text over plane). An erase and a redraw touch whole outlines
// but change only the sides that moved; comparing with what is shown finds those few pixels.
struct Shown {
    std::vector<std::uint8_t> codes = std::vector<std::uint8_t>(Plane::width * Plane::height, 0xFF);  // 0xFF: unknown
};

// Brings shown up to date within area and appends the pixels that changed as rectangles: for each
// band of 16 rows, one rectangle per run of changed columns, runs less than 32 columns apart joined.
void changed_rects(Shown& shown, const Screen& s, Rect area, std::vector<Rect>& out);

// Fills the target's border around the scaled plane with the given colour.
void fill_border(const FrameTarget& t, std::uint32_t colour);
