/*
 * Checks which pixels walk_line yields, and in what order, for lines inside, across and far beyond
 * the plane. Hand-worked cases fix the rounding and the drawing order, and huge coordinates test
 * the clipping. Random lines are then compared as sets with a slow reference that walks the whole
 * line and discards what lies off the plane.
 */
#include "line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "support.h"

namespace {

std::vector<std::pair<int, int>> line(float ax, float ay, float bx, float by) {
    std::vector<std::pair<int, int>> out;
    // The walk yields plane indices row by row: with 640 columns, index 1285 is column 5 of row 2.
    for_each_pixel(walk_line(ax, ay, bx, by), [&](std::uint32_t i) {
        out.push_back({static_cast<int>(i % Plane::width), static_cast<int>(i / Plane::width)});
    });
    return out;
}

struct LineCase {
    const char* name;
    float ax, ay, bx, by;
    std::vector<std::pair<int, int>> expect;  // in drawing order
};

// Worked by hand: one pixel per step along the longer axis, the other coordinate rounded, halves away from the start.
const LineCase hand_cases[] = {
    {"horizontal", 0, 0, 4, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
    {"shallow", 0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
    {"shallow_reversed", 4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
    {"steep", 0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
    {"diagonal_up_left", 3, 3, 0, 0, {{3, 3}, {2, 2}, {1, 1}, {0, 0}}},
    {"single_point", 5, 5, 5, 5, {{5, 5}}},
    {"rounded_ends", 0.4f, 0.6f, 2.6f, 0.4f, {{0, 1}, {1, 1}, {2, 0}, {3, 0}}},
    {"starts_left_of_plane", -2, 0, 2, 0, {{0, 0}, {1, 0}, {2, 0}}},
    {"bottom_right_corner", 641, 401, 638, 398, {{639, 399}, {638, 398}}},
    {"entirely_right_of_plane", 640, 0, 700, 0, {}},
    {"passes_below_plane", -10, 400, 700, 420, {}},
    {"not_a_number", NAN, 0, 10, 10, {}},
    {"infinite", 0, 0, INFINITY, 0, {}},
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class HandLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(HandLines, PixelsInOrder) {
    const LineCase& c = GetParam();
    EXPECT_EQ(line(c.ax, c.ay, c.bx, c.by), c.expect);
}

INSTANTIATE_TEST_SUITE_P(Line, HandLines, ::testing::ValuesIn(hand_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Line, FarEndpointsGiveTheVisibleSpanExactly) {
    // Exact in single precision; the visible part is a full row, and a full diagonal.
    const auto row = line(-1e9f, 200, 1e9f, 200);
    ASSERT_EQ(row.size(), 640u);
    for (int x = 0; x < 640; ++x) EXPECT_EQ(row[x], std::make_pair(x, 200));

    // The plane is 400 rows high, so the diagonal leaves it at the bottom after (399, 399), long
    // before the last column.
    const auto diagonal = line(-1e9f, -1e9f, 1e9f, 1e9f);
    ASSERT_EQ(diagonal.size(), 400u);
    for (int k = 0; k < 400; ++k) EXPECT_EQ(diagonal[k], std::make_pair(k, k));

    // Along this line x never falls below 1e9, so nothing is visible, even with coordinates close
    // to the largest float.
    EXPECT_TRUE(line(1e9f, 1e9f, 3e38f, -3e38f).empty());
}

// The unclipped line straight from its definition, every step, cut to the plane afterwards.
PixelSet reference_line(long long x0, long long y0, long long x1, long long y1) {
    PixelSet out;
    const long long dx = std::llabs(x1 - x0), dy = std::llabs(y1 - y0);
    // The longer axis moves one pixel per step, which gives n + 1 pixels with both ends included.
    const long long n = std::max(dx, dy);
    for (long long i = 0; i <= n; ++i) {
        long long x, y;
        if (dx >= dy) {
            x = x0 + (x1 >= x0 ? i : -i);
            // The distance is rounded before its sign is applied, so halves move away from the
            // start in either direction. From (0, 0) to (4, 2), step 1 gives floor(0.5 + 0.5) = 1
            // and y = 1; from (4, 2) back, step 1 gives y = 2 - 1 = 1.
            const long long q = static_cast<long long>(std::floor(static_cast<long double>(i) * dy / dx + 0.5L));
            y = y0 + (y1 >= y0 ? q : -q);
        } else {
            y = y0 + (y1 >= y0 ? i : -i);
            const long long q = static_cast<long long>(std::floor(static_cast<long double>(i) * dx / dy + 0.5L));
            x = x0 + (x1 >= x0 ? q : -q);
        }
        if (x >= 0 && y >= 0 && x < Plane::width && y < Plane::height) out.insert({x, y});
    }
    return out;
}

TEST(Line, ClippingKeepsExactlyThePixelsOfTheUnclippedLine) {
    std::mt19937 rng(20261222);
    // The range reaches well past the plane on each side, so lines may cross it, end in it or miss
    // it.
    std::uniform_int_distribution<int> coord(-3000, 3600);
    for (int k = 0; k < 4000; ++k) {
        const int x0 = coord(rng), y0 = coord(rng), x1 = coord(rng), y1 = coord(rng);
        const auto got = line(x0, y0, x1, y1);
        const PixelSet got_set(got.begin(), got.end());
        // The set hides duplicates, so the sizes are compared first. A pixel yielded twice would
        // cancel itself when drawn by exclusive or.
        ASSERT_EQ(got.size(), got_set.size()) << "a pixel twice";
        ASSERT_EQ(got_set, reference_line(x0, y0, x1, y1)) << x0 << "," << y0 << " -> " << x1 << "," << y1;
    }
}

}  // namespace
