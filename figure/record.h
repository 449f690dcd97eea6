// The record: dots left where the vertex moved last stood (R), all cleared at once (X).
#pragma once

#include <string_view>
#include <vector>

#include "plane.h"

struct Figure;
struct Screen;

struct Record {
    std::vector<Point> dots;  // their pixels, each once
    int last_moved = 3;       // before any move, D
};
// R leaves a dot at the vertex moved last, where none is yet; X clears them all. False for other keys.
bool apply_record_key(Record& r, const Figure& f, Screen& s, std::string_view key);
