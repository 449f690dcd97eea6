// The card: the picture above its band, the band's texts where they belong at their scales, drawn
// from the hex font's own bits, the date only in its form, and why there is no code where there is none.
#include "card.h"

#include <gtest/gtest.h>

#include "frame.h"
#include "screen.h"
#include "support.h"

namespace {

// The full-width Ａ as the hex font gives it.
const std::string A_hex = "0000008001400140022002200410041007F00808080808081004100400000000";

struct Card {
    HeadlessScreen h;
    std::vector<std::uint32_t> px;
    Card(CardText text, std::string_view date, CardLink link) {
        px = compose_card(h.screen, text, xrgb8888, date, link);
    }
    std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y) * card_width + x]; }
    // Card pixels of the band's rows [y0, y1) that are not the background, left of x1.
    int lit(int y0, int y1, int x1 = card_width) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < x1; ++x) n += (at(x, y) & 0xFFFFFF) != 0;
        return n;
    }
};

TEST(Card, ThePictureAboveABandOfBackground) {
    const Card c({}, "", CardLink::shown);
    ASSERT_EQ(c.px.size(), static_cast<std::size_t>(1280 * 960));
    const std::vector<std::uint32_t> picture = compose_picture(c.h.screen, xrgb8888);
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), c.px.begin()));
    EXPECT_EQ(c.lit(800, 960), 0);
}

TEST(Card, TheShapeInLargeTextEachFontPixelFourByFour) {
    // Ａ at band pixel (4, 0), scale 2: card pixel (8, 800), each font pixel a 4x4 block in the text's
    // code 15, white in the dark palette.
    const Card c({"Ａ", "", ""}, "", CardLink::shown);
    const PixelSet on = hex_glyph_pixels(A_hex, 0, 0);
    ASSERT_FALSE(on.empty());
    for (int gy = 0; gy < 16; ++gy)
        for (int gx = 0; gx < 16; ++gx)
            for (int k = 0; k < 16; ++k) {
                const std::uint32_t want = on.count({gx, gy}) ? 0xFFFFFF : 0;
                EXPECT_EQ(c.at(8 + 4 * gx + k % 4, 800 + 4 * gy + k / 4) & 0xFFFFFF, want) << gx << "," << gy;
            }
    // Nothing else in the band is lit.
    EXPECT_EQ(c.lit(800, 960), static_cast<int>(on.size()) * 16);
}

TEST(Card, TheReadoutsLinesAndTheDateEachFontPixelTwoByTwo) {
    // The names at band row 32 (card 864), the numbers at 48 (896), the date at 64 (928), 32 pixels each.
    const Card c({"", "Ａ", "Ａ"}, "2026-12-25 13:30", CardLink::shown);
    const PixelSet on = hex_glyph_pixels(A_hex, 0, 0);
    EXPECT_EQ(c.lit(864, 896), static_cast<int>(on.size()) * 4);
    EXPECT_EQ(c.lit(896, 928), static_cast<int>(on.size()) * 4);
    for (const auto& [gx, gy] : on) EXPECT_EQ(c.at(8 + 2 * gx, 864 + 2 * gy) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_GT(c.lit(928, 960), 0);
    // Anything not in the date's form is left out.
    for (const char* bad : {"2026-12-25 13:3x", "2026-12-25T13:30", "2026-12-25 13:30:00", "<script>"})
        EXPECT_EQ(Card({}, bad, CardLink::shown).lit(928, 960), 0) << bad;
}

TEST(Card, WithACodeTheTextLeavesItsSquareAndWithoutOneSaysWhy) {
    // A long line stops short of the code's square at the right; without a code it runs on, and the
    // last line says why there is none.
    const std::string wide(80, 'M');
    EXPECT_EQ(Card({"", wide, ""}, "", CardLink::shown).lit(864, 896) -
                  Card({"", wide, ""}, "", CardLink::shown).lit(864, 896, card_width - card_code_side),
              0);
    EXPECT_GT(Card({"", wide, ""}, "", CardLink::local).lit(864, 896, card_width) -
                  Card({"", wide, ""}, "", CardLink::local).lit(864, 896, card_width - card_code_side),
              0);
    for (const CardLink why : {CardLink::local, CardLink::beyond, CardLink::too_long})
        EXPECT_GT(Card({}, "", why).lit(928, 960), 0);
    EXPECT_EQ(Card({}, "", CardLink::shown).lit(928, 960), 0);
}

}  // namespace
