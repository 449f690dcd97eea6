// The 80x25 text grid of 8x16 cells. It is kept apart from the pixel plane and composed over it,
// so drawing never damages text and text never damages drawing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plane.h"

struct TextCell {
    char32_t ch = 0;    // 0: empty
    bool tail = false;  // right half of a two-column character
    bool operator==(const TextCell&) const = default;
};

struct TextGrid {
    static constexpr int columns = 80;
    static constexpr int rows = 25;
    static constexpr int cell_width = 8;
    static constexpr int cell_height = 16;
    static constexpr std::uint8_t code = 15;  // text colour
    std::vector<TextCell> cells = std::vector<TextCell>(columns * rows);
    // The rendered layer: per pixel the text colour where a glyph pixel is set, else 0 (see-through).
    std::vector<std::uint8_t> layer = std::vector<std::uint8_t>(Plane::width * Plane::height);
    int column = 0;
    int row = 0;
};

void clear_text(TextGrid& t);

// Whether the layer is see-through in columns x0 to x1 - 1 of pixel row y: no cell there holds a
// character, so there is no glyph pixel to read.
inline bool see_through(const TextGrid& t, int x0, int x1, int y) {
    const TextCell* c = &t.cells[(y / TextGrid::cell_height) * TextGrid::columns];
    for (int k = x0 / TextGrid::cell_width; k <= (x1 - 1) / TextGrid::cell_width; ++k)
        if (!(c[k] == TextCell{})) return false;
    return true;
}

// Writes text from the cursor on, wrapping at column 80; a two-column character that does not fit
// in the row moves whole to the next one. The wrap is deferred: after column 79 is written the cursor
// stands at column 80, and the next character starts the next row. Past the last row the grid
// scrolls up by one row.
// Returns the pixel area that changed.
Rect write_text(TextGrid& t, std::string_view utf8);

// The row as text: empty cells are spaces, trailing spaces are dropped.
std::string row_text(const TextGrid& t, int row);
// The same of its columns from to to - 1; a character that starts before from is left out.
std::string row_text(const TextGrid& t, int row, int from, int to);
