// What the lesson tells the page, as the screen's reports (channel.h), each a JSON text the page reads:
//   facts  {first: four [x, y], vertexNames, labels, grid, step, letters, stepped, steps, steppedRow,
//          readoutRow, reach, words, quoted, keys, tasks: [{name, goal}], shapes, kinds}, said once
//          before the first wait (labels: where A to H stand, [{at: [from, to], dx, dy, side}], the
//          midpoint of two vertices and a box's offset from it; grid: the text grid's [columns, rows];
//          vertexNames: the vertices' letters as the screen writes them; words: {aids, path, task},
//          a link's words by what they carry, each with its name (link.h); quoted: the characters of an
//          outside name a notice quotes; keys: {replay} the keys a page's buttons give; shapes: EFGH's
//          shapes' names in the order a gallery groups them; kinds: ABCD's kinds')
//   aids   the letters of the aids that are on, "TMP2"
//   names  {shape, kind} the readout names now, both empty while it is off
//   path   {start: four [x, y], text, refused, refusal} how the figure shown was reached; refused at the
//          redraw that refused a link's path, each refusal numbered so that every one is told
//   replay true while a replay runs, false after it
//   task   {name, said, refusal} the task set ("" for none), what the figure meeting it says ("" while
//          it does not, or while the proof is on), and the links' tasks refused so far
#pragma once

#include <string>
#include <string_view>

struct Aids;
struct Figure;
struct Path;
struct Screen;
enum class Shape;
enum class Kind;

// No key of a keyboard's: 「再生」, which replays the way the figure was reached; a page's button gives
// it, told in the facts (keys).
inline constexpr char32_t key_replay = 0xE001;

// A name from outside (a command line, an address) is quoted to a person to this many characters.
constexpr int quoted_characters = 40;

void report_facts(Screen& s, const Figure& first);
void report_aids(Screen& s, const Aids& aids);
void report_names(Screen& s, Shape shape, Kind kind, bool on);
void report_path(Screen& s, const Path& path, bool refused, int refusal);
void report_replay(Screen& s, bool running);
void report_task(Screen& s, std::string_view name, std::string_view said, int task_refusals);

// What a figure opened from a link is, for a page that puts many side by side (open_link in demo.h):
//   {vertices: four [x, y] where it stands, aids: the letters on, shape: its index in facts.shapes,
//    kind: in facts.kinds, equal: AC = BD, perpendicular: AC ⊥ BD, table: whether it counts in the
//    diagonals' table (EFGH not flat, no two vertices on one point), task: the name set ("" for none),
//    met, refused: {path, task} what of the link the program refused}
enum class Task;
std::string link_facts(const Figure& f, const Aids& aids, Task task, bool path_refused, bool task_refused);
