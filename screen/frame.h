// The frame: what the screen shows as palette codes, what changed since the last present, and the
// picture to save or copy. The one room of the presenting code that reads the Screen.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "compose.h"
#include "damage.h"
#include "plane.h"

struct Screen;

// The frame as palette codes: the text layer's code where it has a glyph pixel, else the plane's,
// wrapped to 0-15.
void frame_codes(const Screen& s, Rect area, PlaneCodes& codes);  // codes holds Plane::width * height

// The same rule eight pixels at a time, a byte each: 0x80 in each byte of v that is not zero, else 0
// (no carry crosses a byte); and the eight pixels shown, the text's byte where it is set, else the plane's.
inline std::uint64_t nonzero_bytes(std::uint64_t v) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    return (((v & low7) + low7) | v) & ~low7;
}
inline std::uint64_t shown_eight(std::uint64_t text, std::uint64_t plane) {
    const std::uint64_t is_text = (nonzero_bytes(text) >> 7) * 0xFF;
    return ((text & is_text) | (plane & ~is_text)) & 0x0F0F0F0F0F0F0F0Full;
}

// The colours the frame's codes show in.
const std::array<Rgb, 16>& frame_colours(const Screen& s);

// The palette codes last presented, as frame_codes gives them. An erase and a redraw touch whole
// outlines but change only the sides that moved; comparing with what is shown finds those few pixels.
struct Shown {
    PlaneCodes codes = PlaneCodes(Plane::width * Plane::height, 0xFF);  // 0xFF: unknown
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

// The whole frame, border included: what a target of this size shows for the screen.
void compose_frame(const Screen& s, const Target& t, const PixelFormat& f);

// The picture to save or copy: the frame at twice the plane's size, each plane pixel a 2 x 2 block,
// in the colours shown, picture_width x picture_height pixels.
inline constexpr int picture_width = 2 * Plane::width, picture_height = 2 * Plane::height;
std::vector<std::uint32_t> compose_picture(const Screen& s, const PixelFormat& f);
