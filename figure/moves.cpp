#include "moves.h"

#include "figure.h"
#include "key_codes.h"

namespace {

struct MoveRow {
    char32_t key;  // every one is a one-byte key text
    float Figure::*field;
    int sign;
};

// Each vertex's four keys in the order right (x + step), left, up (y - step), down; the instruction
// rows name them up, left, down, right.
constexpr MoveRow move_table[] = {
    {key_page_down, &Figure::AX, +1}, {key_delete, &Figure::AX, -1}, {key_home, &Figure::AY, -1},
    {key_end, &Figure::AY, +1},       {key_right, &Figure::BX, +1},  {key_left, &Figure::BX, -1},
    {key_up, &Figure::BY, -1},        {key_down, &Figure::BY, +1},   {'3', &Figure::CX, +1},
    {'1', &Figure::CX, -1},           {'5', &Figure::CY, -1},        {'2', &Figure::CY, +1},
    {'9', &Figure::DX, +1},           {'7', &Figure::DX, -1},        {'/', &Figure::DY, -1},
    {'8', &Figure::DY, +1},
};

}  // namespace

int apply_move_key(Figure& f, std::string_view key) {
    if (key.size() != 1) return -1;
    for (const MoveRow& row : move_table) {
        if (static_cast<unsigned char>(key[0]) == row.key) {
            f.*row.field += row.sign * f.II;
            return static_cast<int>(&row - move_table) / 4;  // four rows a vertex, A to D
        }
    }
    return -1;
}

char32_t move_key(int vertex, int dx, int dy) {
    static constexpr float Figure::*fields[][2] = {
        {&Figure::AX, &Figure::AY}, {&Figure::BX, &Figure::BY}, {&Figure::CX, &Figure::CY}, {&Figure::DX, &Figure::DY}};
    if (vertex < 0 || vertex > 3 || (dx != 0) == (dy != 0)) return 0;
    const auto field = fields[vertex][dx ? 0 : 1];
    const int sign = dx ? dx : dy;
    for (const MoveRow& row : move_table)
        if (row.field == field && row.sign == sign) return row.key;
    return 0;
}
