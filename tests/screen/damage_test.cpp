#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "backend.h"
#include "support.h"

namespace {

TEST(Damage, RectanglesMarkTheBlocksOfTheirColumns) {
    struct Case {
        Rect r;
        int row;
        std::uint32_t blocks;  // of that row, worked out from 32-column blocks
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, 0, 0x1},
        {{31, 2, 33, 3}, 2, 0x3},
        {{32, 2, 64, 3}, 2, 0x2},
        {{608, 5, 640, 7}, 6, 0x80000},
        {{0, 9, 640, 10}, 9, 0xFFFFF},
        {{-10, -10, 5, 1}, 0, 0x1},
        {{630, 399, 900, 900}, 399, 0x80000},
        {{5, 5, 5, 9}, 5, 0},
        {{100, 50, 200, 51}, 50, 0x40 | 0x20 | 0x10 | 0x8},
    };
    for (const Case& c : cases) {
        Damage d;
        mark_rect(d, c.r);
        EXPECT_EQ(blocks_of_row(d, c.row), c.blocks) << c.r.x0 << "," << c.r.y0 << " " << c.r.x1 << "," << c.r.y1;
        for (int y = 0; y < Plane::height; ++y) {
            if (y < c.r.y0 || y >= c.r.y1) {
                ASSERT_EQ(blocks_of_row(d, y), 0u) << "row " << y;
            }
        }
    }
}

TEST(Damage, BoundsAreWholeBlocks) {
    Damage d;
    EXPECT_TRUE(is_empty(d));
    EXPECT_TRUE(is_empty(bounds(d)));
    mark_rect(d, {40, 2, 41, 3});
    mark_rect(d, {300, 7, 301, 8});
    EXPECT_FALSE(is_empty(d));
    const Rect b = bounds(d);
    EXPECT_EQ(b.x0, 32);
    EXPECT_EQ(b.y0, 2);
    EXPECT_EQ(b.x1, 320);
    EXPECT_EQ(b.y1, 8);
}

// For each row, the blocks of 32 columns holding pixels that differ between two planes.
std::vector<std::uint32_t> blocks_that_differ(const Plane& a, const Plane& b) {
    std::vector<std::uint32_t> rows(Plane::height);
    for (int y = 0; y < Plane::height; ++y)
        for (int x = 0; x < Plane::width; ++x)
            if (a.px[y * Plane::width + x] != b.px[y * Plane::width + x]) rows[y] |= 1u << (x / 32);
    return rows;
}

// An outline damages exactly the blocks its pixels are in, however slanted or far it reaches.
TEST(Damage, AnOutlineDamagesTheBlocksOfItsPixels) {
    struct Case {
        const char* name;
        std::vector<Point> points;
    };
    const Case cases[] = {
        {"quadrilateral", {{100, 50}, {500, 120}, {420, 350}, {60, 300}, {100, 50}}},
        {"steep", {{31, 0}, {33, 399}, {31, 0}, {31, 0}, {31, 0}}},
        {"along the last block", {{600, 10}, {639, 10}, {639, 11}, {600, 11}, {600, 10}}},
        {"far off", {{-1e9f, 200}, {1e9f, 210}, {1e9f, 1e9f}, {-1e9f, 200}, {-1e9f, 200}}},
        {"one pixel", {{64, 64}}},
    };
    for (const Case& c : cases) {
        HeadlessScreen h;
        take_dirty(h.screen);
        const Plane before = h.screen.plane;
        draw_polyline(h.screen, c.points, 13);
        const Damage got = take_dirty(h.screen);
        const auto expect = blocks_that_differ(before, h.screen.plane);
        for (int y = 0; y < Plane::height; ++y) ASSERT_EQ(blocks_of_row(got, y), expect[y]) << c.name << ", row " << y;
    }
}

// Labels and text damage at least every block whose pixels they change.
TEST(Damage, LabelsAndTextDamageWhatTheyChange) {
    HeadlessScreen h;
    take_dirty(h.screen);
    const Plane before = h.screen.plane;
    draw_label(h.screen, 250.4f, 180.6f, "Ｃ", 1, 1, 14, LabelMode::draw);
    const Damage got = take_dirty(h.screen);
    const auto expect = blocks_that_differ(before, h.screen.plane);
    EXPECT_NE(std::count(expect.begin(), expect.end(), 0u), Plane::height);
    for (int y = 0; y < Plane::height; ++y) EXPECT_EQ(blocks_of_row(got, y) & expect[y], expect[y]) << "row " << y;

    const std::vector<std::uint8_t> layer = h.screen.text.layer;
    locate(h.screen, 30, 7);
    print_text(h.screen, "点Ａ");
    const Damage text = take_dirty(h.screen);
    for (int y = 0; y < Plane::height; ++y)
        for (int x = 0; x < Plane::width; ++x) {
            if (layer[y * Plane::width + x] != h.screen.text.layer[y * Plane::width + x]) {
                ASSERT_TRUE(blocks_of_row(text, y) >> (x / 32) & 1u) << x << "," << y;
            }
        }
}

}  // namespace
