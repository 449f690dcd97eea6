// What the lengths-and-areas aid says of the figure, computed exactly. The unit is the move step (10
// pixels), so every vertex has whole coordinates and every test below is integer arithmetic.
#pragma once

#include <string>

struct Figure;

// The shape of EFGH, decided from the diagonals AC and BD of ABCD in this order.
enum class Shape { collapsed, square, rhombus, rectangle, parallelogram };
// The kind of ABCD, from the signs of the cross products at its four corners.
enum class Kind { convex, concave, crossed, collinear, coincident };

struct Measures {
    int ac, bd, ef, fg;           // lengths in tenths of a unit, rounded half up
    long long abcd8, efgh8;       // areas in eighths of a unit squared
    Shape efgh;
    Kind abcd;
};

Measures measure(const Figure& f);

// Tenths as text with one decimal: 585 -> "58.5".
std::string tenths_text(int tenths);
// Eighths as an exact decimal: 9800 -> "1225", 4900 -> "612.5", 2 -> "0.25".
std::string eighths_text(long long eighths);
// Whether half is exactly half of whole, both in eighths.
bool is_half(long long whole8, long long half8);
const char* shape_name(Shape s);
const char* kind_name(Kind k);

// The aid's two lines. names: the shape of EFGH and the kind of ABCD, then "EFGH=1/2 ABCD" where the
// half checks, "平行四辺形 凸 EFGH=1/2 ABCD": at most 37 columns, always whole. numbers: the lengths
// and areas, "AC=50.0 BD=58.5 EF=25.0 FG=29.3 ABCD=1225 EFGH=612.5": at most 78 columns for every
// figure a link can hold (coordinates within 100000); beyond, cut at column 80, so that the areas
// give way first and the names never.
struct ReadoutLines {
    std::string names, numbers;
};
ReadoutLines readout_lines(const Measures& m);
ReadoutLines readout_lines(const Figure& f);
