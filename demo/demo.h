// The main routine: instruction rows, the figure, the move loop and the quit prompt.
#pragma once

#include <string>
#include <string_view>

struct Screen;

// Runs the demonstration; leaves only through end_program.
[[noreturn]] void run_demo(Screen& s);

// Sets the task a start was asked for (a teacher's command line), before run_demo: the first figure
// is placed with it, as a link naming only the task would place it. False, and nothing set, where no
// task has that name.
bool ask_task_at_start(Screen& s, std::string_view name);

// Draws into s, at once and without waiting, what a fresh open of a link shows: the frame run_demo
// shows once the link's placement is its first key. Returns what the figure is (link_facts in
// told.h). For pictures of many links side by side; s's back end is never asked to wait.
struct Placement;
std::string open_link(Screen& s, Placement placed);

// Shows the quit prompt and reads characters into A until 0 (ends the program) or 9 (returns).
void ask_quit(Screen& s, std::string& A);
