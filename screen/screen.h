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

#include "channel.h"
#include "damage.h"
#include "drag.h"
#include "key_queue.h"
#include "line.h"
#include "plane.h"
#include "text_grid.h"

struct Backend;  // defined by the one back end that is linked in

using PaletteCode = std::uint8_t;

enum class LabelMode { draw, erase };  // draw sets a glyph's pixels to the code, erase to the background

// Points to show as a fresh open of a link shows them: where they stand, and what else the link says,
// as words "name=value", which the program named and alone reads.
struct Placement {
    std::vector<Point> points;
    std::vector<std::string> words;
};

struct Screen {
    Plane plane;
    TextGrid text;
    KeyQueue keys;
    Backend* backend = nullptr;
    DragSource drag_source;                         // the points pointers may drag (set_drag_source)
    const std::array<Rgb, 16>* colours = &palette;  // the colours the codes show in (set_colours)
    Reports reports;                                // what the program tells a page (channel.h)
    PictureMaker picture_maker;                     // the program's own pictures (set_picture_maker)
    struct {
        int row = -1, column = 0;
    } apart;  // the row whose text from the column on stands apart (set_apart)
    // One bit a plane pixel: the pixels of dots (toggle_dot), which labels leave as they are.
    std::vector<std::uint64_t> kept_from_labels = std::vector<std::uint64_t>(Plane::width * Plane::height / 64);
    int kept_count = 0;  // how many pixels are kept: a label skips looking for them where none is
    // The state of key and pointer input between calls of the operations below.
    struct Input {
        bool polled_empty = false;  // the last operation was a poll that found no key
        bool reading = false;       // inside read_chars: pointers drag nothing
        Drags drags;
        bool placing = false;  // a placement waits, and the key key_place with it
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
// The pixels of the lines ends[0] to ends[1], ... are left alone by every line drawn until let_go_pixels,
// so that what is drawn there after lies whole over them (line.h, hold rule).
void hold_pixels(Screen& s, std::span<const Point> ends);
void let_go_pixels(Screen& s);
void draw_label(Screen& s, float x, float y, std::string_view utf8, int scale_x, int scale_y, PaletteCode code,
                LabelMode mode);
// A dot: a plus 9 pixels across and 3 thick (every pixel within 4 of p's pixel across and within 1
// along), centred on p's pixel (p rounded half away from zero), toggled by exclusive-or with the code;
// whole device pixels of it keep its colour at any scale, and dots 10 pixels apart share no pixel. Its pixels are kept from labels: a label's draw and erase leave them as
// they are. A second toggle at the same place restores the plane and frees its pixels. Clear frees all.
void toggle_dot(Screen& s, Point p, PaletteCode code);
std::string poll_key(Screen& s);
// The clock of the screen's back end, in milliseconds, for deadlines.
std::int64_t clock_ms(Screen& s);
// A key before the clock reaches deadline_ms, or empty when none came: the frame is shown meanwhile,
// and a drag's next step counts as a key.
std::string poll_key_until(Screen& s, std::int64_t deadline_ms);
std::string read_chars(Screen& s, int count);
[[noreturn]] void end_program(Screen& s);
void check_events(Screen& s);

// The colours every palette code shows in from now on; the codes on the screen stay as they are.
void set_colours(Screen& s, const std::array<Rgb, 16>& colours);

// Tells back ends that the row's text from the column on stands apart from the text before it, as
// the program's question does: a page shows it as a text of its own.
void set_apart(Screen& s, int column, int row);

// The placement that the key text of key_place stands for: true, once, when one waits.
bool take_placement(Screen& s, Placement& out);

// Lets a pointer drag the given points: a press grabs the nearest within grabbing distance, and while the
// program waits for a key the point is moved toward the pointer by its own key texts.
void set_drag_source(Screen& s, DragSource source);
