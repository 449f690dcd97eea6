// The eight letter labels A to H beside their points.
#pragma once

#include <array>
#include <string_view>

// The vertices' letters A to D as the labels and the screen's texts write them.
inline constexpr std::array<std::string_view, 4> vertex_names = {"Ａ", "Ｂ", "Ｃ", "Ｄ"};

// Where each label A to H stands: the two vertices whose midpoint it names (a vertex names itself
// twice), and its 16x16 box's top-left corner's offset from that point, in plane pixels.
struct LabelPlace {
    int from, to;
    float dx, dy;
};
inline constexpr int label_side = 16;
inline constexpr std::array<LabelPlace, 8> label_places = {{
    {0, 0, -16, -8},
    {1, 1, -16, -8},
    {2, 2, 0, -8},
    {3, 3, 0, -8},  // A, B, C, D
    {0, 1, -16, -8},
    {1, 2, -8, 2},
    {2, 3, 0, 0},
    {3, 0, -8, -16},  // E, F, G, H
}};

struct Figure;
struct Screen;

void draw_labels(const Figure& f, Screen& s);
void clear_labels(const Figure& f, Screen& s);
