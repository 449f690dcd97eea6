#include "start.h"

#include "demo.h"
#include "screen.h"
#include "tasks.h"

StartOptions read_options(const std::vector<std::string>& args) {
    StartOptions out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name;
        if (args[i] == "--task") {
            if (i + 1 >= args.size()) {
                out.refused = "--task のあとに課題の名前がありません。課題なしで始めます。(--task needs a name; starting without a task)";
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
        out.refused = "課題「" + name + "」はありません。課題なしで始めます。(no task \"" + name + "\"; starting without one; tasks: " + names + ")";
    }
    return out;
}

void start_demo(Backend& w, std::string_view task) {
    Screen s;
    s.backend = &w;
    if (!task.empty()) ask_task_at_start(s, task);
    run_demo(s);
}
