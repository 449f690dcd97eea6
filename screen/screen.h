// The screen the demonstration draws on: a palette pixel plane, a text grid composed over it and
// a key queue, all plain memory. A window back end (backend.h) only shows it and feeds keys in.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drag.h"
#include "key_queue.h"
#include "line.h"
#include "plane.h"
#include "text_grid.h"

struct Backend;  // defined by the one back end that is linked in

using PaletteCode = std::uint8_t;

enum class LabelMode { draw = -1, erase = 1 };

// What the program tells back ends of itself, for a page that writes and reads figure links and
// shows the text rows: the vertices it starts from, the step of a move, the letters of its toggle
// keys in the order they are told, where its prompt starts (the row's columns before it are text of
// their own), and the text row of its readout's numbers.
struct ProgramFacts {
    std::array<Point, 4> first{};
    int step = 0;
    std::string toggle_letters;
    int prompt_row = -1, prompt_column = 0, readout_row = -1;
    std::string stepped_letter;  // the toggle key that goes by steps, shown with its step ("P2")
    int steps = 0;               // how many steps it has
    int stepped_row = -1;        // the first of the two rows its steps are written in
};

// A figure to show as a fresh open of a link shows it: the vertices where they stand, and exactly the
// toggle keys given on (their letters).
struct Placement {
    std::array<Point, 4> vertices{};
    std::string toggles;
    std::string path = {};  // a link's path, as it stands in the link; empty for none
};

// What the readout names at present: two names, or both empty when the readout is off.
struct ReadoutNames {
    std::string shape, kind;
    bool operator==(const ReadoutNames&) const = default;
};

// The way the figure shown was reached, as the program recorded it: the vertices it started from and
// its steps written compactly (path.h); refused once, where a link's path could not be read.
struct ShownPath {
    std::array<Point, 4> start{};
    std::string text;
    bool refused = false;
    bool operator==(const ShownPath& o) const {
        for (std::size_t i = 0; i < start.size(); ++i)
            if (start[i].x != o.start[i].x || start[i].y != o.start[i].y) return false;
        return text == o.text && refused == o.refused;
    }
};

// The card's texts (card.h), as the program says them: EFGH's shape and ABCD's kind, and the
// readout's two lines.
struct CardText {
    std::string big, names, numbers;
};

struct Screen {
    Plane plane;
    TextGrid text;
    KeyQueue keys;
    Backend* backend = nullptr;
    DragSource drag_source;  // the points pointers may drag (set_drag_source)
    const std::array<Rgb, 16>* colours = &palette;  // the colours the codes show in (set_colours)
    std::string toggles;  // the program's toggle keys that are on, for back ends to show (show_toggles)
    ProgramFacts facts;    // what the program told back ends of itself (show_facts)
    ReadoutNames names;    // what the readout names now (show_names)
    ShownPath path;        // how the figure was reached (show_path)
    CardText card;         // the card's texts (show_card)
    // One bit a plane pixel: the dots' pixels (toggle_dot), which labels leave as they are.
    std::vector<std::uint64_t> kept = std::vector<std::uint64_t>(Plane::width * Plane::height / 64);
    // The state of key and pointer input between calls of the operations below.
    struct Input {
        bool polled_empty = false;  // the last operation was a poll that found no key
        bool reading = false;       // inside read_chars: pointers drag nothing
        Drags drags;
        bool placing = false;       // a placement waits, and the key key_place with it
        Placement placement;
    } input;
    // Kept by the drawing operations between calls; neither the program nor a back end reads it.
    struct Scratch {
        Damage dirty = whole_damage();  // what changed since the last present (take_dirty in backend.h)
        LineMarks line_marks;
        std::vector<std::pair<std::uint32_t, std::uint8_t>> under_label;  // kept pixels a label passes over
    } scratch;
};

void clear(Screen& s);
void locate(Screen& s, int column, int row);
void print_text(Screen& s, std::string_view utf8);
void draw_polyline(Screen& s, std::span<const Point> points, PaletteCode code);
void draw_segments(Screen& s, std::span<const Point> ends, PaletteCode code);
void draw_label(Screen& s, float x, float y, std::string_view utf8, int scale_x, int scale_y, PaletteCode code,
                LabelMode mode);
// A dot: the plus of five pixels centred on p's pixel (p rounded half away from zero), toggled by
// exclusive-or with the code. Its pixels are kept from labels: a label's draw and erase leave them as
// they are. A second toggle at the same place restores the plane and frees its pixels. Clear frees all.
void toggle_dot(Screen& s, Point p, PaletteCode code);
std::string poll_key(Screen& s);
// A key within ms milliseconds, or empty when none came: the frame is shown meanwhile, and a drag's
// next step counts as a key.
std::string poll_key_for(Screen& s, int ms);
std::string read_chars(Screen& s, int count);
[[noreturn]] void end_program(Screen& s);
void check_events(Screen& s);

// The colours every palette code shows in from now on; the codes on the screen stay as they are.
void set_colours(Screen& s, const std::array<Rgb, 16>& colours);

// Tells back ends which of the program's toggle keys are on (their letters, e.g. "TS"), so that a
// page can show its buttons of them pressed; the state stays the program's.
void show_toggles(Screen& s, std::string_view letters);

// Tells back ends the program's facts (ProgramFacts); the program says them once, before its first wait.
void show_facts(Screen& s, ProgramFacts facts);

// Tells back ends what the readout names now, as values, so that a page can announce a new shape
// without reading the text rows.
void show_names(Screen& s, ReadoutNames names);

// Gives the card (card.h) its texts for the figure shown.
void show_card(Screen& s, CardText text);

// Tells back ends how the figure shown was reached, so that a page's link can carry the way there.
void show_path(Screen& s, ShownPath path);

// The placement that the key text of key_place stands for: true, once, when one waits.
bool take_placement(Screen& s, Placement& out);

// Lets a pointer drag the given points: a press grabs the nearest within reach, and while the
// program waits for a key the point is moved toward the pointer by its own key texts.
void set_drag_source(Screen& s, DragSource source);
