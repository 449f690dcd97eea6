// Presenting: turns the plane and the text layer over it into a back end's device pixels. The damage
// diff, the composition, the border and the fit to the target all live here; a back end only hands in
// its pixels and blits the rectangles it is given back.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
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

// The picture's place in a target of width x height device pixels: with s = min(width / 640,
// height / 400), it is w = round(640 s) by h = round(400 s) pixels, halves rounded up, its top-left at
// ((width - w) / 2, (height - h) / 2) rounded down. scale is s where s is a whole number, else 0.
struct Fit {
    int left, top, width, height;
    int scale;
};
Fit fit_plane(int width, int height);

// The plane position under the centre of device pixel (x, y) of a target with this fit.
Point plane_point(const Fit& fit, int x, int y);

// How near a press must come to grab a point, in plane pixels: 16 plane pixels or 22 CSS pixels,
// whichever is larger; device_per_css is the target's device pixels per CSS pixel (1 at 96 dpi).
float grab_reach(const Fit& fit, float device_per_css);

// A back end's pixels: 32-bit pixels in its format, pitch pixels a row.
struct Target {
    std::uint32_t* pixels;
    int pitch;
    int width, height;
};

// One axis of the area-weighted scaling. Device pixel d covers the plane span from d * plane / device
// to (d + 1) * plane / device; it overlaps plane pixel index by weight / device of a pixel, and the
// weights of one device pixel add up to plane (640 or 400).
struct ScaleAxis {
    struct Tap {
        std::int16_t index;
        std::uint16_t weight;
    };
    std::vector<int> first;  // device + 1 entries: the taps of pixel d are taps[first[d]] to taps[first[d + 1] - 1]
    std::vector<Tap> taps;
    // Where no device pixel overlaps more than two plane pixels (scales of 1 and more), per device
    // pixel its first and last plane pixel (the same one when it lies inside it) and the first's weight.
    struct Pair {
        std::int16_t first, second;
        std::uint16_t weight;
    };
    std::vector<Pair> pairs;
};

// One plane row scaled across: for each device column, the colour and, where plane pixels of more
// than one code meet under it, the channel sums in 640ths of a value (unrounded, for blending rows).
struct ScaledRow {
    int plane_row = -1;
    int uniform = -1;  // the one code of the whole row, whose columns are then left unwritten; or -1
    std::vector<std::uint32_t> packed;
    std::vector<std::uint8_t> code;                 // the one code under the column, or 0xFF: mixed
    std::vector<std::array<std::uint32_t, 3>> sum;  // where the code is mixed
};

// How a fit maps plane pixels to device pixels, and the rows compose works in.
struct Scaler {
    Fit fit{};
    ScaleAxis x, y;    // only for a fit that is not a whole scale
    int max_rows = 1;  // the most plane rows one device row overlaps
    // For plane edge p (0 to 640): x_from[p] is the first device column over plane column p, x_to[p]
    // the end of those over column p - 1, so columns p0 to p1 - 1 touch x_from[p0] to x_to[p1]; rows alike.
    std::vector<int> x_from, x_to, y_from, y_to;
    std::vector<ScaledRow> rows;             // a ring of max_rows, grown and never shrunk
    std::vector<const ScaledRow*> under;     // the rows under one device row
    std::vector<int> row_runs;               // where each plane row's runs start
    std::vector<std::pair<int, int>> spans;  // the device columns of one device row to compose
};
Scaler make_scaler(const Fit& fit);

// The device pixels (target coordinates, not cut to the target) whose colour depends on the plane area.
Rect device_area(const Fit& fit, Rect area);

// The frame as palette codes, a plane row after another: the text layer's code where it has a glyph
// pixel, else the plane's, wrapped to 0-15.
using FrameCodes = std::vector<std::uint8_t>;
void frame_codes(const Screen& s, Rect area, FrameCodes& codes);  // codes holds Plane::width * height

// Writes the device pixels of the area (plane coordinates) of the frame, placed by the scaler. At a
// whole scale each plane pixel is a block; otherwise each device pixel is the average of the plane
// pixels it overlaps, weighted by the area of overlap, each channel rounded half up: a device pixel
// inside one plane pixel is exactly its colour. Parts of the target outside the picture are not touched.
void compose(const FrameCodes& codes, Rect area, const Target& t, Scaler& scaler, const PixelFormat& f);

// Writes the device pixels that depend on the runs, as compose would write them: one-row areas in
// order of rows, then columns, none overlapping another. At scales of 1 and more each device pixel is
// written once.
void compose_runs(const FrameCodes& codes, const std::vector<Rect>& runs, const Target& t, Scaler& scaler,
                  const PixelFormat& f);

// Fills the target's border around the picture with the given colour.
void fill_border(const Target& t, const Fit& fit, std::uint32_t colour);

// The whole frame, border included: what a target of this size shows for the screen.
void compose_frame(const Screen& s, const Target& t, const PixelFormat& f);

// The palette codes last presented, as frame_codes gives them. An erase and a redraw touch whole
// outlines but change only the sides that moved; comparing with what is shown finds those few pixels.
struct Shown {
    FrameCodes codes = FrameCodes(Plane::width * Plane::height, 0xFF);  // 0xFF: unknown
};

// What a present changed, in plane rectangles.
struct Changes {
    // To blit: for each band of 16 rows, one per run of changed columns, runs less than 32 columns
    // apart joined, from the band's first changed row to its last.
    std::vector<Rect> rects;
    // To compose: for each row, one per run of changed pixels, runs with fewer than 3 unchanged pixels
    // between them joined.
    std::vector<Rect> runs;
};

// Brings shown up to date with the screen where it is damaged and appends what changed.
void find_changes(Shown& shown, const Screen& s, const Damage& damage, Changes& out);

// One back end's view of what it shows.
struct Presenter {
    PixelFormat format = xrgb8888;
    TargetPalette colours = pack_palette(xrgb8888);
    Scaler scaler;      // for the target size of the last present
    bool whole = true;  // the next present redraws everything, border included
    Shown shown;
    Changes changed;          // of the last present
    std::vector<Rect> blits;  // target rectangles of the last present
};

// The target changed (size, format, exposure): the next present redraws it whole.
void present_whole(Presenter& p);
// The target's pixel format; packs the palette again and redraws whole when it differs.
void set_pixel_format(Presenter& p, const PixelFormat& f);

// Brings the target up to date with the screen and returns the target rectangles to blit, cut to the
// target: the whole target after a whole redraw, else only what changed; empty when nothing did.
const std::vector<Rect>& present(Presenter& p, Screen& s, const Target& t);
