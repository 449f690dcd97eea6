// The lengths-and-areas aid, against values worked out by hand in units of 10 pixels.
#include "measures.h"

#include <gtest/gtest.h>

#include "figure.h"

namespace {

struct MeasureCase {
    const char* name;
    float ax, ay, bx, by, cx, cy, dx, dy;  // pixels
    const char* line;
};

// Worked by hand: lengths from the squared diagonals (EF = AC / 2, FG = BD / 2), areas by the
// shoelace formula (ABCD's absolute signed area, EFGH's from the midpoints), shapes from AC x BD,
// |AC|^2 - |BD|^2 and AC . BD, kinds from the signs of the four corners' cross products.
const MeasureCase cases[] = {
    // The first figure: BD^2 = 55^2 + 20^2 = 3425, sqrt 58.52; FG = 29.26.
    {"first_figure", 100, 50, 50, 300, 500, 350, 600, 100,
     "AC=50.0 BD=58.5 EF=25.0 FG=29.3 ABCD=1225 EFGH=612.5=1/2 平行四辺形 凸"},
    // D at (530, 160): BD = (48, -14), |BD|^2 = 2500 = |AC|^2; AC . BD = 1500.
    {"rhombus", 100, 50, 50, 300, 500, 350, 530, 160,
     "AC=50.0 BD=50.0 EF=25.0 FG=25.0 ABCD=1000 EFGH=500=1/2 ひし形 凸"},
    // AC = (10, 10), BD = (10, -10): equal and perpendicular; AC = sqrt 200 = 14.14.
    {"square", 0, 0, 0, 100, 100, 100, 100, 0, "AC=14.1 BD=14.1 EF=7.1 FG=7.1 ABCD=100 EFGH=50=1/2 正方形 凸"},
    // A kite: AC = (0, 6), BD = (7, 0): perpendicular, unequal; area 6 * 7 / 2.
    {"rectangle", 0, 0, -20, 30, 0, 60, 50, 30, "AC=6.0 BD=7.0 EF=3.0 FG=3.5 ABCD=21 EFGH=10.5=1/2 長方形 凸"},
    // AC = (4, 0), BD = (2, 0): parallel, so EFGH lies on a line; ABCD crosses itself with no area.
    {"collapsed", 0, 0, 10, 10, 40, 0, 30, 10, "AC=4.0 BD=2.0 EF=2.0 FG=1.0 ABCD=0 EFGH=0=1/2 線分か点 辺が交わる"},
    // C pushed in: corners -20, 50, -30, -100; AC = sqrt 13 = 3.61, BD = sqrt 200; area 50 / 2.
    {"concave", 0, 0, 0, 100, 20, 30, 100, 0, "AC=3.6 BD=14.1 EF=1.8 FG=7.1 ABCD=25 EFGH=12.5=1/2 平行四辺形 へこんだ"},
    // A bow tie: corners -16, -16, 8, 8; signed area -8 / 2; EFGH (2,2) (4,2) (2,1) (0,1) has area 2.
    {"crossed", 0, 0, 40, 40, 40, 0, 0, 20, "AC=4.0 BD=4.5 EF=2.0 FG=2.2 ABCD=4 EFGH=2=1/2 平行四辺形 辺が交わる"},
    // A, B and C on a line.
    {"three_on_a_line", 0, 0, 50, 0, 100, 0, 50, 50, "AC=10.0 BD=5.0 EF=5.0 FG=2.5 ABCD=25 EFGH=12.5=1/2 長方形 三点が一直線"},
    // A and B on one spot.
    {"two_on_one_spot", 0, 0, 0, 0, 100, 0, 0, 100, "AC=10.0 BD=10.0 EF=5.0 FG=5.0 ABCD=50 EFGH=25=1/2 正方形 頂点が重なる"},
    // Areas in quarters: A (0,0) B (1,0) C (1,1) D (0,2) has area 1.5, EFGH 0.75.
    {"quarters", 0, 0, 10, 0, 10, 10, 0, 20, "AC=1.4 BD=2.2 EF=0.7 FG=1.1 ABCD=1.5 EFGH=0.75=1/2 平行四辺形 凸"},
};

void PrintTo(const MeasureCase& c, std::ostream* os) { *os << c.name; }

class Measured : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(Measured, LineHasTheHandWorkedValues) {
    const MeasureCase& c = GetParam();
    Figure f{};
    reset_figure(f);
    f.AX = c.ax, f.AY = c.ay, f.BX = c.bx, f.BY = c.by, f.CX = c.cx, f.CY = c.cy, f.DX = c.dx, f.DY = c.dy;
    EXPECT_EQ(measures_line(f), c.line);
}

INSTANTIATE_TEST_SUITE_P(Measures, Measured, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Measures, AreasAreWrittenExactly) {
    const std::pair<long long, const char*> cases[] = {
        {9800, "1225"}, {4900, "612.5"}, {4902, "612.75"}, {2, "0.25"}, {1, "0.125"}, {0, "0"}, {15, "1.875"}};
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

TEST(Measures, TheLineIsCutAtColumn80) {
    Figure f{};
    reset_figure(f);
    f.AX = -1000000, f.BY = 3000000, f.CX = 5000000, f.DY = -7000000;
    const std::string line = measures_line(f);
    int columns = 0;
    for (unsigned char c : line) columns += (c < 0x80) ? 1 : (c >= 0xE0 ? 2 : 0);  // the line's full-width are 3 bytes
    EXPECT_LE(columns, 80);
    EXPECT_GE(columns, 79);  // cut there, not shorter: the full line is longer than 80
    EXPECT_EQ(line.rfind("AC=", 0), 0u);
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
