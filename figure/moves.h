// The move table: which key moves which vertex one step which way.
#pragma once

#include <string_view>

struct Figure;

// Moves a vertex by its key; the vertex moved (0 for A to 3 for D), or -1 for any other key.
int apply_move_key(Figure& f, std::string_view key);

// The key text of the move table's row that moves vertex (0 for A to 3 for D) one step right
// (dx = 1), left (-1), down (dy = 1) or up (-1).
char32_t move_key(int vertex, int dx, int dy);
