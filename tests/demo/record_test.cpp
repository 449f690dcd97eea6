// The record's dots in the main routine: where R leaves one, once a place, what X and a restart
// clear, and that no move, label or aid wipes one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo_support.h"
#include "figure.h"
#include "moves.h"
#include "record.h"
#include "support.h"

namespace {

// The plane at the last wait after the keys, one a wait.
Plane after(const std::vector<std::string>& keys) {
    HeadlessScreen h;
    for (const std::string& k : keys) h.backend.batches.push_back({k});
    Plane out;
    h.backend.on_wait = [&](Screen& s) { out = s.plane; };
    run_headless(h.backend, h.screen, run_demo_main);
    return out;
}

// The dot rule about (x, y): its pixels are what lies under them, the outlines without labels,
// toggled with the dots' code 9; every other pixel is the labelled plane's.
Plane with_dot(Plane labelled, const Plane& outlines, int x, int y) {
    for_each_dot_pixel(x, y, [&](int px, int py) {
        const int i = py * Plane::width + px;
        labelled.px[i] = outlines.px[i] ^ 9;
    });
    return labelled;
}

TEST(Record, BeforeAnyMoveADotAtDWithTheLinesThroughIt) {
    // D (600, 100) is the end of CD and DA, drawn in 15: DA also covers (599, 100), CD (600, 101).
    // The label Ｄ starts at D, and leaves the dot's pixels as they are.
    // Near D, DA runs along row 100 (x 596 to 599) and CD steps left a pixel every 2.5 rows: (600,
    // 101), (599, 102), (599, 103), (598, 104).
    const Plane p = after({"R"});
    EXPECT_EQ(at(p, 600, 100), 15 ^ 9);
    for (const int x : {596, 599}) EXPECT_EQ(at(p, x, 100), 15 ^ 9) << x;
    for (const auto& [x, y] : {std::pair{600, 101}, {599, 102}, {599, 103}})
        EXPECT_EQ(at(p, x, y), 15 ^ 9) << x << "," << y;
    // The plus's far ends and the arms' edges, where no line runs.
    for (const auto& [x, y] : {std::pair{604, 100}, {600, 96}, {601, 104}, {604, 99}, {596, 101}, {599, 96}})
        EXPECT_EQ(at(p, x, y), 9) << x << "," << y;
    // Outside the plus: CD's (598, 104) stays the line's, and (602, 102) is no dot's.
    EXPECT_EQ(at(p, 598, 104), 15);
    EXPECT_NE(at(p, 602, 102) & 9, 9);
}

TEST(Record, ADotAtTheVertexMovedLast) {
    // B moved right twice stands at (70, 300); the right of its label (to x 69) lies under the dot,
    // which the label leaves as it is.
    const std::string right = utf8_of(move_key(1, 1, 0));
    const Plane outlines = outlines_of([](Figure& f) { f.BX = 70; });
    EXPECT_EQ(after({right, right, "r"}).px, with_dot(after({right, right}), outlines, 70, 300).px);
}

TEST(Record, OnceAPlaceAndXClearsAll) {
    const std::string d_down = utf8_of(move_key(3, 0, 1));
    // A second R at D draws nothing; a dot at D and one 10 below it, then X: the plane of no dot.
    EXPECT_EQ(after({"R", "R"}).px, after({"R"}).px);
    EXPECT_EQ(after({"R", d_down, "R", "X"}).px, after({d_down}).px);
    EXPECT_EQ(after({"R", "x", "R"}).px, after({"R"}).px);
}

TEST(Record, ARestartClearsTheDots) { EXPECT_EQ(after({"R", "0", "9"}).px, after({}).px); }

TEST(Record, ADotUnderALabelOutlivesAHundredMovesAcrossIt) {
    // A dot at B (50, 300). With A at (60, 300), the label Ａ starts at (44, 292): the bar of its
    // row 9, columns 5 to 11, covers (49, 301) to (55, 301), and its row 8 (49, 300), over the dot.
    // A goes there, left and back fifty times, and up 50 at last: then the plane is the fresh figure
    // with the dot toggled in.
    const std::string b_right = utf8_of(move_key(1, 1, 0)), b_left = utf8_of(move_key(1, -1, 0));
    const std::string left = utf8_of(move_key(0, -1, 0)), right = utf8_of(move_key(0, 1, 0)),
                      down = utf8_of(move_key(0, 0, 1)), up = utf8_of(move_key(0, 0, -1));
    std::vector<std::string> keys = {b_right, b_left, "R", left, left, left, left};
    for (int k = 0; k < 25; ++k) keys.push_back(down);
    for (int k = 0; k < 50; ++k) keys.insert(keys.end(), {left, right});
    for (int k = 0; k < 5; ++k) keys.push_back(up);
    const auto moved = [](Figure& f) { f.AX = 60, f.AY = 250; };
    EXPECT_EQ(after(keys).px, with_dot(fresh_render(moved), outlines_of(moved), 50, 300).px);
}

TEST(Record, EveryAidOnAndOffLeavesTheDot) {
    EXPECT_EQ(after({"R", "T", "M", "S", "L", "l", "s", "m", "t"}).px, after({"R"}).px);
}

}  // namespace
