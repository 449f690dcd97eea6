// The lesson aids in the main routine: each key turns its aid on and off, off gives the first frames
// exactly, the prompt ignores them, and a restart keeps them.
#include <gtest/gtest.h>

#include "demo_support.h"
#include "figure.h"
#include "line.h"
#include "support.h"

namespace {

struct After {
    Plane plane;
    std::string row24;
    const std::array<Rgb, 16>* colours;
};

// The screen at the last wait after the keys, one a wait.
After after(const std::vector<std::string>& keys) {
    HeadlessScreen h;
    for (const std::string& k : keys) h.window.batches.push_back({k});
    After out{};
    h.window.on_wait = [&](Screen& s) { out = {s.plane, row_text(s.text, 24), s.colours}; };
    run_headless(h.window, h.screen, run_demo_main);
    return out;
}

TEST(Aids, OnThenOffGivesTheFirstFrameExactly) {
    const Plane first = after({}).plane;
    for (const char* k : {"T", "t", "S", "s", "L", "l"}) {
        const After a = after({k, k});
        EXPECT_EQ(a.plane.px, first.px) << k;
        EXPECT_EQ(a.row24, "") << k;
        EXPECT_EQ(a.colours, &palette) << k;
    }
}

TEST(Aids, TheDiagonalsAddOnlyPixelsOfACAndBD) {
    const Plane plain = after({}).plane, with = after({"T"}).plane;
    PixelSet lines;
    for (const auto& [a, b] : {std::pair{Point{100, 50}, Point{500, 350}}, std::pair{Point{50, 300}, Point{600, 100}}})
        for_each_pixel(walk_line(a.x, a.y, b.x, b.y), [&](std::uint32_t p) { lines.insert({int(p % 640), int(p / 640)}); });
    int changed = 0;
    for (int y = 0; y < Plane::height; ++y)
        for (int x = 0; x < Plane::width; ++x) {
            if (at(plain, x, y) == at(with, x, y)) continue;
            ++changed;
            EXPECT_TRUE(lines.count({x, y})) << x << "," << y;
        }
    EXPECT_GT(changed, 800);  // both diagonals, most of their pixels
    EXPECT_EQ(at(with, 300, 200), 14);  // the crossing of AC and BD shows once (walked to (300, 200) here)
}

TEST(Aids, SWritesTheLineAndRewritesItAfterAMove) {
    EXPECT_EQ(after({"S"}).row24, "AC=50.0 BD=58.5 EF=25.0 FG=29.3 ABCD=1225 EFGH=612.5=1/2 平行四辺形 凸");
    // D to (530, 160): seven 7s and six 8s.
    std::vector<std::string> keys = {"S"};
    for (int i = 0; i < 7; ++i) keys.push_back("7");
    for (int i = 0; i < 6; ++i) keys.push_back("8");
    EXPECT_EQ(after(keys).row24, "AC=50.0 BD=50.0 EF=25.0 FG=25.0 ABCD=1000 EFGH=500=1/2 ひし形 凸");
}

TEST(Aids, LTurnsTheBrightColours) { EXPECT_EQ(after({"L"}).colours, &bright_palette); }

TEST(Aids, ThePromptIgnoresThemAndARestartKeepsThem) {
    const After prompt = after({"0"}), ignored = after({"0", "T", "s", "L"});
    EXPECT_EQ(ignored.plane.px, prompt.plane.px);
    EXPECT_EQ(ignored.colours, &palette);
    const After kept = after({"T", "S", "L", "0", "9"}), before = after({"T", "S", "L"});
    EXPECT_EQ(kept.plane.px, before.plane.px);
    EXPECT_EQ(kept.row24, before.row24);
    EXPECT_EQ(kept.colours, &bright_palette);
}

}  // namespace
