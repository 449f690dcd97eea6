
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <tuple>

#include "aids.h"
#include "figure.h"
#include "labels.h"
#include "move_rows.h"
#include "moves.h"
#include "passes.h"
#include "support.h"

namespace {

// The full-width capitals A to H as the hex font gives them.
const std::string letter_hex[] = {
    "0000008001400140022002200410041007F00808080808081004100400000000",
    "00000FE0081008080808080808100FE0081808040804080408080FF000000000",
    "000001E00618080408001000100010001000100008040804061801E000000000",
    "00000FC0083008080808080408040804080408040808080808300FC000000000",
    "00000FF8080008000800080008000FE0080008000800080008000FF800000000",
    "00000FF8080008000800080008000FE008000800080008000800080000000000",
    "000003C00C3010081000200020002000203C2004100410040C1803E000000000",
    "00001008100810081008100810081FF810081008100810081008100800000000",
};

Figure initial() {
    Figure f{};
    reset_figure(f);
    return f;
}

TEST(Figure, InitialPositionAndItsMidpoints) {
    Figure f = initial();
    compute_midpoints(f);
    const float expect[] = {100, 50, 50, 300, 500, 350, 600, 100, 75, 175, 275, 325, 550, 225, 350, 75, 10};
    const float got[] = {f.AX, f.AY, f.BX, f.BY, f.CX, f.CY, f.DX, f.DY, f.EX,
                         f.EY, f.FX, f.FY, f.GX, f.GY, f.HX, f.HY, f.II};
    for (int i = 0; i < 17; ++i) EXPECT_EQ(got[i], expect[i]) << "field " << i;
}

TEST(Figure, ResetLeavesTheMidpointsForTheNextDraw) {
    Figure f{};
    f.EX = 1, f.HY = 2;
    reset_figure(f);
    EXPECT_EQ(f.EX, 1);
    EXPECT_EQ(f.HY, 2);
}

float Figure::*const vertex_fields[] = {&Figure::AX, &Figure::AY, &Figure::BX, &Figure::BY,
                                        &Figure::CX, &Figure::CY, &Figure::DX, &Figure::DY};

TEST(Figure, EachMoveKeyMovesOneCoordinateByTheStep) {
    for (const MoveRow& m : move_rows) {
        const Figure before = initial();
        Figure f = before;
        apply_move_key(f, m.key);
        for (auto field : vertex_fields) {
            const float expect = before.*field + (field == vertex_fields[m.coordinate] ? m.delta : 0);
            EXPECT_EQ(f.*field, expect) << "key code " << static_cast<int>(m.key[0]);
        }
    }
}

// What a drag or an on-screen key asks for: the key of the row that moves a vertex one step.
TEST(Figure, MoveKeyIsTheRowOfEachVertexAndDirection) {
    for (const MoveRow& m : move_rows) {
        const int field = m.coordinate;
        const int vertex = field / 2, step = m.delta > 0 ? 1 : -1;
        const bool along_x = field % 2 == 0;
        EXPECT_EQ(move_key(vertex, along_x ? step : 0, along_x ? 0 : step), static_cast<unsigned char>(m.key[0]))
            << "vertex " << vertex << (along_x ? " x " : " y ") << step;
    }
    for (const auto& [vertex, dx, dy] : {std::tuple{-1, 1, 0}, {4, 1, 0}, {0, 0, 0}, {0, 1, 1}})
        EXPECT_EQ(move_key(vertex, dx, dy), 0u) << vertex << " " << dx << " " << dy;
}

TEST(Figure, KeysInNoRowChangeNothing) {
    const std::vector<std::string> keys = {"0", "4",  "6", "Y", "y", "a", key(key_enter), key(key_escape),
                                           "",  "55", "５"};
    for (const std::string& k : keys) {
        Figure f = initial();
        compute_midpoints(f);
        const Figure before = f;
        apply_move_key(f, k);
        EXPECT_EQ(std::memcmp(&f, &before, sizeof f), 0) << k;
    }
}

TEST(Figure, FivePressesOfFiveMoveCUp) {
    Figure f = initial();
    for (int i = 0; i < 5; ++i) apply_move_key(f, "5");
    compute_midpoints(f);
    EXPECT_EQ(f.CX, 500);
    EXPECT_EQ(f.CY, 300);
    EXPECT_EQ(f.FX, 275);
    EXPECT_EQ(f.FY, 300);
    EXPECT_EQ(f.GX, 550);
    EXPECT_EQ(f.GY, 200);
    EXPECT_EQ(f.EX, 75);
    EXPECT_EQ(f.EY, 175);
    EXPECT_EQ(f.HX, 350);
    EXPECT_EQ(f.HY, 75);
}

TEST(Figure, CoincidentVerticesGiveAMidpointOnBoth) {
    Figure f = initial();
    f.BX = f.AX, f.BY = f.AY;
    compute_midpoints(f);
    EXPECT_EQ(f.EX, f.AX);
    EXPECT_EQ(f.EY, f.AY);
}

TEST(Figure, DrawShowsOutlinesAndLabelsInTheirColours) {
    HeadlessScreen h;
    Figure f = initial();
    draw_figure(f, h.screen);
    const Plane& p = h.screen.plane;
    EXPECT_EQ(at(p, 100, 50), 15);       // A, on ABCD only
    EXPECT_EQ(at(p, 200, 60), 15);       // on DA: (600,100)-(100,50) at x = 200 gives y = 60
    EXPECT_EQ(at(p, 75, 175), 15 ^ 11);  // E lies on the pixels of AB: both outlines pass there
    EXPECT_EQ(at(p, 212, 125), 11);      // on EH, midway: (75,175)-(350,75) at x = 212 gives y = 125
    // Label corners: A, B at (x-16, y-8); C, D at (x, y-8); E at (x-16, y-8); F at (x-8, y+2); G at (x, y); H at (x-8, y-16).
    const int corners[][2] = {{84, 42}, {34, 292}, {500, 342}, {600, 92}, {59, 167}, {267, 327}, {550, 225}, {342, 59}};
    const PaletteCode codes[] = {13, 13, 13, 13, 11, 11, 11, 11};
    for (int i = 0; i < 8; ++i) {
        for (const auto& [x, y] : hex_glyph_pixels(letter_hex[i], corners[i][0], corners[i][1])) {
            EXPECT_EQ(at(p, x, y), codes[i]) << "label " << char('A' + i) << " at " << x << "," << y;
        }
    }
}

TEST(Figure, ClearLabelsLeavesTheOutlines) {
    HeadlessScreen h;
    Figure f = initial();
    draw_figure(f, h.screen);
    clear_labels(f, h.screen);
    EXPECT_EQ(at(h.screen.plane, 100, 50), 15);
    EXPECT_EQ(at(h.screen.plane, 212, 125), 11);
    for (const auto& [x, y] : hex_glyph_pixels(letter_hex[0], 84, 42)) EXPECT_EQ(at(h.screen.plane, x, y), 0);
}

struct Shape {
    const char* name;
    float AX, AY, BX, BY, CX, CY, DX, DY;
};

const Shape shapes[] = {
    {"initial", 100, 50, 50, 300, 500, 350, 600, 100},
    {"moved", 140, 20, 30, 330, 470, 300, 610, 60},
    {"self_crossing", 100, 50, 600, 100, 500, 350, 50, 300},
    {"two_vertices_on_one_point", 100, 50, 100, 50, 500, 350, 600, 100},
    {"all_on_one_point", 300, 200, 300, 200, 300, 200, 300, 200},
    {"labels_over_outlines", 20, 20, 30, 30, 20, 40, 30, 10},
    {"vertex_far_off", 100, 50, 50, 300, 1e6f, -1e6f, 600, 100},
    {"vertex_at_the_edge", 0, 0, 639, 0, 639, 399, 0, 399},
    {"vertex_off_the_top_left", -200, -200, 50, 300, 500, 350, 600, 100},
};

void PrintTo(const Shape& c, std::ostream* os) { *os << c.name; }

class DrawErase : public ::testing::TestWithParam<Shape> {};

TEST_P(DrawErase, EraseLeavesAllBackground) {
    const Shape& c = GetParam();
    HeadlessScreen h;
    Figure f{};
    reset_figure(f);
    f.AX = c.AX, f.AY = c.AY, f.BX = c.BX, f.BY = c.BY, f.CX = c.CX, f.CY = c.CY, f.DX = c.DX, f.DY = c.DY;
    draw_figure(f, h.screen);
    EXPECT_FALSE(all_background(h.screen.plane));
    erase_figure(f, h.screen);
    EXPECT_TRUE(all_background(h.screen.plane));
    // And again after a move: the cycle repeats without residue.
    apply_move_key(f, "5");
    draw_figure(f, h.screen);
    erase_figure(f, h.screen);
    EXPECT_TRUE(all_background(h.screen.plane));
}

TEST_P(DrawErase, EraseWithTheDiagonalsAndMarksLeavesAllBackground) {
    const Shape& c = GetParam();
    HeadlessScreen h;
    Figure f{};
    reset_figure(f);
    f.AX = c.AX, f.AY = c.AY, f.BX = c.BX, f.BY = c.BY, f.CX = c.CX, f.CY = c.CY, f.DX = c.DX, f.DY = c.DY;
    Aids drawn;
    drawn.diagonals = drawn.marks = true;
    for (int k = 0; k < 2; ++k) {
        draw_figure(f, h.screen, drawn);
        erase_figure(f, h.screen, drawn);
        EXPECT_TRUE(all_background(h.screen.plane)) << k;
        apply_move_key(f, "5");
    }
}

INSTANTIATE_TEST_SUITE_P(Figure, DrawErase, ::testing::ValuesIn(shapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
