// The lengths-and-areas aid, against values worked out by hand in units of 10 pixels.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "aids.h"
#include "figure.h"
#include "measures.h"
#include "readout.h"
#include "support.h"

namespace {

struct MeasureCase {
    const char* name;
    float ax, ay, bx, by, cx, cy, dx, dy;  // pixels
    const char* numbers;
    const char* names;
};

// Worked by hand: lengths from the squared diagonals (EF = AC / 2, FG = BD / 2), areas by the
// shoelace formula (ABCD's absolute signed area, EFGH's from the midpoints), shapes from AC x BD,
// |AC|^2 - |BD|^2 and AC . BD, kinds from the signs of the four corners' cross products.
const MeasureCase cases[] = {
    // The first figure: BD^2 = 55^2 + 20^2 = 3425, sqrt 58.52; FG = 29.26.
    {"first_figure", 100, 50, 50, 300, 500, 350, 600, 100, "AC=50.0 BD=58.5 EF=25.0 FG=29.3 ABCD=1225 EFGH=612.5",
     "平行四辺形 凸 EFGH=1/2 ABCD"},
    // D at (530, 160): BD = (48, -14), |BD|^2 = 2500 = |AC|^2; AC . BD = 1500.
    {"rhombus", 100, 50, 50, 300, 500, 350, 530, 160, "AC=50.0 BD=50.0 EF=25.0 FG=25.0 ABCD=1000 EFGH=500",
     "ひし形 凸 EFGH=1/2 ABCD"},
    // AC = (10, 10), BD = (10, -10): equal and perpendicular; AC = sqrt 200 = 14.14.
    {"square", 0, 0, 0, 100, 100, 100, 100, 0, "AC=14.1 BD=14.1 EF=7.1 FG=7.1 ABCD=100 EFGH=50",
     "正方形 凸 EFGH=1/2 ABCD"},
    // A kite: AC = (0, 6), BD = (7, 0): perpendicular, unequal; area 6 * 7 / 2.
    {"rectangle", 0, 0, -20, 30, 0, 60, 50, 30, "AC=6.0 BD=7.0 EF=3.0 FG=3.5 ABCD=21 EFGH=10.5",
     "長方形 凸 EFGH=1/2 ABCD"},
    // AC = (4, 0), BD = (2, 0): parallel, so EFGH lies on a line; ABCD crosses itself with no area.
    // BC and DA cross at X (2, 2/3): the triangles XCD and XAB are 2/3 each, their difference 0.
    {"collapsed", 0, 0, 10, 10, 40, 0, 30, 10, "AC=4.0 BD=2.0 EF=2.0 FG=1.0 △CD=0.7 △AB=0.7 差=0 EFGH=0",
     "線分か点 辺が交わる EFGH=差の1/2"},
    // C pushed in: corners -20, 50, -30, -100; AC = sqrt 13 = 3.61, BD = sqrt 200; area 50 / 2.
    {"concave", 0, 0, 0, 100, 20, 30, 100, 0, "AC=3.6 BD=14.1 EF=1.8 FG=7.1 ABCD=25 EFGH=12.5",
     "平行四辺形 へこんだ EFGH=1/2 ABCD"},
    // A bow tie: corners -16, -16, 8, 8; signed area -8 / 2; EFGH (2,2) (4,2) (2,1) (0,1) has area 2.
    // AB and CD cross at X (4/3, 4/3): XBC is 4 * (8/3) / 2 = 16/3, XDA 2 * (4/3) / 2 = 4/3; the
    // region is 20/3, its signed area their difference 4, EFGH half of that.
    {"crossed", 0, 0, 40, 40, 40, 0, 0, 20, "AC=4.0 BD=4.5 EF=2.0 FG=2.2 △BC=5.3 △DA=1.3 差=4 EFGH=2",
     "平行四辺形 辺が交わる EFGH=差の1/2"},
    // AB and CD cross at X (4, 4/3): XBC is 2 * 2 / 2 = 2, XDA 4 * 4 / 2 = 8; difference 6, EFGH 3.
    // BD = (-6, 2), sqrt 40 = 6.32.
    {"crossed_wide", 0, 0, 60, 20, 60, 0, 0, 40, "AC=6.0 BD=6.3 EF=3.0 FG=3.2 △BC=2.0 △DA=8.0 差=6 EFGH=3",
     "平行四辺形 辺が交わる EFGH=差の1/2"},
    // A, B and C on a line.
    {"three_on_a_line", 0, 0, 50, 0, 100, 0, 50, 50, "AC=10.0 BD=5.0 EF=5.0 FG=2.5 ABCD=25 EFGH=12.5",
     "長方形 三点が一直線 EFGH=1/2 ABCD"},
    // A and B on one spot.
    {"two_on_one_spot", 0, 0, 0, 0, 100, 0, 0, 100, "AC=10.0 BD=10.0 EF=5.0 FG=5.0 ABCD=50 EFGH=25",
     "正方形 頂点が重なる EFGH=1/2 ABCD"},
    // Areas in quarters: A (0,0) B (1,0) C (1,1) D (0,2) has area 1.5, EFGH 0.75.
    {"quarters", 0, 0, 10, 0, 10, 10, 0, 20, "AC=1.4 BD=2.2 EF=0.7 FG=1.1 ABCD=1.5 EFGH=0.75",
     "平行四辺形 凸 EFGH=1/2 ABCD"},
};

void PrintTo(const MeasureCase& c, std::ostream* os) { *os << c.name; }

class Measured : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(Measured, LineHasTheHandWorkedValues) {
    const MeasureCase& c = GetParam();
    const ReadoutLines lines = readout_lines(figure_at(c.ax, c.ay, c.bx, c.by, c.cx, c.cy, c.dx, c.dy));
    EXPECT_EQ(lines.numbers, c.numbers);
    EXPECT_EQ(lines.names, c.names);
}

INSTANTIATE_TEST_SUITE_P(Measures, Measured, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Measures, AreasAreWrittenExactly) {
    const std::pair<long long, const char*> cases[] = {{9800, "1225"}, {4900, "612.5"}, {4902, "612.75"}, {2, "0.25"},
                                                       {1, "0.125"},   {0, "0"},        {15, "1.875"}};
    for (const auto& [eighths, text] : cases) EXPECT_EQ(eighths_text(eighths), text) << eighths;
}

TEST(Measures, HalfIsCheckedNotAssumed) {
    EXPECT_TRUE(is_half(1225 * 8, 4900));
    EXPECT_FALSE(is_half(1225 * 8, 612 * 8));  // 1225 and 612
    EXPECT_FALSE(is_half(1225 * 8, 4901));
    EXPECT_TRUE(is_half(0, 0));
}

TEST(Measures, LengthsRoundHalfUpFromTheExactRoot) {
    // 10 |AC| = sqrt(100 |AC|^2): 3425 -> 585.23, 13 -> 36.06, 2 -> 14.14, 10 -> 31.62, 29 -> 53.85,
    // 41 -> 64.03; each a sum of two squares, so that C can stand there.
    const std::pair<int, int> cases[] = {{3425, 585}, {13, 36}, {2, 14}, {10, 32}, {29, 54}, {41, 64}, {2500, 500}};
    for (const auto& [ac2, tenths] : cases) {
        // A at (0, 0), C with that squared length: (a, b) with a^2 + b^2 = ac2.
        int a = 0, b = 0;
        for (a = 0; a * a <= ac2; ++a) {
            b = 0;
            while (a * a + b * b < ac2) ++b;
            if (a * a + b * b == ac2) break;
        }
        Figure f{};
        reset_figure(f);
        f.AX = 0, f.AY = 0, f.CX = static_cast<float>(10 * a), f.CY = static_cast<float>(10 * b);
        ASSERT_EQ(a * a + b * b, ac2);
        EXPECT_EQ(measure(f).ac, tenths) << ac2;
    }
}

int columns(const std::string& utf8) {
    int n = 0;
    for (unsigned char ch : utf8) n += (ch < 0x80) ? 1 : (ch >= 0xE0 ? 2 : 0);  // the lines' full-width are 3 bytes
    return n;
}

Figure figure_of(const std::array<float, 8>& v) { return figure_at(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]); }

