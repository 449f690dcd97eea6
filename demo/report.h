// What the lesson tells the page, as the screen's reports (report.h), each a JSON text the page reads:
//   facts  {first: four [x, y], step, letters, stepped, steps, steppedRow, readoutRow, reach,
//          tasks: [{name, goal}]}, said
//          once before the first wait
//   aids   the letters of the aids that are on, "TMP2"
//   names  {shape, kind} the readout names now, both empty while it is off
//   path   {start: four [x, y], text, refused, refusal} how the figure shown was reached; refused at the
//          redraw that refused a link's path, each refusal numbered so that every one is told
//   replay true while a replay runs, false after it
//   task   {name, said, refusal} the task set ("" for none), what the figure meeting it says ("" while
//          it does not, or while the proof is on), and the links' tasks refused so far
// and the card the page may ask for (card.h): the page's words "date<TAB>local|open<TAB>modules" (the
// modules of its code a side, 0 for none), the program's {x, y, cell, quiet} where the code goes, or
// {} where it has no code (it says why in the band).
#pragma once

#include <array>
#include <string_view>

#include "plane.h"

struct Aids;
struct Figure;
struct Path;
struct Screen;
enum class Shape;
enum class Kind;

constexpr int link_reach = 100000;  // the largest coordinate a figure link holds

void report_facts(Screen& s, const Figure& first);
void report_aids(Screen& s, const Aids& aids);
void report_names(Screen& s, Shape shape, Kind kind, bool on);
void report_path(Screen& s, const Path& path, bool refused, int refusal);
void report_replay(Screen& s, bool running);
void report_task(Screen& s, std::string_view name, std::string_view said, int refusals);

// Whether every vertex is within what a link holds.
bool within_link_reach(const std::array<Point, 4>& v);

// Lets the page ask for the card of the figure shown, which names the task set.
enum class Task;
void offer_card(Screen& s, const Figure& shown, const Task& task);
