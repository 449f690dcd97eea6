// The lesson aids in the main routine: each key turns its aid on and off, off gives the first frames
// exactly, the prompt ignores them, and a restart keeps them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "aids.h"
#include "demo_support.h"
#include "figure.h"
#include "line.h"
#include "support.h"

namespace {

struct After {
    Plane plane;
    std::string row24;
    std::string names;  // row 23, left of the prompt
    const std::array<Rgb, 16>* colours;
};

// The screen at the last wait after the keys, one a wait.
After after(const std::vector<std::string>& keys) {
    HeadlessScreen h;
    for (const std::string& k : keys) h.backend.batches.push_back({k});
    After out{};
    h.backend.on_wait = [&](Screen& s) {
        out = {s.plane, row_text(s.text, 24), row_text(s.text, 23, 0, 40), s.colours};
    };
    run_headless(h.backend, h.screen, run_demo_main);
    return out;
}

TEST(Aids, OnThenOffGivesTheFirstFrameExactly) {
    const Plane first = after({}).plane;
    for (const char* k : {"T", "t", "S", "s", "L", "l", "M", "m"}) {
        const After a = after({k, k});
        EXPECT_EQ(a.plane.px, first.px) << k;
        EXPECT_EQ(a.row24, "") << k;
        EXPECT_EQ(a.names, "") << k;
        EXPECT_EQ(a.colours, &palette) << k;
    }
}

// The rows at the last wait after the keys, one a wait.
std::vector<std::string> rows_after(const std::vector<std::string>& keys) {
    HeadlessScreen h;
    for (const std::string& k : keys) h.backend.batches.push_back({k});
    std::vector<std::string> out;
    h.backend.on_wait = [&](Screen& s) {
        out.clear();
        for (int r = 0; r < TextGrid::rows; ++r) out.push_back(row_text(s.text, r));
    };
    run_headless(h.backend, h.screen, run_demo_main);
    return out;
}

TEST(Aids, TheProofTakesRows21And22StepByStepAndGivesThemBack) {
    const std::vector<std::string> first = rows_after({});
    const std::string quit = "（終了＝0）";
    const std::pair<std::vector<std::string>, std::pair<std::string, std::string>> steps[] = {
        {{"P"}, {"△ＡＢＣで　Ｅ、Ｆは辺ＡＢ、ＢＣの中点だから", "ＥＦ∥ＡＣ、ＥＦ＝１／２ＡＣ　" + quit}},
        {{"P", "p"}, {"△ＣＤＡで　Ｇ、Ｈは辺ＣＤ、ＤＡの中点だから", "ＨＧ∥ＡＣ、ＨＧ＝１／２ＡＣ　" + quit}},
        {{"P", "P", "P"},
         {"よって　ＥＦ∥ＨＧ、ＥＦ＝ＨＧ",
          "１組の対辺が平行でその長さが等しいから、四角形ＥＦＧＨは平行四辺形" + quit}},
        // A restart keeps the step; a move keeps it too.
        {{"P", "0", "9", "5"}, {"△ＡＢＣで　Ｅ、Ｆは辺ＡＢ、ＢＣの中点だから", "ＥＦ∥ＡＣ、ＥＦ＝１／２ＡＣ　" + quit}},
    };
    for (const auto& [keys, rows] : steps) {
        const std::vector<std::string> shown = rows_after(keys);
        EXPECT_EQ(shown[21], rows.first) << keys.size();
        EXPECT_EQ(shown[22], rows.second) << keys.size();
        for (int r = 0; r < 21; ++r) EXPECT_EQ(shown[r], first[r]) << keys.size() << " row " << r;
    }
    // After the last step the proof is off: the first frame, its rows and its plane, exactly.
    EXPECT_EQ(rows_after({"P", "P", "P", "P"}), first);
    EXPECT_EQ(after({"P", "P", "P", "P"}).plane.px, after({}).plane.px);
}

TEST(Aids, TheDiagonalsAddOnlyPixelsOfACAndBDAndTheirCrossingShowsOnce) {
    const Plane plain = after({}).plane, with = after({"T"}).plane;
    // AC from (100, 50) to (500, 350) and BD from (50, 300) to (600, 100) cross near (308.2, 206.1).
    PixelSet ac, bd;
    for_each_pixel(walk_line(100, 50, 500, 350), [&](std::uint32_t p) { ac.insert({int(p % 640), int(p / 640)}); });
    for_each_pixel(walk_line(50, 300, 600, 100), [&](std::uint32_t p) { bd.insert({int(p % 640), int(p / 640)}); });
    int changed = 0;
    for (int y = 0; y < Plane::height; ++y)
        for (int x = 0; x < Plane::width; ++x) {
            if (at(plain, x, y) == at(with, x, y)) continue;
            ++changed;
            EXPECT_TRUE(ac.count({x, y}) || bd.count({x, y})) << x << "," << y;
        }
    EXPECT_GT(changed, 800);  // both diagonals, most of their pixels
    int shared = 0;
    for (const auto& p : ac) {
        if (!bd.count(p) || std::abs(p.first - 308) > 2 || std::abs(p.second - 206) > 2) continue;
        ++shared;
        EXPECT_EQ(at(with, p.first, p.second), 14) << p.first << "," << p.second;  // toggled once, not twice
    }
    EXPECT_GE(shared, 1);
}

TEST(Aids, SWritesTheLinesAndRewritesThemAfterAMove) {
    EXPECT_EQ(after({"S"}).row24, "AC=50.0 BD=58.5 EF=25.0 FG=29.3 ABCD=1225 EFGH=612.5");
    EXPECT_EQ(after({"S"}).names, "平行四辺形 凸 EFGH=1/2 ABCD");
    // D to (530, 160): seven 7s and six 8s.
    std::vector<std::string> keys = {"S"};
    for (int i = 0; i < 7; ++i) keys.push_back("7");
    for (int i = 0; i < 6; ++i) keys.push_back("8");
    EXPECT_EQ(after(keys).row24, "AC=50.0 BD=50.0 EF=25.0 FG=25.0 ABCD=1000 EFGH=500");
    EXPECT_EQ(after(keys).names, "ひし形 凸 EFGH=1/2 ABCD");
}

// The names never reach the prompt, and the prompt leaves them whole: C on D gives the longest kind.
TEST(Aids, TheNamesStandLeftOfThePromptAndStayThroughIt) {
    std::vector<std::string> keys = {"S"};
    for (int i = 0; i < 10; ++i) keys.push_back("3");
    for (int i = 0; i < 25; ++i) keys.push_back("5");
    const After moved = after(keys);
    EXPECT_EQ(moved.names, "平行四辺形 頂点が重なる EFGH=1/2 ABCD");
    keys.push_back("0");
    HeadlessScreen h;
    for (const std::string& k : keys) h.backend.batches.push_back({k});
    std::string row23;
    h.backend.on_wait = [&](Screen& s) { row23 = row_text(s.text, 23); };
    run_headless(h.backend, h.screen, run_demo_main);
    EXPECT_EQ(row23, "平行四辺形 頂点が重なる EFGH=1/2 ABCD   終了しますか。（Ｙ＝０，初期画面＝９）");
}

TEST(Aids, LTurnsTheBrightColours) { EXPECT_EQ(after({"L"}).colours, &bright_palette); }

TEST(Aids, ThePromptIgnoresThemAndARestartKeepsThem) {
    const After prompt = after({"0"}), ignored = after({"0", "T", "s", "L"});
    EXPECT_EQ(ignored.plane.px, prompt.plane.px);
    EXPECT_EQ(ignored.colours, &palette);
    const After kept = after({"T", "S", "L", "0", "9"}), before = after({"T", "S", "L"});
    EXPECT_EQ(kept.plane.px, before.plane.px);
    EXPECT_EQ(kept.row24, before.row24);
    EXPECT_EQ(kept.names, before.names);
    EXPECT_EQ(kept.colours, &bright_palette);
}

}  // namespace
