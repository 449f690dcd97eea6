/*
 * Runs the demonstration on scripted key batches with no real display and checks what stands on
 * the screen each time the program waits for input. DemoRun does the whole run in its constructor,
 * so a test only reads the results afterwards. Planes are compared pixel by pixel with a figure
 * drawn once on a fresh screen, so a remnant of an earlier position fails the test. A script that
 * runs out gives exit code -1, a quit from the prompt gives 0.
 */
#include "demo_support.h"

#include <gtest/gtest.h>

#include "figure.h"
#include "support.h"
#include "texts.h"

namespace {

void expect_instruction_rows(const TextGrid& t, bool asking) {
    for (int r = 0; r < TextGrid::rows; ++r) EXPECT_EQ(row_text(t, r), expected_row(r, asking)) << "row " << r;
}

struct Snapshot {
    Plane plane;
    std::vector<TextCell> cells;
};

// Runs the demonstration on a script; snapshots holds the screen at every wait.
struct DemoRun {
    HeadlessScreen h;
    std::vector<Snapshot> at_wait;
    int code = 0;
    explicit DemoRun(std::vector<std::vector<std::string>> batches) {
        h.backend.batches = std::move(batches);
        // The hook fires before the wait's batch is delivered, so at_wait[0] is the first screen
        // and at_wait[k] shows the result of batch k. A script of n batches that does not quit
        // leaves n + 1 snapshots.
        h.backend.on_wait = [this](Screen& s) { at_wait.push_back({s.plane, s.text.cells}); };
        code = run_headless(h.backend, h.screen, run_demo_main);
    }
};

TEST(Demo, FirstStartShowsTheRowsAndTheFigureThenWaits) {
    DemoRun r({});
    EXPECT_EQ(r.code, -1);
    ASSERT_EQ(r.at_wait.size(), 1u);
    expect_instruction_rows(r.h.screen.text, false);
    EXPECT_EQ(r.h.screen.plane.px, fresh_render(nullptr).px);
}

TEST(Demo, EveryKeyRedrawsInPlaceUnlessItMoves) {
    DemoRun r({{"4"}, {"Y"}, {key(key_enter)}, {"5"}});
    ASSERT_EQ(r.at_wait.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.at_wait[i].plane.px, fresh_render(nullptr).px) << "wait " << i;
    EXPECT_EQ(r.at_wait[4].plane.px, fresh_render([](Figure& f) { f.CY -= 10; }).px);
    expect_instruction_rows(r.h.screen.text, false);
}

TEST(Demo, ZeroRedrawsThenShowsThePrompt) {
    DemoRun r({{"0"}});
    ASSERT_EQ(r.at_wait.size(), 2u);
    expect_instruction_rows(r.h.screen.text, true);
    EXPECT_EQ(r.h.screen.plane.px, fresh_render(nullptr).px);
}

TEST(Demo, PromptIgnoresOtherCharacters) {
    DemoRun r({{"0"}, {"Y"}, {"y"}, {"1"}, {key(key_enter)}, {key(key_up)}, {"5"}});
    ASSERT_EQ(r.at_wait.size(), 8u);
    // Snapshot 1 is the first with the prompt up; the 5 at the end would move C if the prompt let
    // it through.
    for (std::size_t i = 1; i < r.at_wait.size(); ++i) {
        EXPECT_EQ(r.at_wait[i].cells, r.at_wait[1].cells) << "wait " << i;
        EXPECT_EQ(r.at_wait[i].plane.px, fresh_render(nullptr).px) << "wait " << i;
    }
    expect_instruction_rows(r.h.screen.text, true);
}

TEST(Demo, NineRestartsWithTheFirstScreen) {
    DemoRun r({{"5"}, {key(key_right)}, {"0"}, {"9"}});
    ASSERT_EQ(r.at_wait.size(), 5u);
    EXPECT_EQ(r.at_wait[4].plane.px, r.at_wait[0].plane.px);
    EXPECT_EQ(r.at_wait[4].cells, r.at_wait[0].cells);
    expect_instruction_rows(r.h.screen.text, false);
}

TEST(Demo, NineIsNotAMoveAfterTheRestart) {
    DemoRun r({{"0"}, {"9"}, {"8"}});
    ASSERT_EQ(r.at_wait.size(), 4u);
    // D goes from y 100 to 110 by the 8 alone; a 9 taken as a move would also put its x at 610.
    EXPECT_EQ(r.h.screen.plane.px, fresh_render([](Figure& f) { f.DY += 10; }).px);
}

TEST(Demo, ZeroThenZeroEnds) {
    DemoRun r({{"0"}, {"0"}});
    EXPECT_EQ(r.code, 0);
}

TEST(Demo, EndsFromThePromptAfterARestart) {
    DemoRun r({{"0"}, {"9"}, {"0"}, {"x"}, {"0"}});
    EXPECT_EQ(r.code, 0);
}

TEST(Demo, KeysPiledUpDuringARedrawGiveOneMove) {
    DemoRun r({{"5", "5", "5", "3"}});
    ASSERT_EQ(r.at_wait.size(), 2u);
    // Only the first 5 counts: C ends at y 340, not 320, and the 3 does not shift it right.
    EXPECT_EQ(r.h.screen.plane.px, fresh_render([](Figure& f) { f.CY -= 10; }).px);
    EXPECT_EQ(r.h.screen.keys.count, 0u);
}

TEST(Demo, KeysArrivingInTheMiddleOfARedrawAreDrained) {
    HeadlessScreen h;
    int pumps = 0;
    h.backend.batches = {{"/"}};
    h.backend.on_pump = [&](Screen& s) {
        // Once the first key is being handled, every pump brings another key, as a held key repeats.
        if (h.backend.next_batch == 1 && pumps++ < 50) feed_key(s, "/");
    };
    std::vector<Plane> planes;
    h.backend.on_wait = [&](Screen& s) { planes.push_back(s.plane); };
    run_headless(h.backend, h.screen, run_demo_main);
    ASSERT_EQ(planes.size(), 2u);
    // One step takes D from y 100 to 90; a second key getting through would show as 80 or less.
    EXPECT_EQ(planes[1].px, fresh_render([](Figure& f) { f.DY -= 10; }).px);
}

}  // namespace
