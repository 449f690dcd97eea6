/*
 * Turns UTF-8 text into cells of a character grid and, in the same pass, into pixels of a layer as
 * large as the plane. write_text decodes a character, wraps or scrolls, skips it if already shown,
 * clears two-column characters it would split, then stores and renders it. Cells and layer must
 * change together: see_through judges the layer by the cells alone, so an empty cell has to mean
 * zero pixels.
 */
#include "text_grid.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "font.h"

namespace {

TextCell& cell(TextGrid& t, int col, int row) { return t.cells[row * TextGrid::columns + col]; }

// An empty or tail cell clears just its own 8 pixels, while the lead of a two-column character
// clears and draws 16. Rendering a tail after its lead would therefore blank the right half.
void render_cell(TextGrid& t, int col, int row) {
    const TextCell& c = cell(t, col, row);
    const int x0 = col * TextGrid::cell_width;
    const int y0 = row * TextGrid::cell_height;
    const int w = c.ch && !c.tail ? columns_of(c.ch) * TextGrid::cell_width : TextGrid::cell_width;
    const int width = std::min(w, Plane::width - x0);
    for (int y = 0; y < TextGrid::cell_height; ++y) {
        std::uint8_t* row = &t.layer[(y0 + y) * Plane::width + x0];
        // A cell is 8 or 16 pixels: cleared a word or two at a time, without a call to clear memory.
        constexpr std::uint64_t zero = 0;
        if (width == 8) {
            std::memcpy(row, &zero, 8);
        } else if (width == 16) {
            std::memcpy(row, &zero, 8);
            std::memcpy(row + 8, &zero, 8);
        } else {
            std::fill_n(row, width, std::uint8_t{0});
        }
    }
    if (!c.ch || c.tail) return;
    const Glyph& g = glyph_for(c.ch);
    put_glyph(t.layer.data(), g, x0 + glyph_offset(g, w), y0, 1, 1, TextGrid::code,
              {x0, y0, x0 + width, y0 + TextGrid::cell_height});
}

// Empties a cell and the other half of the two-column character it belonged to.
void erase_at(TextGrid& t, int col, int row, Rect& changed) {
    TextCell& c = cell(t, col, row);
    int lead = col;
    // The lead stands one column left of its tail: erasing at tail column 5 gives lead 4 and span
    // 2, so columns 4 and 5 are emptied and x 32 to 48 is reported.
    if (c.tail) lead = col - 1;
    const int span = cell(t, lead, row).ch && columns_of(cell(t, lead, row).ch) == 2 ? 2 : 1;
    for (int k = lead; k < lead + span && k < TextGrid::columns; ++k) {
        cell(t, k, row) = {};
        render_cell(t, k, row);
    }
    changed = unite(changed, {lead * 8, row * 16, (lead + span) * 8, (row + 1) * 16});
}

// Moves 80 cells and 640 * 16 = 10240 layer bytes per row, so both stay in step. The cursor is
// left to the caller.
void scroll_up(TextGrid& t) {
    std::move(t.cells.begin() + TextGrid::columns, t.cells.end(), t.cells.begin());
    std::fill(t.cells.end() - TextGrid::columns, t.cells.end(), TextCell{});
    const int line = Plane::width * TextGrid::cell_height;
    std::move(t.layer.begin() + line, t.layer.end(), t.layer.begin());
    std::fill(t.layer.end() - line, t.layer.end(), std::uint8_t{0});
}

}  // namespace

void clear_text(TextGrid& t) {
    std::fill(t.cells.begin(), t.cells.end(), TextCell{});
    std::fill(t.layer.begin(), t.layer.end(), std::uint8_t{0});
    t.column = 0;
    t.row = 0;
}

Rect write_text(TextGrid& t, std::string_view utf8) {
    Rect changed{};
    // Column 80 is the deferred wrap after a full row: the next character goes to the next row.
    t.column = std::clamp(t.column, 0, TextGrid::columns);
    t.row = std::clamp(t.row, 0, TextGrid::rows - 1);
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t ch = next_char(utf8, i);
        const int w = columns_of(ch);
        // At column 79 a two-column character gives 81 and wraps, leaving cell 79 as it was; a
        // one-column character gives 80 and still fits.
        if (t.column + w > TextGrid::columns) {
            t.column = 0;
            ++t.row;
        }
        if (t.row >= TextGrid::rows) {
            scroll_up(t);
            t.row = TextGrid::rows - 1;
            changed = full_rect();
        }
        // A cell that already shows this character stays as it is: rewriting a line changes few cells.
        const TextCell& here = cell(t, t.column, t.row);
        // The wrap above keeps column + w within 80, so the cell to the right exists when w is 2.
        if (here.ch == ch && !here.tail && (w == 1 || cell(t, t.column + 1, t.row).tail)) {
            t.column += w;
            continue;
        }
        // Cells of one column each are simply overwritten; parts of two-column characters go first.
        bool plain = true;
        for (int k = 0; k < w; ++k) {
            const TextCell& c = cell(t, t.column + k, t.row);
            plain = plain && !c.tail && (!c.ch || columns_of(c.ch) == 1);
        }
        if (plain) {
            changed = unite(changed, {t.column * 8, t.row * 16, (t.column + w) * 8, (t.row + 1) * 16});
        } else {
            // A two-column character written at column 5 over pairs at 4-5 and 6-7 erases both,
            // and the changed area grows to columns 4 to 7.
            for (int k = 0; k < w; ++k) erase_at(t, t.column + k, t.row, changed);
        }
        cell(t, t.column, t.row) = {ch, false};
        if (w == 2) cell(t, t.column + 1, t.row) = {0, true};
        render_cell(t, t.column, t.row);
        t.column += w;
    }
    return changed;
}

std::string row_text(const TextGrid& t, int row) { return row_text(t, row, 0, TextGrid::columns); }

std::string row_text(const TextGrid& t, int row, int from, int to) {
    std::string out;
    for (int col = std::max(from, 0); col < std::min(to, TextGrid::columns); ++col) {
        const TextCell& c = t.cells[row * TextGrid::columns + col];
        if (c.tail) continue;
        out += c.ch ? utf8_of(c.ch) : std::string(1, ' ');
    }
    // When the row holds nothing but spaces, npos + 1 wraps to 0 and the whole string is erased.
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
}