// The figures that cut the one line of old, and the widest a link can hold: the names whole, the
// numbers whole, and neither past its room (the names left of the prompt at column 40).
TEST(Measures, NamesAndNumbersAreWholeForEveryFigureALinkCanHold) {
    struct WideCase {
        const char* name;
        std::array<float, 8> v;
        const char* numbers;
        const char* names;
    };
    const WideCase cases[] = {
        // C moved 10 right and 25 up from the first figure: (600, 100), on D. AC = (50, 5) units,
        // sqrt 2525 = 50.25; twice the area 275 - 1750 + 0 + 200.
        {"c_on_d",
         {100, 50, 50, 300, 600, 100, 600, 100},
         "AC=50.2 BD=58.5 EF=25.1 FG=29.3 ABCD=637.5 EFGH=318.75",
         "平行四辺形 頂点が重なる EFGH=1/2 ABCD"},
        // C moved 12 left and 17 up: (380, 180), on the line BD; AC = (28, 13) units, sqrt 953 = 30.87;
        // twice the area 275 - 1050 - 700 + 200.
        {"c_on_bd",
         {100, 50, 50, 300, 380, 180, 600, 100},
         "AC=30.9 BD=58.5 EF=15.4 FG=29.3 ABCD=637.5 EFGH=318.75",
         "平行四辺形 三点が一直線 EFGH=1/2 ABCD"},
        // A far right, at 10100: the sides cross; AC = (-960, 30) units, sqrt 922500 = 960.47; twice the
        // area 30275 - 1325 - 1600 - 9800.
        // AB and CD cross at X (10442/199, 5735/199): XBC 145.25, XDA 8920.25, difference 8775.
        {"a_far_right",
         {10100, 50, 50, 300, 500, 350, 600, 100},
         "AC=960.5 BD=58.5 EF=480.2 FG=29.3 △BC=145.3 △DA=8920.3 差=8775 EFGH=4387.5",
         "平行四辺形 辺が交わる EFGH=差の1/2"},
        // The widest crossed figure: the triangles 100002500.06 and 99992500.06 units squared leave
        // room for two lengths; EF and FG give way, the areas stay whole.
        {"largest_crossed",
         {-100000, -100000, 100000, 100000, 100000, -100000, -100000, 99990},
         "AC=20000.0 BD=20000.0 △BC=100002500.1 △DA=99992500.1 差=10000 EFGH=5000",
         "平行四辺形 辺が交わる EFGH=差の1/2"},
        // The largest numbers: AC = (19997, 19997), BD = (19995, -19997) in units.
        {"largest_numbers",
         {-99990, -100000, -99980, 100000, 99970, 99970, 99970, -99970},
         "AC=28279.3 BD=28278.6 EF=14139.7 FG=14139.3 ABCD=399850013.5 EFGH=199925006.75",
         "平行四辺形 凸 EFGH=1/2 ABCD"},
        // The largest corners: a square of side 20000 units, AC = sqrt 8e8 = 28284.27.
        {"largest_corners",
         {-100000, -100000, -100000, 100000, 100000, 100000, 100000, -100000},
         "AC=28284.3 BD=28284.3 EF=14142.1 FG=14142.1 ABCD=400000000 EFGH=200000000",
         "正方形 凸 EFGH=1/2 ABCD"},
    };
    for (const WideCase& c : cases) {
        const ReadoutLines lines = readout_lines(figure_of(c.v));
        EXPECT_EQ(lines.numbers, c.numbers) << c.name;
        EXPECT_EQ(lines.names, c.names) << c.name;
        EXPECT_LE(columns(lines.numbers), 80) << c.name;
        EXPECT_LE(columns(lines.names), 40) << c.name;
    }
}

