#include "compose.h"

#include <gtest/gtest.h>

#include "support.h"

namespace {

const TargetPalette colours = {0xFF000000, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0xFFFFFFFF};

TEST(Compose, FitPicksTheLargestWholeScaleCentred) {
    struct FitCase {
        int w, h, scale, left, top;
    };
    const FitCase cases[] = {
        {640, 400, 1, 0, 0}, {1300, 850, 2, 10, 25}, {1920, 1080, 2, 320, 140},
        {1920, 1200, 3, 0, 0}, {700, 300, 1, 30, -50},
    };
    for (const auto& c : cases) {
        const FrameTarget t = fit_plane(nullptr, c.w, c.w, c.h);
        EXPECT_EQ(t.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(t.left, c.left) << c.w << "x" << c.h;
        EXPECT_EQ(t.top, c.top) << c.w << "x" << c.h;
    }
}

TEST(Compose, TextCoversThePlaneAndEachPixelBecomesABlock) {
    HeadlessScreen h;
    h.screen.plane.px[0] = 11;                   // (0, 0)
    h.screen.plane.px[1] = 13;                   // (1, 0), under a text pixel
    h.screen.text.layer[1] = TextGrid::code;
    std::vector<std::uint32_t> target(1300 * 850, 0xDEAD);
    const FrameTarget t = fit_plane(target.data(), 1300, 1300, 850);
    compose(h.screen, full_rect(), t, colours);
    const auto px = [&](int x, int y) { return target[y * 1300 + x]; };
    EXPECT_EQ(px(10, 25), 11u);
    EXPECT_EQ(px(11, 26), 11u);
    EXPECT_EQ(px(12, 25), colours[TextGrid::code]);
    EXPECT_EQ(px(14, 25), colours[0]);
    EXPECT_EQ(px(9, 25), 0xDEADu);  // the border is not the plane's
    EXPECT_EQ(px(10 + 1280, 25), 0xDEADu);
    fill_border(t, 7);
    EXPECT_EQ(px(9, 25), 7u);
    EXPECT_EQ(px(0, 0), 7u);
    EXPECT_EQ(px(10, 25), 11u);
}

TEST(Compose, OnlyTheAreaIsWritten) {
    HeadlessScreen h;
    std::fill(h.screen.plane.px.begin(), h.screen.plane.px.end(), std::uint8_t{15});
    std::vector<std::uint32_t> target(640 * 400, 0xDEAD);
    compose(h.screen, {100, 50, 102, 51}, fit_plane(target.data(), 640, 640, 400), colours);
    EXPECT_EQ(target[50 * 640 + 100], colours[15]);
    EXPECT_EQ(target[50 * 640 + 101], colours[15]);
    EXPECT_EQ(target[50 * 640 + 102], 0xDEADu);
    EXPECT_EQ(target[51 * 640 + 100], 0xDEADu);
}

TEST(Compose, TargetSmallerThanThePlaneIsCut) {
    HeadlessScreen h;
    std::fill(h.screen.plane.px.begin(), h.screen.plane.px.end(), std::uint8_t{15});
    std::vector<std::uint32_t> target(300 * 200, 0);
    compose(h.screen, full_rect(), fit_plane(target.data(), 300, 300, 200), colours);
    EXPECT_TRUE(std::all_of(target.begin(), target.end(), [](std::uint32_t c) { return c == colours[15]; }));
}

}  // namespace
