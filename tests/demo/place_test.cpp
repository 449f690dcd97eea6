// A link's figure placed at once lands where its keys would: the same plane, text and colours as the
// keys from the first figure to it, one step a key, and its aids' keys.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "aids.h"
#include "backend.h"
#include "demo_support.h"
#include "figure.h"
#include "font.h"
#include "moves.h"
#include "support.h"

namespace {

struct Shown {
    Plane plane;
    std::vector<std::string> rows;
    const std::array<Rgb, 16>* colours = nullptr;
    std::string aids;  // as reported to the page
};

Shown shown(const Screen& s) {
    Shown out{s.plane, {}, s.colours, reported(s, "aids")};
    for (int r = 0; r < TextGrid::rows; ++r) out.rows.push_back(row_text(s.text, r));
    return out;
}

// The figure after the keys that lead from the first figure to the link, one a wait.
Shown by_keys(const std::array<Point, 4>& to, const std::string& aids) {
    const Point first[] = {{100, 50}, {50, 300}, {500, 350}, {600, 100}};
    HeadlessScreen h;
    for (int v = 0; v < 4; ++v) {
        const int dx = static_cast<int>(to[v].x - first[v].x) / 10, dy = static_cast<int>(to[v].y - first[v].y) / 10;
        for (int k = 0; k < std::abs(dx); ++k) h.backend.batches.push_back({utf8_of(move_key(v, dx > 0 ? 1 : -1, 0))});
        for (int k = 0; k < std::abs(dy); ++k) h.backend.batches.push_back({utf8_of(move_key(v, 0, dy > 0 ? 1 : -1))});
    }
    for (const char a : aids) h.backend.batches.push_back({std::string(1, a)});
    Shown out;
    h.backend.on_wait = [&](Screen& s) { out = shown(s); };
    run_headless(h.backend, h.screen, run_demo_main);
    return out;
}

// The same placed at the first wait, after `before` (keys that moved the figure and turned aids on).
Shown placed(const std::array<Point, 4>& to, const std::string& aids, const std::vector<std::string>& before = {}) {
    HeadlessScreen h;
    for (const std::string& k : before) h.backend.batches.push_back({k});
    h.backend.batches.push_back({});
    Shown out;
    h.backend.on_wait = [&](Screen& s) {
        if (h.backend.waits == static_cast<int>(before.size()) + 1) place(s, {to, {aids}});
        out = shown(s);
    };
    run_headless(h.backend, h.screen, run_demo_main);
    return out;
}

struct PlaceCase {
    const char* name;
    std::array<Point, 4> to;
    const char* aids;
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

const PlaceCase cases[] = {
    {"first_figure_with_every_aid", {{{100, 50}, {50, 300}, {500, 350}, {600, 100}}}, "TSL"},
    {"near", {{{120, 40}, {50, 300}, {500, 340}, {600, 100}}}, "S"},
    {"crossed", {{{100, 50}, {500, 350}, {50, 300}, {600, 100}}}, "T"},
    {"concave_bright", {{{100, 50}, {300, 200}, {500, 350}, {600, 100}}}, "TL"},
    {"far_off_the_plane", {{{-2000, 50}, {50, 3000}, {2500, 350}, {600, -1500}}}, "TS"},
};

class Placed : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placed, IsTheFrameOfItsKeys) {
    const PlaceCase& c = GetParam();
    const Shown keys = by_keys(c.to, c.aids), place = placed(c.to, c.aids);
    EXPECT_EQ(place.plane.px, keys.plane.px);
    EXPECT_EQ(place.rows, keys.rows);
    EXPECT_EQ(place.colours, keys.colours);
    EXPECT_EQ(place.aids, keys.aids);
}

// Placed over a moved figure with other aids on, the link's aids are exactly its own.
TEST_P(Placed, OverAnotherFigureAndOtherAidsIsTheSame) {
    const PlaceCase& c = GetParam();
    const Shown keys = by_keys(c.to, c.aids), place = placed(c.to, c.aids, {"5", "5", "7", "T", "L", "S"});
    EXPECT_EQ(place.plane.px, keys.plane.px);
    EXPECT_EQ(place.rows, keys.rows);
    EXPECT_EQ(place.colours, keys.colours);
    EXPECT_EQ(place.aids, keys.aids);
}

INSTANTIATE_TEST_SUITE_P(Place, Placed, ::testing::ValuesIn(cases), [](const auto& info) { return std::string(info.param.name); });

// The quit prompt takes no placement for an answer.
TEST(Place, IsNoAnswerAtThePrompt) {
    HeadlessScreen h;
    h.backend.batches = {{"0"}, {}, {"9"}};
    std::vector<std::string> prompt_rows;
    h.backend.on_wait = [&](Screen& s) {
        if (h.backend.waits == 2) place(s, {{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}, {"T"}});
        prompt_rows.push_back(row_text(s.text, 23));
    };
    EXPECT_EQ(run_headless(h.backend, h.screen, run_demo_main), -1);
    ASSERT_GE(prompt_rows.size(), 3u);
    EXPECT_NE(prompt_rows[2], "");  // still asking after the placement
}

// A figure beyond what a link holds is not placed: the frame stays the first figure's.
TEST(Place, BeyondWhatALinkHoldsIsRefused) {
    const std::array<Point, 4> first = {{{100, 50}, {50, 300}, {500, 350}, {600, 100}}};
    for (const float far : {100010.0f, -100010.0f, 1e9f}) {
        std::array<Point, 4> to = first;
        to[2].y = far;
        const Shown refused = placed(to, "T"), untouched = by_keys(first, "");
        EXPECT_EQ(refused.plane.px, untouched.plane.px) << far;
        EXPECT_EQ(refused.aids, untouched.aids) << far;
    }
    // At the edge it is placed.
    std::array<Point, 4> edge = first;
    edge[2] = {100000, -100000};
    EXPECT_EQ(placed(edge, "").plane.px, by_keys(edge, "").plane.px);
}

}  // namespace
