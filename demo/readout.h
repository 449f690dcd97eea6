// The lengths-and-areas aid (S): what it says of the figure in words and numbers, and its two rows.
#pragma once

#include <string>

#include "measures.h"

struct Figure;
struct Screen;

// Tenths as text with one decimal: 585 -> "58.5".
std::string tenths_text(long long tenths);
// Eighths as an exact decimal: 9800 -> "1225", 4900 -> "612.5", 2 -> "0.25".
std::string eighths_text(long long eighths);
const char* shape_name(Shape s);
const char* kind_name(Kind k);

// The aid's two lines. names: the shape of EFGH and the kind of ABCD, then "EFGH=1/2 ABCD" where the
// half checks, "平行四辺形 凸 EFGH=1/2 ABCD": at most 37 columns, always whole. numbers: the lengths
// and areas, "AC=50.0 BD=58.5 EF=25.0 FG=29.3 ABCD=1225 EFGH=612.5": at most 78 columns for every
// figure a link can hold (coordinates within link_reach); beyond, cut at the row's end, so that the
// areas give way first and the names never. A crossed ABCD is two triangles, not one region: names
// ends "EFGH=差の1/2" (half of their difference), and numbers gives each triangle's area by the side
// it stands on, rounded half up to a tenth, then their difference (ABCD's signed area) and EFGH:
// "AC=4.0 BD=4.5 EF=2.0 FG=2.2 △BC=5.3 △DA=1.3 差=4 EFGH=2"; within 80 columns for every figure
// a link can hold, the lengths giving way first.
struct ReadoutLines {
    std::string names, numbers;
};
ReadoutLines readout_lines(const Measures& m);
ReadoutLines readout_lines(const Figure& f);

// The aid's rows: the names left of the prompt, the numbers below it, each written over its whole
// room; off, both rows are cleared. Neither reaches the prompt or past the row's end.
void write_readout(Screen& s, const ReadoutLines& lines, bool on);
