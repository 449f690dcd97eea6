// Headless back end: plays a script of keys into the screen and records where each frame changed. Never draws.
//  [x] key scripts, in batches as they pile up    [x] exit as an exception the caller catches
//  [x] timed waits, counted, with their deadlines on a clock of its own that a wait moves to its deadline
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "plane.h"

struct Screen;

// Thrown by window_exit, and by window_wait when the script has no keys left, to leave the program.
struct HeadlessEnd {
    int code;  // exit code, or -1 when the script ran out
};

struct Backend {
    // Each batch arrives at once when the program next waits, as keys piling up during a redraw do.
    std::vector<std::vector<std::string>> batches;
    std::size_t next_batch = 0;
    std::function<void(Screen&)> on_pump;  // runs at every pump, to inject keys at exact moments
    std::function<void(Screen&)> on_wait;  // runs at every wait, when the frame is finished
    int waits = 0;
    int timed_waits = 0;               // of them, waits until a deadline (window_wait_until)
    std::vector<long long> deadlines;  // the deadlines they asked for
    long long now_ms = 0;              // the clock: a timed wait takes it to its deadline
    Rect damage_bounds{};              // the blocks that changed between the last two waits
};

// Runs main(s) with s.backend = &w until it ends; returns its exit code, or -1 when the script ran out.
int run_headless(Backend& w, Screen& s, void (*main)(Screen&));

// Puts a key text (one character) into the queue as a back end would; repeat: as a held key repeats.
void feed_key(Screen& s, const std::string& key, bool repeat = false);
