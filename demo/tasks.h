// The lesson's tasks: a goal for EFGH (and for ABCD's kind) that a link names as task=NAME, checked
// exactly on the figure, and the texts row 22 gives while one is set.
#pragma once

#include <span>
#include <string>
#include <string_view>

struct Measures;

enum class Task { none, rhombus, rectangle, square, concave_rectangle, crossed_rhombus, square_not_abcd };

struct TaskText {
    Task task;
    const char* name;  // in links and on the command line
    const char* goal;  // row 22 while the figure does not meet it, before 「（終了＝0）」
    const char* met;   // row 22 once it does
    const char* card;  // its name on the card's band
};

// Every task, in the order the lesson takes them.
std::span<const TaskText> task_texts();

// The task of that name; Task::none where no task has it.
Task task_named(std::string_view name);
const char* task_name(Task task);

// Met rule, on the figure measured exactly (measures.h): no task is met by a flat EFGH (AC x BD = 0)
// or by two vertices on one point. Then a rhombus is |AC|^2 = |BD|^2, a rectangle AC . BD = 0, a
// square both; the concave and the crossed tasks need ABCD of that kind; the last needs an EFGH square
// whose ABCD is not (A + C != B + D: with EFGH a square, ABCD is a square exactly when its diagonals
// bisect each other).
bool task_met(const Measures& m, Task task);

// What the figure meeting the task says, without 「（終了＝0）」 (a square for the rhombus or the
// rectangle says so too); empty while it does not: the page's sign and its words.
std::string task_said(const Measures& m, Task task);
// Row 22 while the task is set: its goal, or what meeting it says, ending in 「（終了＝0）」.
std::string task_row(Task task, std::string_view said);
// The task on the card's band, and whether the figure meets it: 「課題：ひし形　できた」; empty for none.
std::string task_card_text(const Measures& m, Task task);
