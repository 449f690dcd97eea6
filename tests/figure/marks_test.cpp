// The marks of equal and parallel sides: their end points, worked by hand from the rule, and their
// drawing, which an erase takes back without a trace.
#include <gtest/gtest.h>

#include <vector>

#include "aids.h"
#include "figure.h"
#include "line.h"
#include "marks.h"
#include "passes.h"
#include "support.h"

// Compared and printed as whole pixels, as the rule rounds them.
bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

namespace {

using Ends = std::vector<Point>;

// The first side's marks: EF's tick, then its arrowhead's two barbs, each from the tip.
struct FirstSide {
    const char* name;
    Figure f;
    Ends ef;
};

const FirstSide first_sides[] = {
    // EF from (150, 200) to (250, 200): u = (1, 0), n = (0, 1); the tick at the middle, the tip at 225.
    {"axis_parallel",
     figure_at(100, 100, 200, 300, 300, 100, 200, 0),
     {{200, 196}, {200, 204}, {225, 200}, {219, 204}, {225, 200}, {219, 196}}},
    // EF from (100, 150) to (130, 190): L = 50, u = (0.6, 0.8), n = (-0.8, 0.6). The tick runs from
    // (118.2, 167.6) to (111.8, 172.4); the tip (122.5, 180) rounds away from zero to 123; the barbs
    // end at (115.7, 177.6) and (122.1, 172.8).
    {"diagonal",
     figure_at(100, 100, 100, 200, 160, 180, 0, 0),
     {{118, 168}, {112, 172}, {123, 180}, {116, 178}, {123, 180}, {122, 173}}},
    // B inside the triangle ACD: EF from (150, 125) to (250, 125), still pointing along A to C.
    {"concave",
     figure_at(100, 100, 200, 150, 300, 100, 200, 300),
     {{200, 121}, {200, 129}, {225, 125}, {219, 129}, {225, 125}, {219, 121}}},
    // AB crosses CD: EF from (200, 200) to (300, 200).
    {"crossed",
     figure_at(100, 100, 300, 300, 300, 100, 100, 350),
     {{250, 196}, {250, 204}, {275, 200}, {269, 204}, {275, 200}, {269, 196}}},
};

void PrintTo(const FirstSide& c, std::ostream* os) { *os << c.name; }
class MarkEnds : public ::testing::TestWithParam<FirstSide> {};

TEST_P(MarkEnds, EFCarriesOneTickAndOneArrowheadAlongAC) {
    const FirstSide& c = GetParam();
    const Ends ends = mark_ends(c.f, false);
    // EF and HG: a tick and an arrowhead, three segments; EH and FG: two of each, six.
    ASSERT_EQ(ends.size(), 2u * (3 + 3 + 6 + 6));
    EXPECT_EQ(Ends(ends.begin(), ends.begin() + 6), c.ef);
}

INSTANTIATE_TEST_SUITE_P(Marks, MarkEnds, ::testing::ValuesIn(first_sides),
                         [](const auto& info) { return std::string(info.param.name); });

// Short sides carry fewer marks, never a blob: EF (one tick, one arrowhead) keeps its arrowhead from
// 32 px (0.75 L - 6 >= L / 2 + 2), its tick from 8; EH (two of each) its arrowheads from 56
// (0.75 L - 10 >= L / 2 + 4). EF = AC / 2 with A (100, 100) and C (100 + 2 EF, 100); EH = BD / 2 with
// B (100, 300) and D (100, 300 - 2 EH).
struct ShortCase {
    const char* name;
    float ef, eh;     // the sides' lengths
    int ef_segments;  // a tick is one segment, an arrowhead two
    int eh_segments;
};
const ShortCase short_cases[] = {
    {"ef_5_none", 5, 100, 0, 6},         {"ef_7_none", 7.5f, 100, 0, 6}, {"ef_10_tick_alone", 10, 100, 1, 6},
    {"ef_30_tick_alone", 30, 100, 1, 6}, {"ef_35_both", 35, 100, 3, 6},  {"eh_50_ticks_alone", 40, 50, 3, 2},
    {"eh_55_ticks_alone", 40, 55, 3, 2}, {"eh_60_all", 40, 60, 3, 6},    {"eh_5_none", 40, 5, 3, 0},
};
void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.name; }
class ShortSides : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortSides, CarryOnlyTheMarksThatStayApart) {
    const ShortCase& c = GetParam();
    const Figure f = figure_at(100, 100, 100, 300, 100 + 2 * c.ef, 100, 100, 300 - 2 * c.eh);
    // Sides in the order EF, HG, EH, FG; EF and HG alike, EH and FG alike.
    EXPECT_EQ(mark_ends(f, false).size(), 2u * (2 * c.ef_segments + 2 * c.eh_segments));
}

