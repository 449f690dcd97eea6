#include "font.h"

#include <algorithm>
#include <bit>
#include <cstring>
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

// For each eight glyph bits, leftmost first, the bytes of eight pixels in memory order: 0xFF where set.
constexpr std::array<std::uint64_t, 256> byte_masks = [] {
    std::array<std::uint64_t, 256> out{};
    for (int b = 0; b < 256; ++b)
        for (int k = 0; k < 8; ++k)
            if (b & (0x80 >> k)) out[b] |= std::uint64_t{0xFF} << (8 * k);
    return out;
}();

}  // namespace

const Glyph& glyph_for(char32_t code) {
    const auto glyphs = font_glyphs();
    const auto it =
        std::lower_bound(glyphs.begin(), glyphs.end(), code, [](const Glyph& g, char32_t c) { return g.code < c; });
    if (it != glyphs.end() && it->code == code) return *it;
    return columns_of(code) == 1 ? narrow_box : wide_box;
}

int columns_of(char32_t code) {
    if (code < 0x80) return 1;
    if (code >= 0xFF61 && code <= 0xFF9F) return 1;  // half-width katakana
    if (code == 0xA5 || code == 0x203E) return 1;    // yen sign and overline sit on 0x5C and 0x7E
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

void put_glyph(std::uint8_t* pixels, const Glyph& g, int left, int top, int scale_x, int scale_y, std::uint8_t value,
               Rect clip) {
    const Rect box = intersect(intersect(clip, full_rect()), {clip.x0, top, clip.x1, top + 16 * scale_y});
    if (is_empty(box) || scale_x < 1 || scale_y < 1) return;
    // A glyph of single pixels wholly inside the clip, the usual case, is written eight pixels a word.
    const int words = (g.width + 7) / 8;
    const bool by_words =
        scale_x == 1 && left >= box.x0 && left + g.width <= box.x1 && left + 8 * words <= Plane::width;
    if (by_words) {
        const std::uint16_t in_glyph = static_cast<std::uint16_t>(0xFFFF0000u >> g.width);
        const std::uint64_t fill = value * 0x0101010101010101ull;
        for (int py = box.y0; py < box.y1; ++py) {
            const std::uint16_t bits = g.rows[(py - top) / scale_y] & in_glyph;
            if (!bits) continue;
            std::uint8_t* at = pixels + py * Plane::width + left;
            for (int k = 0; k < words; ++k, at += 8) {
                const std::uint64_t set = byte_masks[(bits >> (8 - 8 * k)) & 0xFF];
                std::uint64_t now;
                std::memcpy(&now, at, 8);
                now = (now & ~set) | (fill & set);
                std::memcpy(at, &now, 8);
            }
        }
        return;
    }
    for (int py = box.y0; py < box.y1; ++py) {
        std::uint16_t bits = g.rows[(py - top) / scale_y];
        std::uint8_t* row = pixels + py * Plane::width;
        while (bits) {  // set pixels only, leftmost first
            const int gx = std::countl_zero(bits);
            bits = static_cast<std::uint16_t>(bits & ~(0x8000u >> gx));
            if (gx >= g.width) break;
            const int x0 = std::max(box.x0, left + gx * scale_x);
            const int x1 = std::min(box.x1, left + (gx + 1) * scale_x);
            if (x1 - x0 == 1) {
                row[x0] = value;  // the usual single pixel, without a call to fill a run
            } else if (x1 > x0) {
                std::fill(row + x0, row + x1, value);
            }
        }
    }
}
