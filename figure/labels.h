// The eight letter labels A to H beside their points.
#pragma once

#include <array>
#include <string_view>

// The vertices' letters A to D as the labels and the screen's texts write them.
inline constexpr std::array<std::string_view, 4> vertex_names = {"Ａ", "Ｂ", "Ｃ", "Ｄ"};

struct Figure;
struct Screen;

void draw_labels(const Figure& f, Screen& s);
void clear_labels(const Figure& f, Screen& s);
