#include "present.h"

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
        const Fit fit = fit_plane(c.w, c.h);
        EXPECT_EQ(fit.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(fit.left, c.left) << c.w << "x" << c.h;
        EXPECT_EQ(fit.top, c.top) << c.w << "x" << c.h;
    }
}

TEST(Compose, TextCoversThePlaneAndEachPixelBecomesABlock) {
    HeadlessScreen h;
    h.screen.plane.px[0] = 11;                   // (0, 0)
    h.screen.plane.px[1] = 13;                   // (1, 0), under a text pixel
    h.screen.text.layer[1] = TextGrid::code;
    std::vector<std::uint32_t> target(1300 * 850, 0xDEAD);
    const Target t{target.data(), 1300, 1300, 850};
    const Fit fit = fit_plane(1300, 850);
    compose(h.screen, full_rect(), t, fit, colours);
    const auto px = [&](int x, int y) { return target[y * 1300 + x]; };
    EXPECT_EQ(px(10, 25), 11u);
    EXPECT_EQ(px(11, 26), 11u);
    EXPECT_EQ(px(12, 25), colours[TextGrid::code]);
    EXPECT_EQ(px(14, 25), colours[0]);
    EXPECT_EQ(px(9, 25), 0xDEADu);  // the border is not the plane's
    EXPECT_EQ(px(10 + 1280, 25), 0xDEADu);
    fill_border(t, fit, 7);
    EXPECT_EQ(px(9, 25), 7u);
    EXPECT_EQ(px(0, 0), 7u);
    EXPECT_EQ(px(10, 25), 11u);
}

TEST(Compose, OnlyTheAreaIsWritten) {
    HeadlessScreen h;
    std::fill(h.screen.plane.px.begin(), h.screen.plane.px.end(), std::uint8_t{15});
    std::vector<std::uint32_t> target(640 * 400, 0xDEAD);
    compose(h.screen, {100, 50, 102, 51}, {target.data(), 640, 640, 400}, fit_plane(640, 400), colours);
    EXPECT_EQ(target[50 * 640 + 100], colours[15]);
    EXPECT_EQ(target[50 * 640 + 101], colours[15]);
    EXPECT_EQ(target[50 * 640 + 102], 0xDEADu);
    EXPECT_EQ(target[51 * 640 + 100], 0xDEADu);
}

TEST(Compose, TargetSmallerThanThePlaneIsCut) {
    HeadlessScreen h;
    std::fill(h.screen.plane.px.begin(), h.screen.plane.px.end(), std::uint8_t{15});
    std::vector<std::uint32_t> target(300 * 200, 0);
    compose(h.screen, full_rect(), {target.data(), 300, 300, 200}, fit_plane(300, 200), colours);
    EXPECT_TRUE(std::all_of(target.begin(), target.end(), [](std::uint32_t c) { return c == colours[15]; }));
}

}  // namespace

namespace {

TEST(ChangedRects, FirstPresentIsEverythingThenOnlyWhatChanged) {
    HeadlessScreen h;
    Shown shown;
    std::vector<Rect> rects;
    changed_rects(shown, h.screen, full_rect(), rects);
    ASSERT_EQ(rects.size(), 25u);  // one full-width rectangle per band of 16 rows
    EXPECT_EQ(rects[3].x0, 0);
    EXPECT_EQ(rects[3].y0, 48);
    EXPECT_EQ(rects[3].x1, 640);
    EXPECT_EQ(rects[3].y1, 64);

    rects.clear();
    changed_rects(shown, h.screen, full_rect(), rects);
    EXPECT_TRUE(rects.empty());

    // Two pixels far apart in one band, one close to the first in the next band.
    h.screen.plane.px[20 * Plane::width + 100] = 15;
    h.screen.plane.px[21 * Plane::width + 120] = 15;
    h.screen.plane.px[20 * Plane::width + 200] = 15;
    h.screen.plane.px[40 * Plane::width + 110] = 15;
    changed_rects(shown, h.screen, full_rect(), rects);
    ASSERT_EQ(rects.size(), 3u);
    const Rect expect[] = {{100, 16, 121, 32}, {200, 16, 201, 32}, {110, 32, 111, 48}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rects[i].x0, expect[i].x0) << i;
        EXPECT_EQ(rects[i].y0, expect[i].y0) << i;
        EXPECT_EQ(rects[i].x1, expect[i].x1) << i;
        EXPECT_EQ(rects[i].y1, expect[i].y1) << i;
    }
}

TEST(ChangedRects, TextOverThePlaneCountsAndErasedAndRedrawnCountsNot) {
    HeadlessScreen h;
    Shown shown;
    std::vector<Rect> rects;
    changed_rects(shown, h.screen, full_rect(), rects);
    rects.clear();
    const Point side[] = {{0, 100}, {600, 130}, {600, 130}, {600, 130}, {600, 130}};
    draw_polyline(h.screen, side, 15);
    draw_polyline(h.screen, side, 15);  // erased again: nothing to show
    changed_rects(shown, h.screen, full_rect(), rects);
    EXPECT_TRUE(rects.empty());
    print_text(h.screen, "A");
    changed_rects(shown, h.screen, full_rect(), rects);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].y0, 0);
    EXPECT_LE(rects[0].x1, 8);
}

}  // namespace
