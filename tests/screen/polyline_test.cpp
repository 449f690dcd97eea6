#include <gtest/gtest.h>

#include "support.h"

namespace {

PixelSet rect_outline(int x0, int y0, int x1, int y1) {
    PixelSet out;
    for (int x = x0; x <= x1; ++x) out.insert({x, y0}), out.insert({x, y1});
    for (int y = y0; y <= y1; ++y) out.insert({x0, y}), out.insert({x1, y});
    return out;
}

TEST(Polyline, ClosedOutlineShowsEveryCornerOnce) {
    HeadlessScreen h;
    // Each corner ends one side and starts the next. Toggled by both, it would cancel back to the
    // background and leave a gap.
    const Point square[] = {{10, 10}, {13, 10}, {13, 13}, {10, 13}, {10, 10}};
    draw_polyline(h.screen, square, 15);
    EXPECT_EQ(lit_pixels(h.screen.plane), rect_outline(10, 10, 13, 13));
    for (const auto& [x, y] : rect_outline(10, 10, 13, 13)) EXPECT_EQ(at(h.screen.plane, x, y), 15);
}

TEST(Polyline, CrossingPixelShowsTheColour) {
    HeadlessScreen h;
    // The first and third sides are the diagonals, and both pass through (2, 2).
    const Point bowtie[] = {{0, 0}, {4, 4}, {4, 0}, {0, 4}, {0, 0}};
    draw_polyline(h.screen, bowtie, 11);
    PixelSet expect;
    for (int k = 0; k <= 4; ++k) {
        expect.insert({k, k});
        expect.insert({4 - k, k});
        expect.insert({0, k});
        expect.insert({4, k});
    }
    EXPECT_EQ(lit_pixels(h.screen.plane), expect);
    EXPECT_EQ(at(h.screen.plane, 2, 2), 11);
}

TEST(Polyline, CombinesByExclusiveOrAndASecondCallRestores) {
    HeadlessScreen h;
    // Codes already in the plane show the combination: (7, 5) lies on the first side and becomes 4
    // ^ 11 = 15, then 15 ^ 11 = 4 after the second call. (9, 9) is off the path and keeps its 6.
    h.screen.plane.px[5 * Plane::width + 7] = 4;
    h.screen.plane.px[9 * Plane::width + 9] = 6;
    const Point path[] = {{0, 5}, {20, 5}, {20, 30}, {-50, -70}, {0, 5}};
    draw_polyline(h.screen, path, 11);
    EXPECT_EQ(at(h.screen.plane, 7, 5), 4 ^ 11);
    EXPECT_EQ(at(h.screen.plane, 3, 5), 11);
    draw_polyline(h.screen, path, 11);
    EXPECT_EQ(at(h.screen.plane, 7, 5), 4);
    EXPECT_EQ(at(h.screen.plane, 9, 9), 6);
    EXPECT_EQ(lit_pixels(h.screen.plane), (PixelSet{{7, 5}, {9, 9}}));
}

TEST(Polyline, FarVerticesDrawOnlyTheVisiblePart) {
    HeadlessScreen h;
    // Only the first side crosses the plane; the others stay hundreds of millions of pixels away.
    const Point path[] = {{-1e9f, 100}, {1e9f, 100}, {1e9f, 1e9f}, {-1e9f, 100}, {-1e9f, 100}};
    draw_polyline(h.screen, path, 15);
    PixelSet row;
    for (int x = 0; x < 640; ++x) row.insert({x, 100});
    EXPECT_EQ(lit_pixels(h.screen.plane), row);
    draw_polyline(h.screen, path, 15);
    EXPECT_TRUE(all_background(h.screen.plane));
}

// Two crossing lines drawn as one: their crossing pixel is toggled once, not twice, so it shows.
TEST(Segments, CrossingLinesToggleTheirCrossingOnce) {
    HeadlessScreen h;
    // Points are taken in pairs, each a segment of its own: no line joins (14, 14) to (10, 14).
    // Two lines of five pixels sharing one make the nine expected.
    const Point x[] = {{10, 10}, {14, 14}, {10, 14}, {14, 10}};
    draw_segments(h.screen, x, 14);
    const PixelSet expect = {{10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 14}, {10, 14}, {11, 13}, {13, 11}, {14, 10}};
    EXPECT_EQ(lit_pixels(h.screen.plane), expect);
    EXPECT_EQ(at(h.screen.plane, 12, 12), 14);
    draw_segments(h.screen, x, 14);
    EXPECT_TRUE(all_background(h.screen.plane));
}

// Over an outline of its own call, a shared end point is toggled once by each: 15 ^ 14 there.
TEST(Segments, MeetAnOutlineByExclusiveOr) {
    HeadlessScreen h;
    // The repeated end point makes sides of zero length. They add no toggles, since the call has
    // already counted that pixel.
    const Point side[] = {{0, 20}, {8, 20}, {8, 20}, {8, 20}, {8, 20}};
    const Point diagonal[] = {{8, 20}, {8, 28}};
    draw_polyline(h.screen, side, 15);
    draw_segments(h.screen, diagonal, 14);
    // 15 ^ 14 is 1, not the background, so the shared point still shows, in a code that neither
    // call used.
    EXPECT_EQ(at(h.screen.plane, 8, 20), 15 ^ 14);
    EXPECT_EQ(at(h.screen.plane, 8, 28), 14);
    EXPECT_EQ(at(h.screen.plane, 4, 20), 15);
    // Exclusive or gives the same result in any order, so erasing needs the same shapes and
    // colours but not the reverse sequence.
    draw_segments(h.screen, diagonal, 14);
    draw_polyline(h.screen, side, 15);
    EXPECT_TRUE(all_background(h.screen.plane));
}

TEST(Hold, LinesLeaveHeldPixelsAloneUntilLetGo) {
    // A vertical line from (5, 0) to (5, 4) held; a horizontal one from (3, 2) to (7, 2) drawn over
    // it toggles (3..7, 2) but (5, 2); let go, the same line toggles (5, 2) as well.
    Plane plane;
    LineMarks marks;
    Damage dirty;
    const Point held[] = {{5, 0}, {5, 4}}, across[] = {{3, 2}, {7, 2}};
    hold_pixels(marks, held);
    xor_segments(plane, marks, dirty, across, 3);
    for (int x = 3; x <= 7; ++x) EXPECT_EQ(at(plane, x, 2), x == 5 ? 0 : 3) << x;
    xor_segments(plane, marks, dirty, across, 3);
    EXPECT_TRUE(lit_pixels(plane).empty());  // held or not, a second drawing restores the plane
    let_go(marks);
    xor_segments(plane, marks, dirty, across, 3);
    EXPECT_EQ(at(plane, 5, 2), 3);
}

}  // namespace
