// The way a figure was reached: the vertices it started from and every move applied since, as a link
// carries them after &path=.
// Grammar: a path is a run of steps, each one letter of "abcdefghijklmnop": A up, left, down, right
// (a to d), then B (e to h), C (i to l) and D (m to p), in the order the instruction rows name the
// keys. A step repeated n times (2 <= n <= 2000) is written n then the letter, "12a"; a lone step is
// its letter alone. Nothing else: no leading zeros, no count of 0 or 1, no count without a letter.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "plane.h"

constexpr int path_limit = 2000;  // the steps a path keeps, the last ones

struct Path {
    std::array<Point, 4> start{};
    std::string steps;  // one letter a step
    std::string text;   // the steps written compactly (path_text), kept as they are recorded
};

// The path from start by the steps given, its text written once.
Path path_from(const std::array<Point, 4>& start, std::string steps);

// The step of moving vertex (0 for A to 3 for D) one step right (dx = 1), left, down (dy = 1) or up;
// 0 for anything else.
char path_step(int vertex, int dx, int dy);
// The vertex a step moves and its direction; false for a letter that is no step.
bool step_move(char step, int& vertex, int& dx, int& dy);

// The step a move key makes, or 0; and the key of a step, or 0.
char step_of_key(std::string_view key);
char32_t key_of_step(char step);

// Adds a step; past path_limit steps the oldest goes, and the start moves by it (step: the move step).
// The text follows in a few characters' work, never written again whole: a step like the last adds
// one to its count, and the oldest step going takes one from the first count.
void record_step(Path& p, char step, float step_size);

// The steps written compactly, and read back; reading fails on anything off the grammar or longer than
// path_limit steps, and gives nothing then.
std::string path_text(std::string_view steps);
bool read_path(std::string_view text, std::string& steps);
