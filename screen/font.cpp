#include "font.h"

#include <algorithm>
#include <span>

std::span<const Glyph> font_glyphs();  // generated from the hex font at build time

namespace {

constexpr Glyph make_box(std::uint8_t width) {
    Glyph g{0xFFFD, width, {}};
    const std::uint16_t edge = width == 8 ? 0xFE00 : 0xFFFE;
    const std::uint16_t sides = width == 8 ? 0x8200 : 0x8002;
    for (int y = 1; y < 15; ++y) g.rows[y] = y == 1 || y == 14 ? edge : sides;
    return g;
}

constexpr Glyph narrow_box = make_box(8);
constexpr Glyph wide_box = make_box(16);

}  // namespace

const Glyph& glyph_for(char32_t code) {
    const auto glyphs = font_glyphs();
    const auto it = std::lower_bound(glyphs.begin(), glyphs.end(), code,
                                     [](const Glyph& g, char32_t c) { return g.code < c; });
    if (it != glyphs.end() && it->code == code) return *it;
    return columns_of(code) == 1 ? narrow_box : wide_box;
}

int columns_of(char32_t code) {
    if (code < 0x80) return 1;
    if (code >= 0xFF61 && code <= 0xFF9F) return 1;  // half-width katakana
    if (code == 0xA5 || code == 0x203E) return 1;     // yen sign and overline sit on 0x5C and 0x7E
    return 2;
}

int columns_of(std::string_view utf8) {
    int columns = 0;
    for (std::size_t i = 0; i < utf8.size();) columns += columns_of(next_char(utf8, i));
    return columns;
}

char32_t next_char(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    int extra = 0;
    char32_t c = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, c = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    std::size_t k = i + 1;
    for (int n = 0; n < extra; ++n, ++k) {
        if (k >= text.size() || (byte(k) & 0xC0) != 0x80) {
            i = k;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(k) & 0x3F);
    }
    i = k;
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
    return c;
}

std::string utf8_of(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

int glyph_offset(const Glyph& g, int cell_width) { return (cell_width - g.width) / 2; }
