#include "text_grid.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>

#include "font.h"
#include "support.h"
#include "texts.h"

namespace {

// The column after the last character of a row.
int end_column(const TextGrid& t, int row) {
    int end = 0;
    for (int col = 0; col < TextGrid::columns; ++col) {
        const TextCell& c = t.cells[row * TextGrid::columns + col];
        if (c.ch && !c.tail) end = col + columns_of(c.ch);
    }
    return end;
}

int first_column(const TextGrid& t, int row) {
    for (int col = 0; col < TextGrid::columns; ++col)
        if (t.cells[row * TextGrid::columns + col].ch) return col;
    return -1;
}

std::vector<ScreenText> screen_rows() {
    std::vector<ScreenText> out(std::begin(instruction_rows), std::end(instruction_rows));
    out.push_back(quit_prompt);
    return out;
}

class ScreenRows : public ::testing::TestWithParam<ScreenText> {};

TEST_P(ScreenRows, FillTheirColumnsWithoutWrapping) {
    const ScreenText& c = GetParam();
    TextGrid t;
    t.column = c.column;
    t.row = c.row;
    write_text(t, c.text);
    EXPECT_EQ(first_column(t, c.row), c.column);
    EXPECT_EQ(end_column(t, c.row), c.end);
    EXPECT_EQ(row_text(t, c.row), row_of(c));
    for (int r = 0; r < TextGrid::rows; ++r)
        if (r != c.row) {
            EXPECT_EQ(row_text(t, r), "") << "row " << r;
        }
}

INSTANTIATE_TEST_SUITE_P(Text, ScreenRows, ::testing::ValuesIn(screen_rows()),
                         [](const auto& info) { return "row_" + std::to_string(info.param.row); });

TEST(Text, ColumnWidthsFollowShiftJis) {
    const std::pair<char32_t, int> widths[] = {
        {U'A', 1},  {U'0', 1},  {U',', 1}, {U'ｱ', 1}, {U'ﾟ', 1},  {U'Ａ', 2}, {U'０', 2},
        {U'　', 2}, {U'点', 2}, {U'↑', 2}, {U'→', 2}, {U'ー', 2}, {U'、', 2},
    };
    for (const auto& [ch, w] : widths) EXPECT_EQ(columns_of(ch), w) << static_cast<unsigned>(ch);
}

// The key row's arrows are drawn full width, as a 16-dot Japanese font draws them.
TEST(Font, ArrowsOfTheKeyRowAreFullWidth) {
    for (const char32_t arrow : {U'←', U'→', U'↑', U'↓'}) EXPECT_EQ(glyph_for(arrow).width, 16);
    for (const char32_t arrow : {U'←', U'→'}) {
        std::uint16_t columns = 0;
        for (const std::uint16_t row : glyph_for(arrow).rows) columns |= row;
        EXPECT_GE(std::popcount(columns), 10) << static_cast<unsigned>(arrow);
    }
    // The left arrow of the Shinonome 16-dot gothic (JIS 0x222B).
    const std::array<std::uint16_t, 16> left = {0,      0,      0,      0, 0x0400, 0x0800, 0x3000, 0xFFFF,
                                                0x3000, 0x0800, 0x0400, 0, 0,      0,      0,      0};
    EXPECT_EQ(glyph_for(U'←').rows, left);
}

TEST(Text, WideCharacterThatDoesNotFitMovesToTheNextRow) {
    TextGrid t;
    t.column = 79;
    t.row = 3;
    write_text(t, "点x");
    EXPECT_EQ(row_text(t, 3), "");
    EXPECT_EQ(row_text(t, 4), "点x");
}

// A full row leaves the cursor after column 79; the next character, in this call or a later one,
// starts the next row and column 79 keeps what was written there.
TEST(Text, AFullRowContinuesOnTheNextRow) {
    struct WrapCase {
        const char* name;
        std::vector<std::string> writes;
        int row;
        std::string expect_row, expect_next;
    };
    const std::string full(80, 'x');
    const std::string wide_full = [] {
        std::string s;
        for (int i = 0; i < 40; ++i) s += "点";
        return s;
    }();
    const WrapCase cases[] = {
        {"next_call", {full, "y"}, 3, full, "y"},
        {"same_call", {full + "yz"}, 3, full, "yz"},
        {"wide_after_full_row", {full, "点"}, 3, full, "点"},
        {"after_full_row_of_wide", {wide_full, "a"}, 3, wide_full, "a"},
        {"narrow_at_79", {std::string(79, 'x'), "a", "b"}, 3, std::string(79, 'x') + "a", "b"},
    };
    for (const WrapCase& c : cases) {
        TextGrid t;
        t.row = c.row;
        for (const std::string& w : c.writes) write_text(t, w);
        EXPECT_EQ(row_text(t, c.row), c.expect_row) << c.name;
        EXPECT_EQ(row_text(t, c.row + 1), c.expect_next) << c.name;
    }
}

TEST(Text, AFullLastRowScrollsOnlyWhenTheNextCharacterComes) {
    TextGrid t;
    write_text(t, "top");
    t.column = 0;
    t.row = 24;
    write_text(t, std::string(80, 'x'));
    EXPECT_EQ(row_text(t, 0), "top");
    EXPECT_EQ(row_text(t, 24), std::string(80, 'x'));
    write_text(t, "y");
    EXPECT_EQ(row_text(t, 0), "");
    EXPECT_EQ(row_text(t, 23), std::string(80, 'x'));
    EXPECT_EQ(row_text(t, 24), "y");
}

TEST(Text, OverwritingHalfAWideCharacterClearsItsOtherHalf) {
    TextGrid t;
    write_text(t, "点点");
    t.column = 1;
    t.row = 0;
    write_text(t, "a");
    EXPECT_EQ(row_text(t, 0), " a点");
}

// Rewriting a row over what it shows, as the line of lengths and areas is after every move: cells that
// stay are left alone, others are overwritten, two-column characters over one-column ones and back;
// the layer is then what writing the new text on an empty row gives, and only changed cells count.
TEST(Text, RewritingARowGivesWhatAFreshWriteGives) {
    const std::pair<const char*, const char*> cases[] = {
        {"AC=50.0 BD=58.5", "AC=49.4 BD=58.5"},
        {"ab点cd", "abcdef"},
        {"ab点", "abc"},       // one column over the first half of a two-column character
        {"ab点cd", "abc点d"},  // and over its second half
        {"abcdef", "a点点ef"},
        {"平行四辺形 凸", "ひし形 凸    "},
    };
    for (const auto& [before, after] : cases) {
        TextGrid t, fresh;
        write_text(t, before);
        t.column = 0;
        t.row = 0;
        const Rect changed = write_text(t, after);
        write_text(fresh, after);
        EXPECT_EQ(row_text(t, 0), row_text(fresh, 0)) << after;
        EXPECT_TRUE(t.layer == fresh.layer) << after;
        if (std::string(before).substr(0, 3) == std::string(after).substr(0, 3)) {
            EXPECT_GE(changed.x0, 8) << after;
        }
    }
}

TEST(Text, WritingPastTheLastRowScrollsUp) {
    TextGrid t;
    write_text(t, "top");
    t.column = 78;
    t.row = 24;
    write_text(t, "abc");
    EXPECT_EQ(row_text(t, 0), "");
    EXPECT_EQ(row_text(t, 23), std::string(78, ' ') + "ab");
    EXPECT_EQ(row_text(t, 24), "c");
}

PixelSet layer_pixels(const TextGrid& t) {
    PixelSet out;
    for (int y = 0; y < Plane::height; ++y)
        for (int x = 0; x < Plane::width; ++x)
            if (t.layer[y * Plane::width + x]) out.insert({x, y});
    return out;
}

TEST(Text, LayerHoldsTheGlyphPixels) {
    TextGrid t;
    t.column = 2;
    t.row = 1;
    write_text(t, "A");
    EXPECT_EQ(layer_pixels(t), hex_glyph_pixels("0000000018242442427E424242420000", 16, 16));
    EXPECT_EQ(t.layer[(16 + 4) * Plane::width + 16 + 3], TextGrid::code);
}

// Only cells without a character are see-through, and every see-through span has no glyph pixel.
TEST(Text, SeeThroughWhereNoCellHoldsACharacter) {
    TextGrid t;
    t.column = 30;
    t.row = 7;
    write_text(t, "点Ａ");  // columns 30 to 33 of row 7, pixels 240 to 271 of rows 112 to 127
    t.column = 79;
    t.row = 24;
    write_text(t, "x");
    struct Span {
        int x0, x1, y;
        bool see_through;
    };
    const Span spans[] = {
        {224, 240, 112, true},  {224, 241, 112, false}, {248, 256, 120, false},  // the right half of 点
        {272, 304, 127, true},  {240, 272, 111, true},  {240, 272, 128, true},
        {632, 640, 399, false}, {0, 640, 0, true},      {0, 640, 384, false},
    };
    for (const Span& c : spans)
        EXPECT_EQ(see_through(t, c.x0, c.x1, c.y), c.see_through) << c.x0 << "-" << c.x1 << ", " << c.y;
    for (int y = 0; y < Plane::height; ++y)
        for (int x0 = 0; x0 < Plane::width; x0 += 32) {
            if (!see_through(t, x0, x0 + 32, y)) continue;
            for (int x = x0; x < x0 + 32; ++x) ASSERT_EQ(t.layer[y * Plane::width + x], 0) << x << "," << y;
        }
}

TEST(Text, GlyphsAreCentredInTheirCell) {
    const Glyph narrow{U'x', 8, {}}, wide{U'x', 16, {}};
    EXPECT_EQ(glyph_offset(narrow, 16), 4);  // an 8-pixel glyph in a two-column cell
    EXPECT_EQ(glyph_offset(narrow, 8), 0);
    EXPECT_EQ(glyph_offset(wide, 16), 0);
    EXPECT_EQ(glyph_offset(wide, 8), -4);  // centred and cut
}

TEST(Text, MalformedUtf8ShowsABoxPerBadSequence) {
    TextGrid t;
    write_text(t,
               "a\xff"
               "b\xe3\x81");
    EXPECT_EQ(row_text(t, 0), "a\uFFFDb\uFFFD");
}

}  // namespace
