// The palette codes the figure and its aids are drawn in, on the palette's black background.
#pragma once

#include "screen.h"

constexpr PaletteCode outline_abcd = 15;
constexpr PaletteCode outline_efgh = 11;
constexpr PaletteCode label_abcd = 13;
constexpr PaletteCode label_efgh = 11;
constexpr PaletteCode diagonals_code = 14;
// The aids' own codes, which no line uses. Over the lines they show as codes of their own too
// (emphasis over ABCD, EFGH and AC 10 ^ 15 = 5, 10 ^ 11 = 1, 10 ^ 14 = 4, a dot over ABCD 9 ^ 15 = 6),
// none of them a line's, on the dark and the bright palette alike; the marks lie whole over the lines,
// in their own code. The emphasis differs in form as well: a doubled line.
constexpr PaletteCode marks_code = 12;
constexpr PaletteCode dots_code = 9;
constexpr PaletteCode emphasis_code = 10;
