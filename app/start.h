// What every process entry shares once its window is open.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Backend;

// What the command line asks: --task NAME (or --task=NAME), the task set at start; and what a person
// must be told of it, in Japanese and English, where the name is no task's or is missing.
struct StartOptions {
    std::string task;
    std::string refused;
};
StartOptions read_options(const std::vector<std::string>& args);

// Builds the screen on the window and runs the demonstration, with the task asked for; never returns.
[[noreturn]] void start_demo(Backend& w, std::string_view task = {});

// The window title.
inline constexpr const char* window_title = "中点四角形";
