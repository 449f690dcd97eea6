// What every process entry shares once its window is open.
#pragma once

struct Backend;

// Builds the screen on the window and runs the demonstration; never returns.
[[noreturn]] void start_demo(Backend& w);

// The window title.
inline constexpr const char* window_title = "中点四角形";
