#include "start.h"

#include <utility>

#include "demo.h"
#include "font.h"
#include "screen.h"
#include "tasks.h"
#include "told.h"

namespace {

// Unicode's format characters (Cf): bidi controls, zero-width marks, tags. Shown, they could reorder
// or hide what is said around them.
constexpr std::pair<char32_t, char32_t> format_characters[] = {
    {0xAD, 0xAD},       {0x600, 0x605},     {0x61C, 0x61C},     {0x6DD, 0x6DD},     {0x70F, 0x70F},
    {0x890, 0x891},     {0x8E2, 0x8E2},     {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};
bool is_format(char32_t c) {
    for (const auto& [from, to] : format_characters)
        if (c >= from && c <= to) return true;
    return false;
}

// A name from the command line as a person is told it: its first quoted_characters characters (a byte
// that begins no character counts as one), a control character, a line or paragraph separator or such
// a byte shown as "?", and a format character as its code, "[U+202E]", so that no argument, however
// long or odd, fills the title or the terminal or reorders what is said around it.
std::string quoted(std::string_view name) {
    std::string out;
    int characters = 0;
    for (std::size_t i = 0; i < name.size();) {
        if (++characters > quoted_characters) return out + "…";
        const std::size_t at = i;
        const char32_t c = next_char(name, i);
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029 || c == 0xFFFD) {
            out += '?';
        } else if (is_format(c)) {
            static constexpr char hex[] = "0123456789ABCDEF";
            std::string code;
            for (char32_t v = c; v != 0 || code.size() < 4; v >>= 4) code.insert(code.begin(), hex[v & 15]);
            out += "[U+" + code + "]";
        } else {
            out.append(name, at, i - at);
        }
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
