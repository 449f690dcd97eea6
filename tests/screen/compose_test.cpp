#include "compose.h"

#include <gtest/gtest.h>

#include <cmath>

#include "scaled_cases.h"

namespace {

TEST(Compose, EachCodeBecomesABlockAndTheBorderIsLeftAlone) {
    PlaneCodes codes(Plane::width * Plane::height, 0);
    codes[0] = 11;  // (0, 0)
    codes[1] = 15;  // (1, 0)
    std::vector<std::uint32_t> target(1300 * 800, 0xDEAD);
    const Target t{target.data(), 1300, 1300, 800};
    Scaler scaler = make_scaler(fit_plane(1300, 800));
    compose(codes, full_rect(), t, scaler, device_colours(xrgb8888));
    const auto px = [&](int x, int y) { return target[y * 1300 + x]; };
    const TargetPalette c = pack_palette(xrgb8888);
    EXPECT_EQ(px(10, 0), c[11]);
    EXPECT_EQ(px(11, 1), c[11]);
    EXPECT_EQ(px(12, 0), c[15]);
    EXPECT_EQ(px(14, 0), c[0]);
    EXPECT_EQ(px(9, 0), 0xDEADu);  // the border is not the plane's
    EXPECT_EQ(px(10 + 1280, 0), 0xDEADu);
    fill_border(t, scaler.fit, 7);
    EXPECT_EQ(px(9, 0), 7u);
    EXPECT_EQ(px(1299, 799), 7u);
    EXPECT_EQ(px(10, 0), c[11]);
}

TEST(Compose, OnlyTheAreaIsWritten) {
    const PlaneCodes codes(Plane::width * Plane::height, 15);
    // One row, as a key press composes, and many rows, as a frame does.
    for (const Rect area : {Rect{100, 50, 102, 51}, Rect{100, 50, 130, 60}})
        for (const auto& [w, hgt] : {std::pair{640, 400}, std::pair{1229, 768}}) {
            std::vector<std::uint32_t> target(w * hgt, 0xDEAD);
            Scaler scaler = make_scaler(fit_plane(w, hgt));
            compose(codes, area, {target.data(), w, w, hgt}, scaler, device_colours(xrgb8888));
            const Rect device = device_area(scaler.fit, area);
            for (int y = 0; y < hgt; ++y)
                for (int x = 0; x < w; ++x) {
                    const bool inside = x >= device.x0 && x < device.x1 && y >= device.y0 && y < device.y1;
                    ASSERT_EQ(target[y * w + x], inside ? white : 0xDEADu)
                        << w << ", " << area.y1 - area.y0 << " rows: " << x << "," << y;
                }
        }
}

// Runs write the device pixels that depend on them and nothing else, at every kind of scale.
TEST(Compose, RunsWriteOnlyTheirPixels) {
    const PlaneCodes codes(Plane::width * Plane::height, 15);
    const std::vector<Rect> runs = {{100, 50, 102, 51}, {300, 50, 301, 51}, {101, 51, 104, 52}, {639, 399, 640, 400}};
    for (const auto& [w, hgt] : {std::pair{1280, 800}, std::pair{1229, 768}, std::pair{500, 350}}) {
        std::vector<std::uint32_t> target(w * hgt, 0xDEAD);
        Scaler scaler = make_scaler(fit_plane(w, hgt));
        compose_runs(codes, runs, {target.data(), w, w, hgt}, scaler, device_colours(xrgb8888));
        std::vector<std::uint32_t> expect(target.size(), 0xDEAD);
        for (const Rect& r : runs) {
            const Rect d = device_area(scaler.fit, r);
            for (int y = d.y0; y < d.y1; ++y)
                for (int x = d.x0; x < d.x1; ++x) expect[y * w + x] = white;
        }
        EXPECT_EQ(differences(target, expect, w), "") << w << "x" << hgt;
    }
}

class ScaledCodes : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaledCodes, AreaEqualsTheAreaWeightedReference) {
    const ScaleCase& c = GetParam();
    const PlaneCodes codes = busy_codes();
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(c.w) * c.h, 0xDEAD);
    const Target t{frame.data(), c.w, c.w, c.h};
    Scaler scaler = make_scaler(fit_plane(c.w, c.h));
    fill_border(t, scaler.fit, 0);
    compose(codes, full_rect(), t, scaler, device_colours(xrgb8888));
    EXPECT_EQ(differences(frame, reference_of_codes(codes, c.w, c.h), c.w), "");
}

// Composed from runs, as the pixels of a key press are, the frame is the same: every row cut into
// runs of 1 to 7 pixels, the cuts shifting from row to row.
TEST_P(ScaledCodes, RunsEqualTheAreaWeightedReference) {
    const ScaleCase& c = GetParam();
    const PlaneCodes codes = busy_codes();
    std::vector<Rect> runs;
    for (int y = 0; y < Plane::height; ++y)
        for (int x = 0, n = y; x < Plane::width; x += 1 + n++ % 7)
            runs.push_back({x, y, std::min(Plane::width, x + 1 + n % 7), y + 1});
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(c.w) * c.h, 0xDEAD);
    const Target t{frame.data(), c.w, c.w, c.h};
    Scaler scaler = make_scaler(fit_plane(c.w, c.h));
    fill_border(t, scaler.fit, 0);
    compose_runs(codes, runs, t, scaler, device_colours(xrgb8888));
    EXPECT_EQ(differences(frame, reference_of_codes(codes, c.w, c.h), c.w), "");
}

INSTANTIATE_TEST_SUITE_P(Compose, ScaledCodes, ::testing::ValuesIn(scale_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Compose, PixelFormatsPackThePalette) {
    const TargetPalette x = pack_palette(xrgb8888), canvas = pack_palette(rgba_bytes);
    EXPECT_EQ(x[0], 0x000000u);
    EXPECT_EQ(x[13], 0xFF55FFu);         // light magenta
    EXPECT_EQ(x[11], 0x55FFFFu);         // light cyan
    EXPECT_EQ(canvas[11], 0xFFFFFF55u);  // bytes 55 FF FF FF: R, G, B, A
    EXPECT_EQ(canvas[0], 0xFF000000u);
}

// WCAG 2's relative luminance and contrast ratio, from its definition.
double luminance(const Rgb& c) {
    const auto channel = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double contrast(const Rgb& a, const Rgb& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(BrightColours, ReadOnWhite) {
    const Rgb white = bright_palette[0];
    EXPECT_EQ(white.r + white.g + white.b, 3 * 255);
    // Lines, labels, text and the diagonals: 4.5:1 at least.
    for (int code : {15, 11, 13, 14}) EXPECT_GE(contrast(bright_palette[code], white), 4.5) << code;
    // What exclusive-or makes where they overlap: 15^11, 14^15, 14^11, 14^4 (and 14^15^11): 3:1 at least.
    for (int code : {15 ^ 11, 14 ^ 15, 14 ^ 11, 14 ^ 4}) EXPECT_GE(contrast(bright_palette[code], white), 3.0) << code;
    // The lines stay apart from one another.
    EXPECT_GE(contrast(bright_palette[15], bright_palette[11]), 1.5);
}

}  // namespace
