#include "start.h"

#include "demo.h"
#include "screen.h"
#include "tasks.h"
#include "told.h"

namespace {

// A name from the command line as a person is told it: its first quoted_characters characters, a control character
// shown as "?", so that no argument, however long or odd, fills the title or the terminal.
std::string quoted(std::string_view name) {
    std::string out;
    int characters = 0;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        const bool starts = (byte & 0xC0) != 0x80;
        if (starts && ++characters > quoted_characters) return out + "…";
        out += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
    return out;
}

}  // namespace

StartOptions read_options(const std::vector<std::string>& args) {
    StartOptions out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name;
        if (args[i] == "--task") {
            if (i + 1 >= args.size()) {
                out.refused =
                    "--task のあとに課題の名前がありません。課題なしで始めます。(--task needs a name; starting without "
                    "a task)";
                continue;
            }
            name = args[++i];
        } else if (args[i].rfind("--task=", 0) == 0) {
            name = args[i].substr(7);
        } else {
            continue;
        }
        if (task_named(name) != Task::none) {
            out.task = name;
            out.refused.clear();
            continue;
        }
        std::string names;
        for (const TaskText& t : task_texts()) names.append(names.empty() ? "" : ", ").append(t.name);
        out.task.clear();
        const std::string shown = quoted(name);
        out.refused = "課題「" + shown + "」はありません。課題なしで始めます。(no task \"" + shown +
                      "\"; starting without one; tasks: " + names + ")";
    }
    return out;
}

void start_demo(Backend& w, std::string_view task) {
    Screen s;
    s.backend = &w;
    if (!task.empty()) ask_task_at_start(s, task);
    run_demo(s);
}
