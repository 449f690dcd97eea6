// What a window back end provides to the screen, and the calls of the screen that are for back ends
// only. Exactly one back end is linked into a program; it defines struct Backend and the three
// window_ functions.
#pragma once

#include <cstdint>

#include "damage.h"
#include "drag.h"
#include "plane.h"

struct Placement;
struct Screen;
struct Backend;

// Handles the native events that are pending, without waiting; keys go into s.keys.
void window_pump(Backend& w, Screen& s);

// The program is waiting for a key: shows the finished frame, then sleeps until a native event
// arrives and handles it (and any others pending).
void window_wait(Backend& w, Screen& s);

// The back end's clock, in milliseconds from some moment of its own.
std::int64_t window_now_ms(Backend& w);

// The same as window_wait until the clock reaches deadline_ms: returns when a native event arrived
// (and was handled) or the deadline came, whichever is first. A deadline already past still shows the
// frame, and the page lets it be painted.
void window_wait_until(Backend& w, Screen& s, std::int64_t deadline_ms);

// Closes the window and ends the process with the given exit code.
[[noreturn]] void window_exit(Backend& w, int code);

// What changed since the last present, which is then forgotten.
Damage take_dirty(Screen& s);

// A pointer on the target whose picture stands at fit: drags points by the rule of drag.h, and
// nothing at the quit prompt. Back ends call it through present.h with their presenter.
void pointer_input(Screen& s, const Fit& fit, const PointerEvent& e);

// Hands the program a placement (screen.h), behind the keys already queued: it lands where the keys
// to it would, in one redraw (the program's to make so). A later one replaces one not yet taken.
void place(Screen& s, Placement p);

// The key text that moves point (an index of the drag source's points) one step right (dx = 1), left,
// down (dy = 1) or up, as the program registered it; 0 when it registered none. For on-screen keys.
char32_t point_key(const Screen& s, int point, int dx, int dy);

// The program is reading characters (the quit prompt), not waiting for a move.
bool reading_chars(const Screen& s);
