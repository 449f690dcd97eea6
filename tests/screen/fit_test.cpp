#include "fit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Fit, TheLargest16To10PictureCentred) {
    struct FitCase {
        int w, h;
        Fit expect;  // left, top, width, height, whole scale or 0
    };
    // Worked by hand from s = min(W / 640, H / 400), w = round(640 s), h = round(400 s).
    const FitCase cases[] = {
        {640, 400, {0, 0, 640, 400, 1}},
        {1280, 800, {0, 0, 1280, 800, 2}},
        {1920, 1200, {0, 0, 1920, 1200, 3}},
        {2560, 1600, {0, 0, 2560, 1600, 4}},
        {1300, 800, {10, 0, 1280, 800, 2}},
        {1366, 768, {68, 0, 1229, 768, 0}},
        {1024, 768, {0, 64, 1024, 640, 0}},
        {1920, 1080, {96, 0, 1728, 1080, 0}},
        {1200, 700, {40, 0, 1120, 700, 0}},
        {1300, 850, {0, 18, 1300, 813, 0}},
        {500, 350, {0, 18, 500, 313, 0}},
        {960, 600, {0, 0, 960, 600, 0}},
        {0, 0, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const Fit f = fit_plane(c.w, c.h);
        const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_EQ(f.left, c.expect.left) << at;
        EXPECT_EQ(f.top, c.expect.top) << at;
        EXPECT_EQ(f.width, c.expect.width) << at;
        EXPECT_EQ(f.height, c.expect.height) << at;
        EXPECT_EQ(f.scale, c.expect.scale) << at;
    }
}

// Device pixel centres as exact fractions of plane pixels, worked by hand from x + 1/2.
TEST(Fit, PlanePointsAreExact) {
    struct PointCase {
        int w, h, x, y;
        double px, py;
    };
    const PointCase cases[] = {
        {640, 400, 0, 0, 0.5, 0.5},         // scale 1
        {1280, 800, 3, 1, 1.75, 0.75},      // scale 2: pixel 3 covers plane 1.5 to 2
        {800, 600, 153, 100, 122.8, 40.4},  // 800 x 500 picture 50 pixels down
        {800, 600, 0, 10, 0.4, -31.6},      // above the picture: negative, not clipped
    };
    for (const auto& c : cases) {
        const PlanePoint p = plane_point(fit_plane(c.w, c.h), c.x, c.y);
        EXPECT_DOUBLE_EQ(static_cast<double>(p.x_num) / p.x_den, c.px) << c.w << " " << c.x;
        EXPECT_DOUBLE_EQ(static_cast<double>(p.y_num) / p.y_den, c.py) << c.h << " " << c.y;
    }
}

// The bound of the reach is exact where floats miss it: at 800 x 600 with 0.75 device pixels per CSS
// pixel, pixel (153, 100) is plane (122.8, 40.4), exactly 16 from (110, 50), the reach (22 CSS pixels
// are 13.2 plane pixels there); the next pixel is sqrt(277) away.
TEST(Fit, TheReachIncludesItsBoundExactly) {
    struct ReachCase {
        const char* name;
        int w, h, per96, x, y;
        Point vertex;
        bool within;
    };
    const ReachCase cases[] = {
        {"exactly_16_at_0_75", 800, 600, 72, 153, 100, {110, 50}, true},
        {"beyond_16_at_0_75", 800, 600, 72, 154, 100, {110, 50}, false},
        // At scale 1 and 2 device pixels per CSS pixel the reach is 22 CSS = 44 plane pixels.
        {"css_reach_inside", 640, 400, 192, 143, 49, {100, 50}, true},   // 43.5 and 0.5 off: 1892.5 <= 1936
        {"css_reach_beyond", 640, 400, 192, 144, 49, {100, 50}, false},  // 44.5 off
        {"far_off_vertex", 640, 400, 96, 10, 10, {1e30f, 0}, false},
        {"no_picture", 0, 0, 96, 10, 10, {10, 10}, false},
    };
    for (const auto& c : cases) {
        const Fit fit = fit_plane(c.w, c.h);
        EXPECT_EQ(grab_distance(fit, c.per96, plane_point(fit, c.x, c.y), c.vertex) >= 0, c.within) << c.name;
    }
}

// Whole steps of 10 plane pixels, halves away from zero, exactly: at 333 x 211 the picture is 333 x
// 208, so 13 device pixels down are 25 plane pixels, 2.5 steps.
TEST(Fit, PointerStepsRoundHalvesAwayFromZero) {
    struct StepCase {
        int w, h, dx, dy;
        Steps expect;
    };
    const StepCase cases[] = {
        {333, 211, 0, 13, {0, 3}},    {333, 211, 0, -13, {0, -3}},  {333, 211, 0, 12, {0, 2}},
        {333, 211, 5, 0, {1, 0}},     {333, 211, 2, 0, {0, 0}},  // 9.6 and 3.84 plane pixels across
        {640, 400, 15, -15, {2, -2}}, {640, 400, 14, -14, {1, -1}}, {1280, 800, 10, -10, {1, -1}},
        {1280, 800, 9, 30, {0, 2}},  // 4.5 and 15 plane pixels
    };
    for (const auto& c : cases) {
        const Steps s = pointer_steps(fit_plane(c.w, c.h), c.dx, c.dy, 10);
        EXPECT_EQ(s.x, c.expect.x) << c.w << "x" << c.h << " " << c.dx << "," << c.dy;
        EXPECT_EQ(s.y, c.expect.y) << c.w << "x" << c.h << " " << c.dx << "," << c.dy;
    }
}

TEST(Fit, ANewWindowIsTheLargest16To10ThatFitsAndNeverLessThanThePlane) {
    const Size big = window_size(1920, 1040), small = window_size(600, 300);
    EXPECT_EQ(big.width, 1664);
    EXPECT_EQ(big.height, 1040);
    EXPECT_EQ(small.width, 640);
    EXPECT_EQ(small.height, 400);
}

}  // namespace
