// Presenting: turns the plane and the text layer over it into a back end's device pixels. The damage
// diff, the composition, the border and the fit to the target all live here; a back end only hands in
// its pixels and blits the rectangles it is given back.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "plane.h"

struct Screen;

// Where the channels of a 32-bit device pixel sit, and the bits every pixel has set (an opaque alpha).
struct PixelFormat {
    int red_shift, green_shift, blue_shift;
    std::uint32_t opaque;
};

inline constexpr PixelFormat xrgb8888{16, 8, 0, 0};                  // SDL surfaces, Windows DIB sections
inline constexpr PixelFormat rgba_bytes{0, 8, 16, 0xFF000000u};      // a canvas's ImageData, little-endian

// The colour of each palette code in a device format.
using TargetPalette = std::array<std::uint32_t, 16>;
TargetPalette pack_palette(const PixelFormat& f);

// The plane's place in a target: the largest whole scale that fits (at least 1), centred; the offsets
// are negative when the target is smaller than the plane.
struct Fit {
    int scale, left, top;
};
Fit fit_plane(int width, int height);

// A back end's pixels: 32-bit pixels in its format, pitch pixels a row.
struct Target {
    std::uint32_t* pixels;
    int pitch;
    int width, height;
};

// Writes the area (plane coordinates) of the frame, placed by fit: where the text layer has a glyph
// pixel its colour, else the plane's. Parts of the target outside the scaled plane are not touched.
void compose(const Screen& s, Rect area, const Target& t, const Fit& fit, const TargetPalette& colours);

// Fills the target's border around the scaled plane with the given colour.
void fill_border(const Target& t, const Fit& fit, std::uint32_t colour);

// The whole frame, border included: what a target of this size shows for the screen.
void compose_frame(const Screen& s, const Target& t, const TargetPalette& colours);

// The palette codes last presented (text over plane). An erase and a redraw touch whole outlines
// but change only the sides that moved; comparing with what is shown finds those few pixels.
struct Shown {
    std::vector<std::uint8_t> codes = std::vector<std::uint8_t>(Plane::width * Plane::height, 0xFF);  // 0xFF: unknown
};

// Brings shown up to date within area and appends the pixels that changed as rectangles: for each
// band of 16 rows, one rectangle per run of changed columns, runs less than 32 columns apart joined.
void changed_rects(Shown& shown, const Screen& s, Rect area, std::vector<Rect>& out);

// One back end's view of what it shows.
struct Presenter {
    PixelFormat format = xrgb8888;
    TargetPalette colours = pack_palette(xrgb8888);
    bool whole = true;  // the next present redraws everything, border included
    Shown shown;
    std::vector<Rect> changed;  // plane rectangles of the last present
    std::vector<Rect> blits;    // their target rectangles
};

// The target changed (size, format, exposure): the next present redraws it whole.
void present_whole(Presenter& p);
// The target's pixel format; packs the palette again and redraws whole when it differs.
void set_pixel_format(Presenter& p, const PixelFormat& f);

// Brings the target up to date with the screen and returns the target rectangles to blit, cut to the
// target: the whole target after a whole redraw, else only what changed; empty when nothing did.
const std::vector<Rect>& present(Presenter& p, Screen& s, const Target& t);
