/*
 * Checks how draw_label paints glyphs into the plane and removes them again, comparing the lit
 * pixels with sets decoded from hex glyph strings. The font's own output is thus never its own
 * reference. The cases cover overhanging and unusable positions, block scaling, mixed letter
 * widths and a glyph the font lacks. Most draw and then erase with the same position, text and
 * scale, expecting a blank plane.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support.h"

namespace {

// U+FF21 (full-width A) as the hex font gives it.
const std::string fullwidth_a = "0000008001400140022002200410041007F00808080808081004100400000000";

TEST(Label, DrawPaintsTheGlyphAndEraseTakesItOff) {
    HeadlessScreen h;
    draw_label(h.screen, 84, 42, "Ａ", 1, 1, 13, LabelMode::draw);
    const PixelSet expect = hex_glyph_pixels(fullwidth_a, 84, 42);
    EXPECT_EQ(lit_pixels(h.screen.plane), expect);
    for (const auto& [x, y] : expect) EXPECT_EQ(at(h.screen.plane, x, y), 13);
    draw_label(h.screen, 84, 42, "Ａ", 1, 1, 13, LabelMode::erase);
    EXPECT_TRUE(all_background(h.screen.plane));
}

TEST(Label, PaintsOverWhatIsThere) {
    HeadlessScreen h;
    // The outline takes five points, so a single line repeats its end. Row 45 is glyph row 3,
    // since the label's top is at 42.
    const Point line[] = {{0, 45}, {200, 45}, {200, 45}, {200, 45}, {200, 45}};
    draw_polyline(h.screen, line, 15);
    draw_label(h.screen, 84, 42, "Ａ", 1, 1, 13, LabelMode::draw);
    // Row 3 of the glyph (0x0140) sets columns 7 and 9; the line shows through elsewhere.
    EXPECT_EQ(at(h.screen.plane, 84 + 7, 45), 13);
    EXPECT_EQ(at(h.screen.plane, 84 + 8, 45), 15);
}

struct LabelEdge {
    const char* name;
    float x, y;
};

const LabelEdge edges[] = {
    {"top_left_overhang", -8, -8},
    {"bottom_right_overhang", 632, 392},
    {"far_off", 1e9f, -1e9f},
    {"not_a_number", NAN, 10},
};

// GoogleTest finds this through the parameter's namespace and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const LabelEdge& c, std::ostream* os) { *os << c.name; }

class LabelAtEdge : public ::testing::TestWithParam<LabelEdge> {};

TEST_P(LabelAtEdge, ShowsTheVisiblePartOnly) {
    HeadlessScreen h;
    const auto& c = GetParam();
    draw_label(h.screen, c.x, c.y, "Ａ", 1, 1, 13, LabelMode::draw);
    // Converting NaN to int is undefined, so the guard must come before the casts. Positions
    // beyond the bound expect no pixels. At (-8, -8) the 16 x 16 glyph shows its columns and rows
    // 8 to 15, at (632, 392) its columns and rows 0 to 7.
    const PixelSet expect = std::isfinite(c.x) && std::abs(c.x) < 1e6f
                                ? hex_glyph_pixels(fullwidth_a, static_cast<int>(c.x), static_cast<int>(c.y))
                                : PixelSet{};
    EXPECT_EQ(lit_pixels(h.screen.plane), expect);
    draw_label(h.screen, c.x, c.y, "Ａ", 1, 1, 13, LabelMode::erase);
    EXPECT_TRUE(all_background(h.screen.plane));
}

INSTANTIATE_TEST_SUITE_P(Label, LabelAtEdge, ::testing::ValuesIn(edges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Label, ScaleMakesBlocks) {
    HeadlessScreen h;
    draw_label(h.screen, 0, 0, "Ａ", 2, 3, 11, LabelMode::draw);
    PixelSet expect;
    // Each glyph pixel becomes a block 2 wide and 3 high: (7, 3) covers columns 14 and 15, rows 9
    // to 11.
    for (const auto& [x, y] : hex_glyph_pixels(fullwidth_a, 0, 0))
        for (int dy = 0; dy < 3; ++dy)
            for (int dx = 0; dx < 2; ++dx) expect.insert({2 * x + dx, 3 * y + dy});
    EXPECT_EQ(lit_pixels(h.screen.plane), expect);
}

// Half-width letters and the last columns of the plane, one after the other in one label.
TEST(Label, HalfWidthLettersAndTheRightEdge) {
    HeadlessScreen h;
    draw_label(h.screen, 616, 20, "AＡ", 1, 1, 11, LabelMode::draw);  // "A" at 616 to 623, "Ａ" at 624 to 639
    // Two hex digits a row make 8 columns, four make 16, both over 16 rows.
    PixelSet expect = hex_glyph_pixels("0000000018242442427E424242420000", 616, 20);
    expect.merge(hex_glyph_pixels(fullwidth_a, 624, 20));
    EXPECT_EQ(lit_pixels(h.screen.plane), expect);
    draw_label(h.screen, 616, 20, "AＡ", 1, 1, 11, LabelMode::erase);
    EXPECT_TRUE(all_background(h.screen.plane));
}

TEST(Label, MissingGlyphShowsABox) {
    HeadlessScreen h;
    draw_label(h.screen, 0, 0, "\U0001F600", 1, 1, 11, LabelMode::draw);
    // Two points on the outline are lit and one in the middle is not, so a filled block would
    // fail.
    EXPECT_EQ(at(h.screen.plane, 0, 1), 11);
    EXPECT_EQ(at(h.screen.plane, 14, 14), 11);
    EXPECT_EQ(at(h.screen.plane, 7, 7), 0);
}

}  // namespace
