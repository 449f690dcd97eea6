// A figure link as the program reads it: the placement's points and its words by name, which the
// program names and tells the page (link_word_names), and the range of coordinates a link holds.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "plane.h"

struct Placement;

constexpr int link_reach = 100000;  // the largest coordinate a figure link holds

// The words a link's placement carries beside its points: the aids' letters, the path's steps and the
// task's name, each empty where the link gives none.
struct LinkWords {
    std::string aids, path, task;
};

// The words' names, as the page writes them, in LinkWords' order.
inline constexpr std::array<std::string_view, 3> link_word_names = {"aids", "path", "task"};

// The words of a placement ("name=value") by their names; a word of another name is passed over, and
// a name given twice keeps its last.
LinkWords words_of(const Placement& p);

// The placement of points with the words given.
Placement placement_of(std::span<const Point> points, const LinkWords& words);

// Whether every point is within what a link holds.
bool within_link_reach(std::span<const Point> points);
