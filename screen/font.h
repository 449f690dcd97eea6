// Bitmap glyphs, 16 rows high, 8 or 16 pixels wide, compiled into the program.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "plane.h"

struct Glyph {
    char32_t code;
    std::uint8_t width;                  // 8 or 16 pixels
    std::array<std::uint16_t, 16> rows;  // bit 15 is the leftmost pixel
};

// The glyph of a character, or a hollow box of the character's cell width when the font lacks it.
const Glyph& glyph_for(char32_t code);

// Columns a character takes in the text grid: one for ASCII and half-width katakana, as Shift_JIS
// stores them in one byte, two for every other character.
int columns_of(char32_t code);
// The columns a UTF-8 text takes on the text grid.
int columns_of(std::string_view utf8);

// Decodes the UTF-8 character at text[i] and advances i; a malformed sequence gives U+FFFD.
char32_t next_char(std::string_view text, std::size_t& i);
std::string utf8_of(char32_t code);

// Pixel rule for a glyph in a cell: a glyph narrower than its cell is centred in it (an 8-pixel
// glyph in a two-column cell starts at pixel 4), a wider one is centred and cut to the cell.
int glyph_offset(const Glyph& g, int cell_width);

// Pixel rule for drawing a glyph on a plane-sized array of codes: glyph pixel (gx, gy) covers the
// scale_x by scale_y block whose top-left is (left + gx * scale_x, top + gy * scale_y). Only the
// glyph's set pixels are written, as value, and only where they lie inside clip; nothing else changes.
void put_glyph(std::uint8_t* pixels, const Glyph& g, int left, int top, int scale_x, int scale_y, std::uint8_t value,
               Rect clip);
