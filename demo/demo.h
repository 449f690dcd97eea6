// The main routine: instruction rows, the figure, the move loop and the quit prompt.
#pragma once

#include <string>

struct Screen;

// Runs the demonstration; leaves only through end_program.
[[noreturn]] void run_demo(Screen& s);

// Shows the quit prompt and reads characters into A until 0 (ends the program) or 9 (returns).
void ask_quit(Screen& s, std::string& A);