INSTANTIATE_TEST_SUITE_P(Marks, ShortSides, ::testing::ValuesIn(short_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Marks, TwoTicksAndTwoArrowheadsOnEHAlongBD) {
    // EH from E (150, 200) to H (150, 50): u = (0, -1), n = (1, 0), L = 150. The ticks 2 px either side
    // of the middle (150, 125); the first tip at (150, 87.5), rounded to 88, the second 4 px behind it.
    const Ends ends = mark_ends(figure_at(100, 100, 200, 300, 300, 100, 200, 0), false);
    const Ends eh(ends.begin() + 12, ends.begin() + 24);
    EXPECT_EQ(eh, (Ends{{146, 127},
                        {154, 127},
                        {146, 123},
                        {154, 123},
                        {150, 88},
                        {154, 94},
                        {150, 88},
                        {146, 94},
                        {150, 92},
                        {154, 98},
                        {150, 92},
                        {146, 98}}));
}

TEST(Marks, TheDiagonalsCarryOneArrowheadOnACAndTwoOnBD) {
    // Their tips are 5/8 of the way. AC from (100, 100) to (300, 100): the tip at 225. BD from
    // (200, 300) to (200, 0): u = (0, -1), n = (1, 0), the tips at 112.5 and 116.5, rounded to 113 and
    // 117, their barbs at 118.5 and 122.5, rounded to 119 and 123.
    const Ends ends = mark_ends(figure_at(100, 100, 200, 300, 300, 100, 200, 0), true);
    ASSERT_EQ(ends.size(), 2u * (3 + 3 + 6 + 6 + 2 + 4));
    EXPECT_EQ(Ends(ends.end() - 12, ends.end()), (Ends{{225, 100},
                                                       {219, 104},
                                                       {225, 100},
                                                       {219, 96},
                                                       {200, 113},
                                                       {204, 119},
                                                       {200, 113},
                                                       {196, 119},
                                                       {200, 117},
                                                       {204, 123},
                                                       {200, 117},
                                                       {196, 123}}));
}

TEST(Marks, ASideOfLengthZeroCarriesNone) {
    // A on C: EF, HG and AC have length zero; EH, FG and BD keep theirs.
    EXPECT_EQ(mark_ends(figure_at(300, 100, 200, 300, 300, 100, 200, 0), false).size(), 2u * (6 + 6));
    EXPECT_EQ(mark_ends(figure_at(300, 100, 200, 300, 300, 100, 200, 0), true).size(), 2u * (6 + 6 + 4));
    // Every vertex on one point: nothing at all.
    EXPECT_TRUE(mark_ends(figure_at(300, 200, 300, 200, 300, 200, 300, 200), true).empty());
}

TEST(Marks, DrawnInTheirOwnCodeWhereNoLineLies) {
    // The first figure: EF runs from (75, 175) to (275, 325), L = 250, u = (0.8, 0.6), n = (-0.6, 0.8);
    // its tick starts at (175, 250) - 4n = (177.4, 246.8), off every line, in the marks' code.
    HeadlessScreen h;
    Figure f{};
    reset_figure(f);
    Aids marks;
    marks.marks = true;
    draw_figure(f, h.screen, marks);
    EXPECT_EQ(at(h.screen.plane, 177, 247), 12);
    EXPECT_EQ(mark_ends(f, false)[0], (Point{177, 247}));
}

// No line cuts a mark: every pixel of every tick and arrowhead keeps the marks' code over the outlines,
// the diagonals and the proof's doubled lines, the lines still lie everywhere else, and an erase takes
// it all back.
struct Crossed {
    const char* name;
    Figure f;
    Aids aids;
};

Aids aids_with(bool diagonals, int proof) {
    Aids a;
    a.marks = true;
    a.diagonals = diagonals;
    a.proof = proof;
    return a;
}

// A parallelogram: BD, from (300, 100) to (200, 300), crosses EF, from (200, 100) to (350, 200), at
// (275, 150), the middle of EF, where its tick is.
const Crossed crossed_cases[] = {
    {"diagonal_over_tick", figure_at(100, 100, 300, 100, 400, 300, 200, 300), aids_with(true, 0)},
    {"proof_over_tick", figure_at(100, 100, 300, 100, 400, 300, 200, 300), aids_with(false, 3)},
    {"everything", figure_at(100, 100, 300, 100, 400, 300, 200, 300), aids_with(true, 3)},
    {"first_figure", figure_at(100, 50, 50, 300, 500, 350, 400, 100), aids_with(true, 1)},
};

void PrintTo(const Crossed& c, std::ostream* os) { *os << c.name; }
class MarksOverLines : public ::testing::TestWithParam<Crossed> {};

TEST_P(MarksOverLines, NoLineCutsAMark) {
    HeadlessScreen h;
    Figure f = GetParam().f;
    draw_figure(f, h.screen, GetParam().aids);
    const Ends ends = mark_ends(f, GetParam().aids.diagonals);
    for (std::size_t k = 1; k < ends.size(); k += 2) {
        for_each_pixel(walk_line(ends[k - 1].x, ends[k - 1].y, ends[k].x, ends[k].y), [&](std::uint32_t p) {
            EXPECT_EQ(h.screen.plane.px[p], 12) << "at (" << p % Plane::width << ", " << p / Plane::width << ")";
        });
    }
    erase_figure(f, h.screen, GetParam().aids);
    EXPECT_TRUE(lit_pixels(h.screen.plane).empty());
}

INSTANTIATE_TEST_SUITE_P(Marks, MarksOverLines, ::testing::ValuesIn(crossed_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Marks, TheLinesStillLieEverywhereTheMarksAreNot) {
    // The parallelogram: where BD crosses EF, at (275, 150), the tick lies whole in the marks' code;
    // 10 px below it, at (270, 160), BD keeps the diagonals' code, and at D its end over ABCD shows
    // both. With the marks off, the crossing shows BD over EF.
    HeadlessScreen h;
    Figure f = figure_at(100, 100, 300, 100, 400, 300, 200, 300);
    draw_figure(f, h.screen, aids_with(true, 0));
    EXPECT_EQ(at(h.screen.plane, 275, 150), 12);
    EXPECT_EQ(at(h.screen.plane, 270, 160), 14);
    EXPECT_EQ(at(h.screen.plane, 200, 300), 15 ^ 14);
    erase_figure(f, h.screen, aids_with(true, 0));
    Aids diagonals;
    diagonals.diagonals = true;
    draw_figure(f, h.screen, diagonals);
    EXPECT_EQ(at(h.screen.plane, 275, 150), 14 ^ 11);
}

}  // namespace
