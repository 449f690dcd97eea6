// The tasks, checked on figures worked by hand: met, not met, a near miss by one step, the flat and
// the coincident figures, and a square EFGH for the rhombus and the rectangle; and their rows.
#include <gtest/gtest.h>

#include <string>

#include <vector>

#include "backend.h"
#include "card.h"
#include "demo_support.h"
#include "font.h"
#include "frame.h"
#include "measures.h"
#include "support.h"
#include "tasks.h"
#include "told.h"

namespace {

struct Case {
    const char* name;
    Figure f;
    // Met or not, for each task in order: rhombus, rectangle, square, concave-rectangle,
    // crossed-rhombus, square-not-abcd.
    const char* met;
};

// AC and BD, worked by hand from the vertices given (x, y of A, B, C, D).
const Case cases[] = {
    // AC (200, 0), BD (120, 160): equal lengths (200), not perpendicular: a rhombus; ABCD convex.
    {"rhombus", figure_at(100, 100, 150, 150, 300, 100, 270, 310), "100000"},
    // D one step right: BD (130, 160), 42500 against 40000: a near miss.
    {"rhombus_missed_by_a_step", figure_at(100, 100, 150, 150, 300, 100, 280, 310), "000000"},
    // AC (200, 0), BD (0, 300): perpendicular, unequal: a rectangle; a convex kite.
    {"rectangle", figure_at(100, 100, 200, 50, 300, 100, 200, 350), "010000"},
    // AC (0, 200), BD (200, 0), A + C = B + D = (400, 400): a square ABCD, its diagonals bisecting
    // each other; the rhombus, the rectangle and the square count, the last task not.
    {"square_abcd", figure_at(200, 100, 100, 200, 200, 300, 300, 200), "111000"},
    // AC (200, 0), BD (0, 200), A + C = (400, 200), B + D = (300, 300): EFGH a square, ABCD not.
    {"square_efgh_only", figure_at(100, 100, 150, 50, 300, 100, 150, 250), "111001"},
    // B (200, 150) inside the triangle ACD: concave; AC (200, 0), BD (0, 150): a rectangle.
    {"concave_rectangle", figure_at(100, 100, 200, 150, 300, 100, 200, 300), "010100"},
    // AB crosses CD (at about (279, 136)); AC (200, 0), BD (-120, 160): a rhombus.
    {"crossed_rhombus", figure_at(100, 100, 300, 140, 300, 100, 180, 300), "100010"},
    // A, B and C on one line; AC (200, 0), BD (120, 160): a rhombus still counts.
    {"three_on_a_line", figure_at(100, 100, 200, 100, 300, 100, 320, 260), "100000"},
    // AC (200, 0) and BD (200, 0): AC x BD = 0, EFGH flat, though |AC| = |BD|.
    {"flat", figure_at(100, 100, 100, 200, 300, 100, 300, 200), "000000"},
    // A on B: no task, though AC (200, 0) and BD (0, 200) would make EFGH a square.
    {"coincident", figure_at(100, 100, 100, 100, 300, 100, 100, 300), "000000"},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
class Tasks : public ::testing::TestWithParam<Case> {};

TEST_P(Tasks, MetExactlyWhereTheHandWorkSays) {
    const Task order[] = {Task::rhombus,           Task::rectangle,       Task::square,
                          Task::concave_rectangle, Task::crossed_rhombus, Task::square_not_abcd};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(task_met(measure(GetParam().f), order[i]), GetParam().met[i] == '1') << task_name(order[i]);
    EXPECT_FALSE(task_met(measure(GetParam().f), Task::none));
}

INSTANTIATE_TEST_SUITE_P(Figures, Tasks, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Tasks, NamesReadBackAndNoOtherNameIsATask) {
    for (const TaskText& t : task_texts()) EXPECT_EQ(task_named(t.name), t.task) << t.name;
    for (const char* other : {"", "Rhombus", "rhombus ", "1", "square-", "none"})
        EXPECT_EQ(task_named(other), Task::none) << other;
}

// Row 22 for the task on the figure measured.
std::string row(const Figure& f, Task task) { return task_row(task, task_said(measure(f), task)); }

TEST(Tasks, RowTwentyTwoGivesTheGoalThenSaysItIsMet) {
    const Measures rhombus = measure(figure_at(100, 100, 150, 150, 300, 100, 270, 310));
    const Measures neither = measure(figure_at(100, 100, 150, 150, 300, 100, 280, 310));
    const Figure square = figure_at(100, 100, 150, 50, 300, 100, 150, 250);
    EXPECT_EQ(task_row(Task::rhombus, task_said(neither, Task::rhombus)),
              "ＥＦＧＨがひし形になるように点を動かしましょう。（終了＝0）");
    EXPECT_EQ(task_row(Task::rhombus, task_said(rhombus, Task::rhombus)),
              "できました：ＥＦＧＨはひし形です。（終了＝0）");
    EXPECT_EQ(row(square, Task::rhombus), "できました：ＥＦＧＨはひし形です。正方形でもあります。（終了＝0）");
    EXPECT_EQ(row(square, Task::rectangle), "できました：ＥＦＧＨは長方形です。正方形でもあります。（終了＝0）");
    EXPECT_EQ(row(square, Task::square), "できました：ＥＦＧＨは正方形です。（終了＝0）");
    EXPECT_EQ(task_said(neither, Task::rhombus), "");
    EXPECT_EQ(task_said(rhombus, Task::rhombus), "できました：ＥＦＧＨはひし形です。");
    EXPECT_EQ(task_said(rhombus, Task::none), "");
    EXPECT_EQ(task_row(Task::none, ""), "");
}

TEST(Tasks, EveryRowFitsTheEightyColumns) {
    // Every figure above under every task: each goal, each met text, and the square's longer ones.
    for (const TaskText& t : task_texts())
        for (const Case& c : cases) EXPECT_LE(columns_of(row(c.f, t.task)), 80) << t.name << " " << c.name;
}

TEST(Tasks, TheCardNamesTheTaskAndFitsBesideEveryNamesLine) {
    const Measures rhombus = measure(figure_at(100, 100, 150, 150, 300, 100, 270, 310));
    EXPECT_EQ(task_card_text(rhombus, Task::rhombus), "課題：ひし形　できた");
    EXPECT_EQ(task_card_text(rhombus, Task::square), "課題：正方形　まだ");
    EXPECT_EQ(task_card_text(rhombus, Task::none), "");
    // The longest names line (「平行四辺形 三点が一直線 EFGH=1/2 ABCD」, 37 columns), a space and
    // the longest task's text stay within the 70 columns the band leaves beside its code.
    for (const TaskText& t : task_texts())
        EXPECT_LE(37 + 2 + columns_of(std::string("課題：") + t.card + "　できた"), 70) << t.name;
}

// Rows 21 and 22 as the program runs with a task, and the task the page is told, at each wait.
struct Seen {
    std::string row21, row22, row23, task;
};

std::vector<Seen> run_with(const std::string& task, const std::vector<std::string>& keys) {
    HeadlessScreen h;
    h.backend.batches.push_back({});
    for (const std::string& k : keys) h.backend.batches.push_back({k});
    std::vector<Seen> out;
    h.backend.on_wait = [&](Screen& s) {
        if (h.backend.waits == 1)
            place(s,
                  placement_of(std::array<Point, 4>{{{100, 50}, {50, 300}, {500, 350}, {600, 100}}}, {"", "", task}));
        else
            out.push_back({row_text(s.text, 21), row_text(s.text, 22), row_text(s.text, 23), reported(s, "task")});
    };
    run_headless(h.backend, h.screen, run_demo_main);
    return out;
}

std::string trimmed(std::string row) {
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
}

TEST(Tasks, RowTwentyTwoFollowsTheTaskThroughTheProofTheQuestionAndARestart) {
    const std::string goal = "ＥＦＧＨがひし形になるように点を動かしましょう。（終了＝0）";
    const std::string met = "できました：ＥＦＧＨはひし形です。（終了＝0）";
    const std::string row21 = "点Ｅ、Ｆ、Ｇ、Ｈは、それぞれＡＢ、ＢＣ、ＣＤ、ＤＡの中点です。";
    // D from (600, 100) to (530, 160), seven 7s and six 8s, makes BD (480, -140), as long as AC
    // (400, 300): a rhombus at the last 8, not before. Then the proof's three steps and off, the
    // question, and 9.
    std::vector<std::string> keys(7, "7");
    keys.insert(keys.end(), 6, "8");
    for (const char* k : {"P", "P", "P", "P", "0", "9"}) keys.push_back(k);
    const std::vector<Seen> seen = run_with("rhombus", keys);
    ASSERT_GE(seen.size(), 19u);
    EXPECT_EQ(trimmed(seen[0].row22), goal);  // placed: the task at the first figure
    EXPECT_EQ(seen[0].task, R"({"name":"rhombus","said":"","refusal":0})");
    EXPECT_EQ(trimmed(seen[12].row22), goal);  // one 8 short
    EXPECT_EQ(trimmed(seen[13].row22), met);
    EXPECT_EQ(trimmed(seen[13].row21), row21);
    EXPECT_EQ(seen[13].task, R"({"name":"rhombus","said":"できました：ＥＦＧＨはひし形です。","refusal":0})");
    for (int step = 0; step < 3; ++step) {
        EXPECT_NE(trimmed(seen[14 + step].row22), met) << "the proof's rows come first, step " << step + 1;
        EXPECT_EQ(seen[14 + step].task, R"({"name":"rhombus","said":"","refusal":0})") << "the page's sign waits";
    }
    EXPECT_EQ(trimmed(seen[17].row22), met);  // the proof off: the task again
    EXPECT_EQ(trimmed(seen[17].row21), row21);
    EXPECT_EQ(trimmed(seen[18].row22), met);  // the question leaves it
    EXPECT_NE(seen[18].row23.find("終了しますか"), std::string::npos);
    ASSERT_GE(seen.size(), 20u);
    EXPECT_EQ(trimmed(seen[19].row22), goal);  // 9: the first figure, the task kept
}

TEST(Tasks, ALinkWithAnUnknownTaskOpensWithoutOneAndIsRefused) {
    const std::vector<Seen> seen = run_with("kite", {"3"});
    ASSERT_GE(seen.size(), 1u);
    EXPECT_EQ(trimmed(seen[0].row22), "四角形ＥＦＧＨについて言えることを考えましょう。（終了＝0）");
    EXPECT_EQ(seen[0].task, R"({"name":"","said":"","refusal":1})");
    const std::vector<Seen> none = run_with("", {"3"});
    EXPECT_EQ(none[0].task, R"({"name":"","said":"","refusal":0})");
}

// The card the page asks for at the first wait after a link naming the task (or none) is placed.
std::vector<std::uint32_t> card_with(const std::string& task) {
    HeadlessScreen h;
    h.backend.batches.push_back({});
    h.backend.batches.push_back({});
    std::vector<std::uint32_t> out;
    h.backend.on_wait = [&](Screen& s) {
        if (h.backend.waits == 1)
            place(s,
                  placement_of(std::array<Point, 4>{{{100, 50}, {50, 300}, {500, 350}, {600, 100}}}, {"", "", task}));
        if (h.backend.waits == 2) out = make_picture(s, "card", "2026-12-25 13:30\topen\t25", xrgb8888).pixels;
    };
    run_headless(h.backend, h.screen, run_demo_main);
    return out;
}

TEST(Tasks, TheCardsNamesLineCarriesTheTaskAndNothingElseChanges) {
    // The picture's text row 22 (plane rows 352 to 367, card rows 704 to 735) gives the task; the
    // band's names line (its rows 32 to 47, card rows 864 to 895) names it; nothing else differs.
    const std::vector<std::uint32_t> none = card_with(""), rhombus = card_with("rhombus");
    ASSERT_EQ(none.size(), static_cast<std::size_t>(card_width) * card_height);
    ASSERT_EQ(rhombus.size(), none.size());
    int row22 = 0, names = 0, elsewhere = 0;
    for (std::size_t i = 0; i < none.size(); ++i) {
        const std::size_t y = i / card_width;
        (y >= 704 && y < 736 ? row22 : y >= 864 && y < 896 ? names : elsewhere) += none[i] != rhombus[i];
    }
    EXPECT_GT(row22, 0);
    EXPECT_GT(names, 0);
    EXPECT_EQ(elsewhere, 0);
}

}  // namespace