// Beyond the links' range, reached by keys alone, the numbers are cut at column 80; the names stay whole.
TEST(Measures, BeyondTheRangeTheNumbersGiveWayNotTheNames) {
    const ReadoutLines lines = readout_lines(figure_of({-1000000, 50, 50, 3000000, 5000000, 350, 600, -7000000}));
    EXPECT_LE(columns(lines.numbers), 80);
    EXPECT_GE(columns(lines.numbers), 79);  // cut there, not shorter: the whole line is longer than 80
    EXPECT_EQ(lines.numbers.rfind("AC=", 0), 0u);
    EXPECT_EQ(lines.names, "平行四辺形 凸 EFGH=1/2 ABCD");
}

TEST(Aids, EachKeyTurnsItsAidInEitherCase) {
    Aids a;
    EXPECT_TRUE(toggle_aid(a, "T"));
    EXPECT_TRUE(a.diagonals);
    EXPECT_TRUE(toggle_aid(a, "t"));
    EXPECT_FALSE(a.diagonals);
    EXPECT_TRUE(toggle_aid(a, "s"));
    EXPECT_TRUE(toggle_aid(a, "L"));
    EXPECT_TRUE(a.measures && a.bright);
    for (const char* other : {"5", "0", "9", "Y", "x", "", "TS"}) EXPECT_FALSE(toggle_aid(a, other)) << other;
}

// The README's rounding note: AC = sqrt 17 = 4.123 shows 4.1, EF = 2.061 shows 2.1, twice which is 4.2.
TEST(Measures, EachLengthIsRoundedOnItsOwn) {
    Figure f{};
    reset_figure(f);
    f.AX = 0, f.AY = 0, f.CX = 10, f.CY = 40;
    const Measures m = measure(f);
    EXPECT_EQ(m.ac, 41);
    EXPECT_EQ(m.ef, 21);
}

}  // namespace
