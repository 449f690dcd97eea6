// Tiles back end: the screen of a program that draws one picture a call and never waits. Never draws.
#include "tiles_window.h"

#include <cstdlib>

#include "backend.h"

void window_pump(Backend&, Screen&) {}

// A program on this back end draws what a fresh open shows without waiting (open_link): a wait is a fault.
void window_wait(Backend&, Screen&) { std::abort(); }

std::int64_t window_now_ms(Backend&) { return 0; }

void window_wait_until(Backend&, Screen&, std::int64_t) { std::abort(); }

void window_exit(Backend&, int) { std::abort(); }
