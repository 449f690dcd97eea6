#include "frame.h"

#include <gtest/gtest.h>

#include "scaled_cases.h"

namespace {

// The whole frame: text over the plane, each plane pixel a block at a whole scale, and the border in
// the background's colour.
TEST(Frame, TheWholeFrameShowsTextOverThePlaneAndItsBorder) {
    HeadlessScreen h;
    h.screen.plane.px[0] = 11;  // (0, 0)
    h.screen.plane.px[1] = 13;  // (1, 0), under a text pixel
    h.screen.text.layer[1] = TextGrid::code;
    std::vector<std::uint32_t> target(1300 * 800, 0xDEAD);
    compose_frame(h.screen, {target.data(), 1300, 1300, 800}, xrgb8888);
    const auto px = [&](int x, int y) { return target[y * 1300 + x]; };
    const TargetPalette c = pack_palette(xrgb8888);
    EXPECT_EQ(px(10, 0), c[11]);
    EXPECT_EQ(px(11, 1), c[11]);
    EXPECT_EQ(px(12, 0), c[TextGrid::code]);
    EXPECT_EQ(px(13, 1), c[TextGrid::code]);
    EXPECT_EQ(px(14, 0), c[0]);
    EXPECT_EQ(px(9, 0), c[0]);  // the border, 10 pixels either side of the 1280 x 800 picture
    EXPECT_EQ(px(1299, 799), c[0]);
}

// The codes shown, text over plane and each a palette code, over an area whose ends are not on a word
// of eight columns: columns 3 to 20 of row 0 (eight at a time, then 19 and 20 one by one).
TEST(Frame, PlaneCodesShowTextOverThePlaneInTheAreaOnly) {
    HeadlessScreen h;
    for (int x = 2; x <= 21; ++x) h.screen.plane.px[x] = static_cast<std::uint8_t>(0x10 | (x % 16));
    for (const int x : {5, 18, 20}) h.screen.text.layer[x] = 7;
    PlaneCodes codes(Plane::width * Plane::height, 0xEE);
    frame_codes(h.screen, {3, 0, 21, 1}, codes);
    const std::vector<int> expected = {0xEE, 3,  4,  7,  6, 7, 8, 9, 10, 11,
                                       12,   13, 14, 15, 0, 1, 7, 3, 7,  0xEE};  // columns 2 to 21
    EXPECT_EQ(std::vector<int>(codes.begin() + 2, codes.begin() + 22), expected);
    EXPECT_EQ(codes[Plane::width + 5], 0xEE);  // row 1 is outside the area
}

TEST(Frame, ATargetSmallerThanThePlaneShowsItShrunk) {
    HeadlessScreen h;
    std::fill(h.screen.plane.px.begin(), h.screen.plane.px.end(), std::uint8_t{15});
    std::vector<std::uint32_t> target(300 * 200, 0xDEAD);
    compose_frame(h.screen, {target.data(), 300, 300, 200}, xrgb8888);
    // 300 x 188 at the top 6: white, with black above and below it.
    for (int y = 0; y < 200; ++y) EXPECT_EQ(target[y * 300 + 150], y >= 6 && y < 194 ? white : 0u) << y;
}

class ScaledFrame : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaledFrame, EqualsTheAreaWeightedReference) {
    const ScaleCase& c = GetParam();
    HeadlessScreen h;
    busy_screen(h);
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(c.w) * c.h, 0xDEAD);
    compose_frame(h.screen, {frame.data(), c.w, c.w, c.h}, xrgb8888);
    const auto expect = reference_frame(h.screen, c.w, c.h);
    EXPECT_EQ(differences(frame, expect, c.w), "");
}

INSTANTIATE_TEST_SUITE_P(Frame, ScaledFrame, ::testing::ValuesIn(scale_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The picture to save is the frame at twice the plane's size: each plane pixel a 2 x 2 block.
TEST(Frame, ThePictureIsEachPixelAsATwoByTwoBlock) {
    HeadlessScreen h;
    busy_screen(h);
    const std::vector<std::uint32_t> picture = compose_picture(h.screen, xrgb8888);
    ASSERT_EQ(picture.size(), std::size_t{1280} * 800);
    EXPECT_EQ(differences(picture, reference_frame(h.screen, 1280, 800), 1280), "");
}

// The codes stay; only their device colours change: a device pixel inside one plane pixel is exactly
// its bright colour, the border white.
TEST(Frame, BrightColoursAreWhatTheFrameIsComposedIn) {
    HeadlessScreen h;
    for (int y = 100; y < 103; ++y)
        for (int x = 100; x < 103; ++x) h.screen.plane.px[y * Plane::width + x] = 15;
    set_colours(h.screen, bright_palette);
    std::vector<std::uint32_t> frame(1366 * 768);
    compose_frame(h.screen, {frame.data(), 1366, 1366, 768}, xrgb8888);
    const TargetPalette bright = pack_palette(xrgb8888, bright_palette);
    EXPECT_EQ(frame[0], 0xFFFFFFu);               // the border
    EXPECT_EQ(frame[5 * 1366 + 600], 0xFFFFFFu);  // background
    // The picture is 1229 x 768: device pixel 194 covers plane 101.02 to 101.54 across, 101.04 to 101.56 down.
    const Fit fit = fit_plane(1366, 768);
    EXPECT_EQ(frame[194 * 1366 + fit.left + 194], bright[15]);
    EXPECT_EQ(bright[15], 0x000000u);
}

}  // namespace
