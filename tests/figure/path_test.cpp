// The path's grammar and its record: each step's letter, runs written compactly and read back, what
// is refused, and the cut at 2000 steps.

#include <gtest/gtest.h>

#include <random>

#include "figure.h"
#include "font.h"
#include "moves.h"
#include "path.h"

namespace {

TEST(Path, EachMoveKeyHasTheStepOfItsVertexAndDirection) {
    // a to d: A up, left, down, right; then B, C and D, as the instruction rows name their keys.
    const std::string want = "abcdefghijklmnop";
    const int dirs[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    for (int v = 0; v < 4; ++v)
        for (int d = 0; d < 4; ++d) {
            const char step = want[static_cast<std::size_t>(4 * v + d)];
            EXPECT_EQ(path_step(v, dirs[d][0], dirs[d][1]), step);
            EXPECT_EQ(step_of_key(utf8_of(move_key(v, dirs[d][0], dirs[d][1]))), step);
            EXPECT_EQ(key_of_step(step), move_key(v, dirs[d][0], dirs[d][1]));
        }
    // The keys of C, written out: 5 up, 1 left, 2 down, 3 right.
    EXPECT_EQ(step_of_key("5"), 'i');
    EXPECT_EQ(step_of_key("1"), 'j');
    EXPECT_EQ(step_of_key("2"), 'k');
    EXPECT_EQ(step_of_key("3"), 'l');
    for (const char* other : {"4", "T", "0", "q", ""}) EXPECT_EQ(step_of_key(other), 0) << other;
}

TEST(Path, RunsAreWrittenWithTheirCount) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"a", "a"},
        {"aa", "2a"},
        {"aaab", "3ab"},
        {"abba", "a2ba"},
        {std::string(12, 'p') + "i", "12pi"},
        {std::string(2000, 'k'), "2000k"},
    };
    for (const auto& [steps, text] : cases) {
        EXPECT_EQ(path_text(steps), text);
        std::string back;
        ASSERT_TRUE(read_path(text, back)) << text;
        EXPECT_EQ(back, steps);
    }
}

TEST(Path, AnythingOffTheGrammarIsRefusedWhole) {
    for (const char* bad : {"0a", "1a", "01a", "2", "a2", "q", "A", "2 a", "a,b", "-2a", "2001a", "1000a1001b",
                            "99999999999999999999a", "%61"}) {
        std::string steps = "kept";
        EXPECT_FALSE(read_path(bad, steps)) << bad;
        EXPECT_EQ(steps, "kept") << bad;
    }
    std::string steps;
    EXPECT_TRUE(read_path("1000a1000b", steps));  // exactly 2000 steps
    EXPECT_EQ(steps.size(), 2000u);
}

TEST(Path, RandomWalksComeBackFromTheirText) {
    std::mt19937 rng(7);
    for (int k = 0; k < 200; ++k) {
        std::string steps;
        const std::size_t n = rng() % 300;
        while (steps.size() < n) steps.append(1 + rng() % 5, "abcdefghijklmnop"[rng() % 16]);
        std::string back;
        ASSERT_TRUE(read_path(path_text(steps), back));
        EXPECT_EQ(back, steps);
    }
}

TEST(Path, PastTwoThousandStepsTheOldestGoesAndTheStartMovesByIt) {
    Path p = path_from({{{100, 50}, {50, 300}, {500, 350}, {600, 100}}}, "");
    for (int k = 0; k < 2000; ++k) record_step(p, 'i', 10);  // C up
    EXPECT_EQ(p.steps.size(), 2000u);
    EXPECT_EQ(p.start[2].y, 350);
    record_step(p, 'p', 10);  // D right: the first C up goes into the start
    record_step(p, 'p', 10);
    EXPECT_EQ(p.steps.size(), 2000u);
    EXPECT_EQ(p.start[2].y, 330);
    EXPECT_EQ(p.start[3].x, 600);
    EXPECT_EQ(path_text(p.steps), "1998i2p");
    EXPECT_EQ(p.text, "1998i2p");
}

TEST(Path, TheTextKeptAsStepsAreRecordedIsTheTextWrittenWhole) {
    // Runs of one to 30 steps, past the limit so the oldest go too: after every step the text kept is
    // what writing the steps afresh gives, counts going up at the end and down at the front (to none
    // at one, and away at none).
    std::mt19937 rng(11);
    Path p = path_from({{{100, 50}, {50, 300}, {500, 350}, {600, 100}}}, "");
    for (int run = 0; run < 400; ++run) {
        const char step = "abcdefghijklmnop"[rng() % 16];
        for (std::size_t k = 1 + rng() % 30; k > 0; --k) {
            record_step(p, step, 10);
            ASSERT_EQ(p.text, path_text(p.steps)) << "after " << p.steps.size() << " steps";
        }
    }
    EXPECT_EQ(p.steps.size(), 2000u);
    EXPECT_EQ(path_from(p.start, "aab").text, "2ab");
}

}  // namespace
