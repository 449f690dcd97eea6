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

// The dot rule: the plus of five pixels about (x, y) toggled with the dots' code 9.
Plane with_dot(Plane p, int x, int y) {
    for (const auto& [dx, dy] : {std::pair{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}}) p.px[(y + dy) * Plane::width + x + dx] ^= 9;
    return p;
}

TEST(Record, BeforeAnyMoveADotAtDWithTheLinesThroughIt) {
    // D (600, 100) is the end of CD and DA, drawn in 15: DA also covers (599, 100), CD (600, 101).
    // The label Ｄ starts at D, and leaves the dot's pixels as they are.
    const Plane p = after({"R"});
    EXPECT_EQ(at(p, 600, 100), 15 ^ 9);
    EXPECT_EQ(at(p, 599, 100), 15 ^ 9);
    EXPECT_EQ(at(p, 600, 101), 15 ^ 9);
    EXPECT_EQ(at(p, 601, 100), 9);
    EXPECT_EQ(at(p, 600, 99), 9);
}

TEST(Record, ADotAtTheVertexMovedLast) {
    // B moved right twice stands at (70, 300); its label ends left of the dot.
    const std::string right = utf8_of(move_key(1, 1, 0));
    EXPECT_EQ(after({right, right, "r"}).px, with_dot(after({right, right}), 70, 300).px);
}

TEST(Record, OnceAPlaceAndXClearsAll) {
    const std::string d_down = utf8_of(move_key(3, 0, 1));
    // A second R at D draws nothing; a dot at D and one 10 below it, then X: the plane of no dot.
    EXPECT_EQ(after({"R", "R"}).px, after({"R"}).px);
    EXPECT_EQ(after({"R", d_down, "R", "X"}).px, after({d_down}).px);
    EXPECT_EQ(after({"R", "x", "R"}).px, after({"R"}).px);
}

TEST(Record, ARestartClearsTheDots) {
    EXPECT_EQ(after({"R", "0", "9"}).px, after({}).px);
}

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
    const Plane fresh = fresh_render([](Figure& f) { f.AX = 60, f.AY = 250; });
    EXPECT_EQ(after(keys).px, with_dot(fresh, 50, 300).px);
}

TEST(Record, EveryAidOnAndOffLeavesTheDot) {
    EXPECT_EQ(after({"R", "T", "M", "S", "L", "l", "s", "m", "t"}).px, after({"R"}).px);
}

}  // namespace
