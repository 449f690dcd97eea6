#include "compose.h"

#include <gtest/gtest.h>

#include <cmath>

#include "scaled_cases.h"

namespace {

TEST(Compose, TextCoversThePlaneAndEachPixelBecomesABlock) {
    HeadlessScreen h;
    h.screen.plane.px[0] = 11;                   // (0, 0)
    h.screen.plane.px[1] = 13;                   // (1, 0), under a text pixel
    h.screen.text.layer[1] = TextGrid::code;
    std::vector<std::uint32_t> target(1300 * 800, 0xDEAD);
    const Target t{target.data(), 1300, 1300, 800};
    Scaler scaler = make_scaler(fit_plane(1300, 800));
    FrameCodes codes(Plane::width * Plane::height);
    frame_codes(h.screen, full_rect(), codes);
    compose(codes, full_rect(), t, scaler, device_colours(xrgb8888));
    const auto px = [&](int x, int y) { return target[y * 1300 + x]; };
    const TargetPalette c = pack_palette(xrgb8888);
    EXPECT_EQ(px(10, 0), c[11]);
    EXPECT_EQ(px(11, 1), c[11]);
    EXPECT_EQ(px(12, 0), c[TextGrid::code]);
    EXPECT_EQ(px(14, 0), c[0]);
    EXPECT_EQ(px(9, 0), 0xDEADu);  // the border is not the plane's
    EXPECT_EQ(px(10 + 1280, 0), 0xDEADu);
    fill_border(t, scaler.fit, 7);
    EXPECT_EQ(px(9, 0), 7u);
    EXPECT_EQ(px(1299, 799), 7u);
    EXPECT_EQ(px(10, 0), c[11]);
}

// The codes shown, text over plane and each a palette code, over an area whose ends are not on a word
// of eight columns: columns 3 to 20 of row 0 (eight at a time, then 19 and 20 one by one).
TEST(Compose, FrameCodesShowTextOverThePlaneInTheAreaOnly) {
    HeadlessScreen h;
    for (int x = 2; x <= 21; ++x) h.screen.plane.px[x] = static_cast<std::uint8_t>(0x10 | (x % 16));
    for (const int x : {5, 18, 20}) h.screen.text.layer[x] = 7;
    FrameCodes codes(Plane::width * Plane::height, 0xEE);
    frame_codes(h.screen, {3, 0, 21, 1}, codes);
    const std::vector<int> expected = {0xEE, 3, 4, 7, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 7, 3, 7, 0xEE};  // columns 2 to 21
    EXPECT_EQ(std::vector<int>(codes.begin() + 2, codes.begin() + 22), expected);
    EXPECT_EQ(codes[Plane::width + 5], 0xEE);  // row 1 is outside the area
}

TEST(Compose, OnlyTheAreaIsWritten) {
    const FrameCodes codes(Plane::width * Plane::height, 15);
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
    const FrameCodes codes(Plane::width * Plane::height, 15);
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

TEST(Compose, ATargetSmallerThanThePlaneShowsItShrunk) {
    HeadlessScreen h;
    std::fill(h.screen.plane.px.begin(), h.screen.plane.px.end(), std::uint8_t{15});
    std::vector<std::uint32_t> target(300 * 200, 0xDEAD);
    compose_frame(h.screen, {target.data(), 300, 300, 200}, xrgb8888);
    // 300 x 188 at the top 6: white, with black above and below it.
    for (int y = 0; y < 200; ++y)
        EXPECT_EQ(target[y * 300 + 150], y >= 6 && y < 194 ? white : 0u) << y;
}

class Scaled : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(Scaled, FrameEqualsTheAreaWeightedReference) {
    const ScaleCase& c = GetParam();
    HeadlessScreen h;
    busy_screen(h);
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(c.w) * c.h, 0xDEAD);
    compose_frame(h.screen, {frame.data(), c.w, c.w, c.h}, xrgb8888);
    const auto expect = reference_frame(h.screen, c.w, c.h);
    EXPECT_EQ(differences(frame, expect, c.w), "");
}

// Composed from runs, as the pixels of a key press are, the frame is the same: every row cut into
// runs of 1 to 7 pixels, the cuts shifting from row to row.
TEST_P(Scaled, RunsEqualTheAreaWeightedReference) {
    const ScaleCase& c = GetParam();
    HeadlessScreen h;
    busy_screen(h);
    FrameCodes codes(Plane::width * Plane::height);
    frame_codes(h.screen, full_rect(), codes);
    std::vector<Rect> runs;
    for (int y = 0; y < Plane::height; ++y)
        for (int x = 0, n = y; x < Plane::width; x += 1 + n++ % 7)
            runs.push_back({x, y, std::min(Plane::width, x + 1 + n % 7), y + 1});
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(c.w) * c.h, 0xDEAD);
    const Target t{frame.data(), c.w, c.w, c.h};
    Scaler scaler = make_scaler(fit_plane(c.w, c.h));
    fill_border(t, scaler.fit, 0);
    compose_runs(codes, runs, t, scaler, device_colours(xrgb8888));
    EXPECT_EQ(differences(frame, reference_frame(h.screen, c.w, c.h), c.w), "");
}

INSTANTIATE_TEST_SUITE_P(Compose, Scaled, ::testing::ValuesIn(scale_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Compose, PixelFormatsPackThePalette) {
    const TargetPalette x = pack_palette(xrgb8888), canvas = pack_palette(rgba_bytes);
    EXPECT_EQ(x[0], 0x000000u);
    EXPECT_EQ(x[13], 0xFF55FFu);  // light magenta
    EXPECT_EQ(x[11], 0x55FFFFu);  // light cyan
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

// The codes stay; only their device colours change: a device pixel inside one plane pixel is exactly
// its bright colour, the border white.
TEST(BrightColours, AreWhatTheFrameIsComposedIn) {
    HeadlessScreen h;
    for (int y = 100; y < 103; ++y)
        for (int x = 100; x < 103; ++x) h.screen.plane.px[y * Plane::width + x] = 15;
    set_colours(h.screen, bright_palette);
    std::vector<std::uint32_t> frame(1366 * 768);
    compose_frame(h.screen, {frame.data(), 1366, 1366, 768}, xrgb8888);
    const TargetPalette bright = pack_palette(xrgb8888, bright_palette);
    EXPECT_EQ(frame[0], 0xFFFFFFu);                                     // the border
    EXPECT_EQ(frame[5 * 1366 + 600], 0xFFFFFFu);                       // background
    // The picture is 1229 x 768: device pixel 194 covers plane 101.02 to 101.54 across, 101.04 to 101.56 down.
    const Fit fit = fit_plane(1366, 768);
    EXPECT_EQ(frame[194 * 1366 + fit.left + 194], bright[15]);
    EXPECT_EQ(bright[15], 0x000000u);
}

}  // namespace
