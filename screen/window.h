// What every window back end provides to the screen. Exactly one back end is linked into a program;
// it defines struct Window and these three functions.
#pragma once

struct Screen;
struct Window;

// Handles the native events that are pending, without waiting; keys go into s.keys.
void window_pump(Window& w, Screen& s);

// The program is waiting for a key: shows the finished frame, then sleeps until a native event
// arrives and handles it (and any others pending).
void window_wait(Window& w, Screen& s);

// Closes the window and ends the process with the given exit code.
[[noreturn]] void window_exit(Window& w, int code);
