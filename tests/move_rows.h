// The move table as the instruction rows give it, worked out by hand and written once for the tests
// that hold the program to it: each key, the coordinate it moves (AX, AY, BX, ... as 0 to 7) and by how much.
#pragma once

#include <string>

#include "key_codes.h"
#include "support.h"

struct MoveRow {
    std::string key;
    int coordinate;  // 2 * vertex + (0 for x, 1 for y)
    float delta;
};

inline const MoveRow move_rows[] = {
    {key(key_page_down), 0, +10},
    {key(key_delete), 0, -10},
    {key(key_home), 1, -10},
    {key(key_end), 1, +10},
    {key(key_right), 2, +10},
    {key(key_left), 2, -10},
    {key(key_up), 3, -10},
    {key(key_down), 3, +10},
    {"3", 4, +10},
    {"1", 4, -10},
    {"5", 5, -10},
    {"2", 5, +10},
    {"9", 6, +10},
    {"7", 6, -10},
    {"/", 7, -10},
    {"8", 7, +10},
};
