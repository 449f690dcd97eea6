// What the composition, frame and presenting tests share: codes and a screen with many boundaries, the scales they are
// tried at, and the tests' own area-weighted reference of a frame.
#pragma once

#include <string>
#include <vector>

#include "compose.h"
#include "figure.h"
#include "passes.h"
#include "scaling_reference.h"
#include "screen.h"
#include "support.h"

inline const std::uint32_t white = 0xFFFFFF;  // palette code 15 in xrgb8888

// How many pixels differ and where the first is; empty when none do.
inline std::string differences(const std::vector<std::uint32_t>& got, const std::vector<std::uint32_t>& expect, int w) {
    std::size_t differ = 0, first = 0;
    for (std::size_t k = 0; k < got.size(); ++k)
        if (got[k] != expect[k] && !differ++) first = k;
    if (!differ) return "";
    return std::to_string(differ) + " pixels, the first at " + std::to_string(first % w) + "," +
           std::to_string(first / w);
}

// The reference of the tests, from palette codes at scale 1, packed as xrgb8888.
inline std::vector<std::uint32_t> reference_of_codes(const std::vector<std::uint8_t>& codes, int W, int H) {
    std::vector<std::uint8_t> rgb(640 * 400 * 3);
    for (int k = 0; k < 640 * 400; ++k) {
        const Rgb& c = palette[codes[k] & 15];
        rgb[k * 3] = c.r, rgb[k * 3 + 1] = c.g, rgb[k * 3 + 2] = c.b;
    }
    const auto scaled = scaled_reference(rgb, W, H);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(W) * H);
    for (std::size_t k = 0; k < out.size(); ++k)
        out[k] = (std::uint32_t{scaled[k * 3]} << 16) | (std::uint32_t{scaled[k * 3 + 1]} << 8) | scaled[k * 3 + 2];
    return out;
}

// The same of a screen: text over plane, by the tests' own rule.
inline std::vector<std::uint32_t> reference_frame(const Screen& s, int W, int H) {
    std::vector<std::uint8_t> codes(640 * 400);
    for (int k = 0; k < 640 * 400; ++k) codes[k] = s.text.layer[k] ? s.text.layer[k] : s.plane.px[k];
    return reference_of_codes(codes, W, H);
}

// The first screen with text, and stray pixels of every code so that many boundaries blend.
inline void busy_screen(HeadlessScreen& h) {
    Figure f{};
    reset_figure(f);
    print_text(h.screen, "点Ａの移動（Home,Delete,End,PageDown）のキー");
    draw_figure(f, h.screen);
    std::uint32_t seed = 12345;
    for (int n = 0; n < 4000; ++n) {
        seed = seed * 1664525u + 1013904223u;
        h.screen.plane.px[(seed >> 8) % (640 * 400)] = static_cast<std::uint8_t>(seed >> 28);
    }
}

// Codes with many boundaries: stray pixels of every code, and runs and columns of lines' codes.
inline std::vector<std::uint8_t> busy_codes() {
    std::vector<std::uint8_t> codes(640 * 400, 0);
    for (int y = 50; y < 350; y += 7)
        for (int x = 20 + y % 13; x < 620; ++x) codes[y * 640 + x] = 15;
    for (int x = 33; x < 640; x += 29)
        for (int y = 0; y < 400; ++y) codes[y * 640 + x] = 11;
    std::uint32_t seed = 12345;
    for (int n = 0; n < 4000; ++n) {
        seed = seed * 1664525u + 1013904223u;
        codes[(seed >> 8) % (640 * 400)] = static_cast<std::uint8_t>(seed >> 28);
    }
    return codes;
}

struct ScaleCase {
    const char* name;
    int w, h;
};

inline const ScaleCase scale_cases[] = {
    {"s1_5_960x600", 960, 600},     {"s1_6_1024x768", 1024, 768},      {"s1_92_1366x768", 1366, 768},
    {"s2_7_1920x1080", 1920, 1080}, {"s0_78_500x350", 500, 350},       {"s2_1280x800", 1280, 800},
    {"s3_1920x1200", 1920, 1200},   {"s1_1200x700_window", 1200, 700},
};

inline void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }
