// The figure measured exactly: lengths, areas, the shape of EFGH and the kind of ABCD. The unit is
// the move step (10 pixels), so every vertex has whole coordinates and every test below is integer
// arithmetic.
#pragma once

struct Figure;

// The shape of EFGH, decided from the diagonals AC and BD of ABCD in this order.
enum class Shape { collapsed, square, rhombus, rectangle, parallelogram };
// The kind of ABCD, from the signs of the cross products at its four corners.
enum class Kind { convex, concave, crossed, collinear, coincident };

struct Measures {
    int ac, bd, ef, fg;      // lengths in tenths of a unit, rounded half up
    long long abcd8, efgh8;  // areas in eighths of a unit squared
    Shape efgh;
    Kind abcd;
    bool bisect;                // the diagonals' midpoints are one point: A + C = B + D
    bool equal, perpendicular;  // AC = BD, AC ⊥ BD (a diagonal of length 0 is perpendicular to any)
    // A crossed ABCD is two triangles meeting where its crossing sides cross: each stands on one of
    // the sides that do not cross (0 for AB, 1 BC, 2 CD, 3 DA), its area in tenths of a unit squared,
    // rounded half up. abcd8 is their difference. Both 0 for any other kind.
    int triangle_side[2] = {0, 0};
    long long triangle10[2] = {0, 0};
};

Measures measure(const Figure& f);

// Whether half is exactly half of whole, both in eighths.
bool is_half(long long whole8, long long half8);
