// Composition: turns palette codes into a back end's device pixels at any scale. One
// kernel per kind of scale (whole, 1 and more, below 1), all reached through compose_runs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "fit.h"
#include "plane.h"

// Where the channels of a 32-bit device pixel sit, and the bits every pixel has set (an opaque alpha).
struct PixelFormat {
    int red_shift, green_shift, blue_shift;
    std::uint32_t opaque;
};

inline constexpr PixelFormat xrgb8888{16, 8, 0, 0};              // SDL surfaces, Windows DIB sections
inline constexpr PixelFormat rgba_bytes{0, 8, 16, 0xFF000000u};  // a canvas's ImageData, little-endian

bool operator==(const PixelFormat& a, const PixelFormat& b);

// The colour of each palette code in a device format.
using TargetPalette = std::array<std::uint32_t, 16>;
TargetPalette pack_palette(const PixelFormat& f, const std::array<Rgb, 16>& rgb = palette);

// The palette as composition uses it: packed, and its channels for weighted sums (red and blue 32
// bits apart, so one multiplication weighs both; a sum of weights up to 256000 times 255 stays below 2^32).
struct DeviceColours {
    PixelFormat format;
    TargetPalette packed;
    std::array<std::uint64_t, 16> red_blue;
    std::array<std::uint32_t, 16> green;
};
DeviceColours device_colours(const PixelFormat& f, const std::array<Rgb, 16>& rgb = palette);

// A back end's pixels: 32-bit pixels in its format, pitch pixels a row.
struct Target {
    std::uint32_t* pixels;
    int pitch;
    int width, height;
};

// How a fit maps plane pixels to device pixels: the fit and the tables compose works from, made
// once per target size.
struct ScaleTables;
struct Scaler {
    Fit fit{};
    std::unique_ptr<ScaleTables> tables;
    Scaler();
    Scaler(Scaler&&) noexcept;
    Scaler& operator=(Scaler&&) noexcept;
    ~Scaler();
};
Scaler make_scaler(const Fit& fit);

// Palette codes of the plane's pixels, a row after another: Plane::width * Plane::height of them.
using PlaneCodes = std::vector<std::uint8_t>;

// Writes the device pixels that depend on the runs (one-row plane rectangles in order of rows, then
// columns, none overlapping another), placed by the scaler. At a whole scale each plane pixel is a
// block; otherwise each device pixel is the average of the plane pixels it overlaps, weighted by the
// area of overlap, each channel rounded half up: a device pixel inside one plane pixel is exactly its
// colour. At scales of 1 and more each device pixel is written once. Parts of the target outside the
// picture are not touched.
void compose_runs(const PlaneCodes& codes, const std::vector<Rect>& runs, const Target& t, Scaler& scaler,
                  const DeviceColours& colours);

// The same for a plane area: one run per row.
void compose(const PlaneCodes& codes, Rect area, const Target& t, Scaler& scaler, const DeviceColours& colours);

// Fills the target's border around the picture with the given colour.
void fill_border(const Target& t, const Fit& fit, std::uint32_t colour);
