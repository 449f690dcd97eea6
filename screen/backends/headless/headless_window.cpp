// Headless back end: plays a script of keys into the screen and records where each frame changed. Never draws.
#include "headless_window.h"

#include <cstddef>

#include "backend.h"
#include "font.h"
#include "screen.h"

void window_pump(Backend& w, Screen& s) {
    if (w.on_pump) w.on_pump(s);
}

void window_wait(Backend& w, Screen& s) {
    ++w.waits;
    w.damage_bounds = bounds(take_dirty(s));
    if (w.on_wait) w.on_wait(s);
    if (w.next_batch >= w.batches.size()) throw HeadlessEnd{-1};
    for (const std::string& key : w.batches[w.next_batch]) feed_key(s, key);
    ++w.next_batch;
    window_pump(w, s);
}

std::int64_t window_now_ms(Backend& w) { return w.now_ms; }

// A timed wait is a wait whose time may pass with no keys: a batch, where one is left, arrives in it,
// and the clock is then at the deadline (or where it was, past it).
void window_wait_until(Backend& w, Screen& s, std::int64_t deadline_ms) {
    ++w.waits;
    ++w.timed_waits;
    w.deadlines.push_back(deadline_ms);
    if (w.now_ms < deadline_ms) w.now_ms = deadline_ms;
    w.damage_bounds = bounds(take_dirty(s));
    if (w.on_wait) w.on_wait(s);
    if (w.next_batch < w.batches.size()) {
        for (const std::string& key : w.batches[w.next_batch]) feed_key(s, key);
        ++w.next_batch;
    }
    window_pump(w, s);
}

void window_exit(Backend&, int code) { throw HeadlessEnd{code}; }

int run_headless(Backend& w, Screen& s, void (*main)(Screen&)) {
    s.backend = &w;
    try {
        main(s);
    } catch (const HeadlessEnd& end) {
        return end.code;
    }
    return -1;
}

void feed_key(Screen& s, const std::string& key, bool repeat) {
    std::size_t i = 0;
    if (!key.empty()) push_key(s.keys, next_char(key, i), repeat);
}
