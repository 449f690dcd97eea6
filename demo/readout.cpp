/*
 * Turns a figure's exact measures into two lines of text and writes them on the text grid.
 * Measures kept as whole tenths and eighths become decimals by integer arithmetic, so no
 * floating-point rounding enters the text. readout_lines builds both lines, dropping or cutting
 * what would run past the row, and write_readout then puts them on their rows. The shape and kind
 * names also serve the reports and the card.
 */
#include "readout.h"

#include "font.h"
#include "rows.h"
#include "text_grid.h"

// Meant for values of zero or more: / and % both carry the sign of a negative one.
std::string tenths_text(long long tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }

std::string eighths_text(long long eighths) {
    std::string out = std::to_string(eighths / 8);
    // A whole number gets no point at all. For 4900 the whole part is 612 and the rest 4: 4 * 125
    // + 1000 gives "1500", substr leaves "500", and dropping the zeros leaves "5", so "612.5". The
    // rest is not zero here, so at least one digit stays.
    if (const long long rest = eighths % 8) {
        std::string digits = std::to_string(rest * 125 + 1000).substr(1);  // 125ths of 1000: three digits
        digits.erase(digits.find_last_not_of('0') + 1);
        out += "." + digits;
    }
    return out;
}

const char* shape_name(Shape s) {
    switch (s) {
        case Shape::collapsed: return "線分か点";
        case Shape::square: return "正方形";
        case Shape::rhombus: return "ひし形";
        case Shape::rectangle: return "長方形";
        case Shape::parallelogram: return "平行四辺形";
    }
    return "";
}

const char* kind_name(Kind k) {
    switch (k) {
        case Kind::convex: return "凸";
        case Kind::concave: return "へこんだ";
        case Kind::crossed: return "辺が交わる";
        case Kind::collinear: return "三点が一直線";
        case Kind::coincident: return "頂点が重なる";
    }
    return "";
}

ReadoutLines readout_lines(const Figure& f) { return readout_lines(measure(f)); }

namespace {

int columns_of_text(std::string_view text) {
    int columns = 0;
    for (std::size_t i = 0; i < text.size();) columns += columns_of(next_char(text, i));
    return columns;
}

// Cut at the row's end: full-width characters take two columns.
std::string cut_to_row(std::string_view line) {
    std::string out;
    int columns = 0;
    for (std::size_t i = 0; i < line.size();) {
        // next_char moves i past the whole character, so at keeps its first byte and append copies
        // the bytes together; a cut never splits a character.
        const std::size_t at = i;
        const int w = columns_of(next_char(line, i));
        // Checked before appending: a full-width character with one column left is dropped, and
        // the line ends a column short.
        if (columns + w > TextGrid::columns) break;
        columns += w;
        out.append(line, at, i - at);
    }
    return out;
}

}  // namespace

ReadoutLines readout_lines(const Measures& m) {
    ReadoutLines out;
    const bool half = is_half(m.abcd8, m.efgh8);
    // The order matters: the crossed case keeps the first few of these and drops from the end.
    const std::string lengths[] = {"AC=" + tenths_text(m.ac), "BD=" + tenths_text(m.bd), "EF=" + tenths_text(m.ef),
                                   "FG=" + tenths_text(m.fg)};
    if (m.abcd != Kind::crossed) {
        out.names = std::string(shape_name(m.efgh)) + " " + kind_name(m.abcd) + (half ? " EFGH=1/2 ABCD" : "");
        out.numbers = cut_to_row(lengths[0] + " " + lengths[1] + " " + lengths[2] + " " + lengths[3] +
                                 " ABCD=" + eighths_text(m.abcd8) + " EFGH=" + eighths_text(m.efgh8));
        return out;
    }
    // Crossed: the region is two triangles, each named by its side; ABCD's signed area is their
    // difference, and EFGH is half of it. The lengths give way to the areas, the last first.
    static constexpr const char* sides[] = {"AB", "BC", "CD", "DA"};
    out.names = std::string(shape_name(m.efgh)) + " " + kind_name(m.abcd) + (half ? " EFGH=差の1/2" : "");
    // triangle_side picks from the four sides, so each entry must be 0 to 3.
    const std::string areas = std::string("△") + sides[m.triangle_side[0]] + "=" + tenths_text(m.triangle10[0]) + " △" +
                              sides[m.triangle_side[1]] + "=" + tenths_text(m.triangle10[1]) +
                              " 差=" + eighths_text(m.abcd8) + " EFGH=" + eighths_text(m.efgh8);
    // Tries all four lengths, then three, down to none, measuring the full line each time. With
    // none left the areas alone may still be too wide, so cut_to_row has the last word.
    int kept = 4;
    const auto with = [&](int n) {
        std::string line;
        for (int k = 0; k < n; ++k) line += lengths[k] + " ";
        return line + areas;
    };
    while (kept > 0 && columns_of_text(with(kept)) > TextGrid::columns) --kept;
    out.numbers = cut_to_row(with(kept));
    return out;
}

// Off, the empty text is padded to the whole room by write_row, which blanks what stood there.
void write_readout(Screen& s, const ReadoutLines& lines, bool on) {
    write_row(s, names_row, on ? lines.names : "", names_room);
    write_row(s, numbers_row, on ? lines.numbers : "", TextGrid::columns);
}
