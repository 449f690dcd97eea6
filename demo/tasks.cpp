/*
 * Keeps the lesson's tasks in one table and decides from a figure's measures whether a task is
 * met. Names from links are looked up in the table, and the texts for the row, the card and the
 * page come from the same entry. task_met is the single test behind task_said and task_card_text,
 * while task_row only chooses between the goal and the words it is handed.
 */
#include "tasks.h"

#include <array>

#include "measures.h"

namespace {

constexpr const char* quit_note = "（終了＝0）";
constexpr const char* also_square = "正方形でもあります。";

// The order here is the order task_texts hands out. Task::none has no entry, which is how text_of
// tells that no task is set.
constexpr std::array<TaskText, 6> texts = {{
    {Task::rhombus, "rhombus", "ＥＦＧＨがひし形になるように点を動かしましょう。", "できました：ＥＦＧＨはひし形です。",
     "ひし形"},
    {Task::rectangle, "rectangle", "ＥＦＧＨが長方形になるように点を動かしましょう。",
     "できました：ＥＦＧＨは長方形です。", "長方形"},
    {Task::square, "square", "ＥＦＧＨが正方形になるように点を動かしましょう。", "できました：ＥＦＧＨは正方形です。",
     "正方形"},
    {Task::concave_rectangle, "concave-rectangle", "ＡＢＣＤをへこんだ四角形にして、ＥＦＧＨを長方形にしましょう。",
     "できました：へこんだＡＢＣＤで、ＥＦＧＨは長方形です。", "へこみで長方形"},
    {Task::crossed_rhombus, "crossed-rhombus", "ＡＢＣＤを辺が交わる四角形にして、ＥＦＧＨをひし形にしましょう。",
     "できました：辺が交わるＡＢＣＤで、ＥＦＧＨはひし形です。", "交わりでひし形"},
    {Task::square_not_abcd, "square-not-abcd", "ＡＢＣＤは正方形にしないで、ＥＦＧＨを正方形にしましょう。",
     "できました：ＡＢＣＤは正方形でないのに、ＥＦＧＨは正方形です。", "片方だけ正方形"},
}};

// Null for Task::none; the callers turn that into an empty text.
const TaskText* text_of(Task task) {
    for (const TaskText& t : texts)
        if (t.task == task) return &t;
    return nullptr;
}

}  // namespace

// The span views a constant table that lasts as long as the program, so it may be kept.
std::span<const TaskText> task_texts() { return texts; }

// The match is exact, case included: "Rhombus" gives Task::none.
Task task_named(std::string_view name) {
    for (const TaskText& t : texts)
        if (name == t.name) return t.task;
    return Task::none;
}

const char* task_name(Task task) {
    const TaskText* t = text_of(task);
    return t ? t->name : "";
}

bool task_met(const Measures& m, Task task) {
    if (task == Task::none) return false;
    // Must come before the shape tests, so that a figure with two vertices on one point meets no
    // task even when its EFGH is a square.
    if (m.efgh == Shape::collapsed || m.abcd == Kind::coincident) return false;
    const bool square = m.efgh == Shape::square;
    // A square is both a rhombus and a rectangle, so it meets the tasks for either.
    const bool rhombus = square || m.efgh == Shape::rhombus, rectangle = square || m.efgh == Shape::rectangle;
    switch (task) {
        case Task::rhombus: return rhombus;
        case Task::rectangle: return rectangle;
        case Task::square: return square;
        case Task::concave_rectangle: return m.abcd == Kind::concave && rectangle;
        case Task::crossed_rhombus: return m.abcd == Kind::crossed && rhombus;
        case Task::square_not_abcd: return square && !m.bisect;
        case Task::none: break;
    }
    return false;
}

std::string task_said(const Measures& m, Task task) {
    const TaskText* t = text_of(task);
    if (!t || !task_met(m, task)) return "";
    std::string out = t->met;
    // Only the two plain tasks add this: the square tasks already say it, and the concave and
    // crossed ones keep their own words.
    if ((task == Task::rhombus || task == Task::rectangle) && m.efgh == Shape::square) out += also_square;
    return out;
}

// An empty said means the task is not met yet, so the goal is shown.
std::string task_row(Task task, std::string_view said) {
    const TaskText* t = text_of(task);
    if (!t) return "";
    return (said.empty() ? std::string(t->goal) : std::string(said)) + quit_note;
}

std::string task_card_text(const Measures& m, Task task) {
    const TaskText* t = text_of(task);
    if (!t) return "";
    return std::string("課題：") + t->card + (task_met(m, task) ? "　できた" : "　まだ");
}
