// The proof's steps on the figure: their texts for the figures a class meets (the first one, a
// rhombus, concave, crossed, three vertices on a line, EFGH flattened), their emphasis worked by
// hand, and AC drawn once with the diagonals on too.

#include <gtest/gtest.h>

#include "aids.h"
#include "figure.h"
#include "font.h"
#include "passes.h"
#include "proof.h"
#include "support.h"

namespace {

const std::string quit = "（終了＝0）";
const ProofRows step1 = {"△ＡＢＣで　Ｅ、Ｆは辺ＡＢ、ＢＣの中点だから", "ＥＦ∥ＡＣ、ＥＦ＝１／２ＡＣ　" + quit};
const ProofRows step2 = {"△ＣＤＡで　Ｇ、Ｈは辺ＣＤ、ＤＡの中点だから", "ＨＧ∥ＡＣ、ＨＧ＝１／２ＡＣ　" + quit};
const ProofRows step3 = {"よって　ＥＦ∥ＨＧ、ＥＦ＝ＨＧ",
                         "１組の対辺が平行でその長さが等しいから、四角形ＥＦＧＨは平行四辺形" + quit};
const ProofRows no_abc = {"Ａ、Ｂ、Ｃが一直線上にあるので、△ＡＢＣはできません", quit};
const ProofRows no_cda = {"Ｃ、Ｄ、Ａが一直線上にあるので、△ＣＤＡはできません", quit};
const ProofRows needs_both = {"この証明には△ＡＢＣと△ＣＤＡの両方が必要です", quit};
const ProofRows flat = {"よって　ＥＦ∥ＨＧ、ＥＦ＝ＨＧは成り立ちますが",
                        "ＥＦＧＨはつぶれて線分か点になっています" + quit};

struct Case {
    const char* name;
    Figure f;
    ProofRows steps[3];
};

const Case cases[] = {
    {"first_figure", figure_at(100, 50, 50, 300, 500, 350, 600, 100), {step1, step2, step3}},
    {"rhombus", figure_at(300, 50, 100, 200, 300, 350, 500, 200), {step1, step2, step3}},
    {"concave", figure_at(100, 100, 200, 150, 300, 100, 200, 300), {step1, step2, step3}},
    {"crossed", figure_at(100, 100, 300, 300, 300, 100, 100, 350), {step1, step2, step3}},
    {"abc_on_a_line", figure_at(100, 100, 200, 200, 300, 300, 100, 300), {no_abc, step2, needs_both}},
    {"cda_on_a_line", figure_at(100, 100, 300, 100, 300, 300, 200, 200), {step1, no_cda, needs_both}},
    {"a_on_c", figure_at(300, 300, 100, 200, 300, 300, 500, 100), {no_abc, no_cda, needs_both}},
    // AC and BD both horizontal: EF and EH are parallel, EFGH a segment.
    {"flattened", figure_at(100, 100, 200, 200, 400, 100, 300, 200), {step1, step2, flat}},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
class ProofSteps : public ::testing::TestWithParam<Case> {};

TEST_P(ProofSteps, EachStepSaysWhatHoldsOfThisFigure) {
    const Case& c = GetParam();
    for (int step = 1; step <= proof_steps; ++step) {
        const ProofRows rows = proof_rows(c.f, step);
        EXPECT_EQ(rows.first, c.steps[step - 1].first) << step;
        EXPECT_EQ(rows.second, c.steps[step - 1].second) << step;
        EXPECT_LE(columns_of(rows.first), 80) << step;
        EXPECT_LE(columns_of(rows.second), 80) << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Proof, ProofSteps, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Proof, OffHasNoRows) {
    const ProofRows rows = proof_rows(cases[0].f, 0);
    EXPECT_EQ(rows.first, "");
    EXPECT_EQ(rows.second, "");
}

bool same(const std::vector<Point>& a, const std::vector<Point>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}

TEST(Proof, TheEmphasisDoublesEachSideTwoPixelsEitherSide) {
    // Triangle A (100, 100), B (100, 300), C (300, 300). AB: n = (-2, 0); BC: n = (0, 2); CA runs
    // along (-200, -200), n = (1.414, -1.414): C + n = (301.4, 298.6) -> (301, 299), A + n -> (101, 99).
    const Figure f = figure_at(100, 100, 100, 300, 300, 300, 300, 100);
    EXPECT_TRUE(same(emphasis_ends(f, 1), {{98, 100},
                                           {98, 300},
                                           {102, 100},
                                           {102, 300},
                                           {100, 302},
                                           {300, 302},
                                           {100, 298},
                                           {300, 298},
                                           {301, 299},
                                           {101, 99},
                                           {299, 301},
                                           {99, 101}}));
    // Step 3: EF from (100, 200) to (200, 300) and HG from (200, 100) to (300, 200), n = (-1.414, 1.414).
    EXPECT_TRUE(same(emphasis_ends(f, 3),
                     {{99, 201}, {199, 301}, {101, 199}, {201, 299}, {199, 101}, {299, 201}, {201, 99}, {301, 199}}));
    // A side of length zero is not doubled: with A on C, CA goes, AB and BC stay.
    EXPECT_EQ(emphasis_ends(figure_at(300, 300, 100, 300, 300, 300, 300, 100), 1).size(), 8u);
}

TEST(Proof, TheEmphasisLiesOnTheStepsSidesOnly) {
    // The first figure's AB runs from (100, 50) to (50, 300): at y = 100 it stands at x = 90, and its
    // doubling 2 pixels either side at x = 88 and 92 (n = (-1.96, -0.39)). Step 1 emphasises AB there,
    // in the emphasis code; steps 2 and 3 do not.
    for (int step = 1; step <= proof_steps; ++step) {
        HeadlessScreen h;
        Figure f = cases[0].f;
        Aids aids;
        aids.proof = step;
        draw_figure(f, h.screen, aids);
        const int want = step == 1 ? 10 : 0;
        EXPECT_EQ(at(h.screen.plane, 88, 100), want) << step;
        EXPECT_EQ(at(h.screen.plane, 92, 100), want) << step;
        EXPECT_EQ(at(h.screen.plane, 90, 100), 15) << step;  // AB itself, as ever
    }
}

TEST(Proof, ACIsDrawnOnceWithTheDiagonalsOnToo) {
    // (300, 200) lies on AC of the first figure, 2 pixels or more from every other line and from the
    // emphasis: the diagonals' code there, whether the diagonals, the proof or both draw AC.
    for (int step = 1; step <= proof_steps; ++step) {
        for (const bool diagonals : {false, true}) {
            HeadlessScreen h;
            Figure f = cases[0].f;
            Aids aids;
            aids.diagonals = diagonals;
            aids.proof = step;
            draw_figure(f, h.screen, aids);
            EXPECT_EQ(at(h.screen.plane, 300, 200), 14) << step << diagonals;
            erase_figure(f, h.screen, aids);
            EXPECT_TRUE(all_background(h.screen.plane)) << step << diagonals;
        }
    }
}

}  // namespace
