#include "demo.h"

#include "aids.h"
#include "backend.h"
#include "card.h"
#include "figure.h"
#include "font.h"
#include "key_codes.h"
#include "link.h"
#include "measures.h"
#include "moves.h"
#include "passes.h"
#include "path.h"
#include "proof.h"
#include "readout.h"
#include "record.h"
#include "rows.h"
#include "screen.h"
#include "tasks.h"
#include "told.h"

namespace {

// What the lesson asks: the task set, kept through a restart as the aids are, and how many links'
// tasks were refused, each told apart however alike.
struct Asking {
    Task task = Task::none;
    int task_refusals = 0;
};

// Rows 21 and 22: the proof's step, which follows the figure, or else the instructions, row 22 giving
// the task while one is set: its goal, or what meeting it says.
void write_lesson_rows(Screen& s, const Figure& f, int step, Task task, std::string_view said) {
    ProofRows rows = proof_rows(f, step);
    if (!step)
        rows = {instructions[2].text, task != Task::none ? task_row(task, said) : std::string(instructions[3].text)};
    write_row(s, proof_row, rows.first, TextGrid::columns);
    write_row(s, proof_row + 1, rows.second, TextGrid::columns);
}

// The figure and the rows that follow it, drawn after a change: the figure measured once, for the
// readout and the task; the readout's rows written where the aid is on or has just gone off (to clear
// them), the lesson's rows likewise and while a task is set. The page hears whether the task is met
// only while the proof is off.
void redraw(Screen& s, Figure& f, const Aids& aids, const Aids& before, const Asking& asking) {
    check_events(s);
    draw_figure(f, s, aids);
    const bool readout = aids.measures || before.measures, tasked = asking.task != Task::none;
    const Measures m = readout || tasked ? measure(f) : Measures{};
    if (readout) {
        report_names(s, m.efgh, m.abcd, aids.measures);
        write_readout(s, readout_lines(m), aids.measures);
    }
    const std::string said = task_said(m, asking.task);
    if (aids.proof || before.proof || tasked) write_lesson_rows(s, f, aids.proof, asking.task, said);
    report_task(s, task_name(asking.task), aids.proof ? "" : said, asking.task_refusals);
}

constexpr int replay_step_ms = 100;  // ten steps a second

// Replays the path from its start, a step every 100 ms of the clock (the k-th step is due k times 100
// ms after the start is drawn, however long each drawing took), each drawn as its key draws it; any key stops
// it at once with the figure at the path's end. Enters and leaves with the figure erased; returns the
// key that stopped it, to be taken as usual (empty where it ran to the end or 「再生」 stopped it).
std::string replay(Screen& s, Figure& figure, const Aids& aids, const Path& path, const Asking& asking) {
    if (path.steps.empty()) return "";
    report_replay(s, true);
    const auto end = vertices(figure);
    const Aids readout_stays{false, false, false, false, 0};
    place_vertices(figure, path.start);
    redraw(s, figure, aids, readout_stays, asking);
    std::string key;
    std::int64_t due = clock_ms(s);
    for (const char step : path.steps) {
        due += replay_step_ms;
        key = poll_key_until(s, due);
        if (!key.empty()) break;
        erase_figure(figure, s, aids);
        apply_move_key(figure, utf8_of(key_of_step(step)));
        redraw(s, figure, aids, readout_stays, asking);
    }
    erase_figure(figure, s, aids);
    place_vertices(figure, end);
    report_replay(s, false);
    return key == utf8_of(key_replay) ? "" : key;
}

// The lesson's state from one key to the next; the aids, the task and the refusals are kept through a restart.
struct Lesson {
    Figure figure{};
    Aids aids;
    Record record;
    Path path;              // how the figure shown was reached, from the first figure or a link's
    int path_refusals = 0;  // of links' paths, each told apart, however alike
    Asking asking;
};

// The first screen: the instruction rows and the first figure, with the aids kept.
void start_over(Screen& s, Lesson& l) {
    check_events(s);
    clear(s);
    check_events(s);
    reset_figure(l.figure);
    l.record = {};  // the dots went with the screen
    l.path = path_from(vertices(l.figure), "");
    report_path(s, l.path, false, l.path_refusals);
    for (const Row& r : instructions) {
        check_events(s);
        locate(s, r.column, r.row);
        check_events(s);
        print_text(s, r.text);
    }
    redraw(s, l.figure, l.aids, Aids{}, l.asking);
}

// One key taken, with the figure drawn: erased, changed by the key, drawn again. Returns the key
// taken, which a replay may have changed for the one that stopped it.
std::string take_key(Screen& s, Lesson& l, std::string A) {
    Figure& figure = l.figure;
    Aids& aids = l.aids;
    check_events(s);
    erase_figure(figure, s, aids);
    if (A == utf8_of(key_replay)) A = replay(s, figure, aids, l.path, l.asking);
    const Aids before = aids;
    bool toggled = toggle_aid(aids, A);
    // A link's figure lands where its keys would: its vertices and exactly its aids. Only a
    // figure a link can hold is placed. Its words are the aids' letters, the path and the task (link.h).
    bool refused = false;
    if (Placement placed; A == utf8_of(key_place) && take_placement(s, placed) && placed.points.size() == 4 &&
                          within_link_reach(placed.points)) {
        const std::array<Point, 4> v = {placed.points[0], placed.points[1], placed.points[2], placed.points[3]};
        const LinkWords words = words_of(placed);
        place_vertices(figure, v);
        aids = aids_of(words.aids);
        // Exactly its task: none where it names none, and none, refused, where it names one
        // the program does not know.
        l.asking.task = task_named(words.task);
        l.asking.task_refusals += l.asking.task == Task::none && !words.task.empty();
        toggled = true;
        // Its path, if it has one, is walked as its keys would walk it; a path that cannot be
        // read is refused whole, and the link opens without it.
        std::string steps;
        refused = !read_path(words.path, steps);
        l.path_refusals += refused;
        l.path = path_from(v, refused ? "" : steps);
        for (const char step : l.path.steps) apply_move_key(figure, utf8_of(key_of_step(step)));
    }
    if (toggled) {
        if (aids.bright != before.bright) set_colours(s, aids.bright ? bright_palette : palette);
        report_aids(s, aids);
    }
    // A dot goes on between the passes, where no label covers the plane.
    apply_record_key(l.record, figure, s, A);
    check_events(s);
    if (const int moved = apply_move_key(figure, A); moved >= 0) {
        l.record.last_moved = moved;
        record_step(l.path, step_of_key(A), figure.II);
    }
    report_path(s, l.path, refused, l.path_refusals);
    redraw(s, figure, aids, before, l.asking);
    return A;
}

}  // namespace

void ask_quit(Screen& s, std::string& A) {
    check_events(s);
    locate(s, quit_prompt.column, quit_prompt.row);
    check_events(s);
    print_text(s, quit_prompt.text);
    for (;;) {
        check_events(s);
        A = read_chars(s, 1);
        if (A == "0") {
            check_events(s);
            end_program(s);
        }
        if (A == "9") return;
    }
}

bool ask_task_at_start(Screen& s, std::string_view name) {
    if (task_named(name) == Task::none) return false;
    Figure first{};
    reset_figure(first);
    place(s, placement_of(vertices(first), {"", "", std::string(name)}));
    return true;
}

std::string open_link(Screen& s, Placement placed) {
    Lesson l;
    start_over(s, l);
    place(s, std::move(placed));
    take_key(s, l, poll_key(s));
    return link_facts(l.figure, l.aids, l.asking.task, l.path_refusals > 0, l.asking.task_refusals > 0);
}

void run_demo(Screen& s) {
    Lesson l;
    std::string A;  // the last key text taken
    // A pointer drags the vertices of this figure, by the keys of the move table.
    set_drag_source(s, {[&l] {
                            const auto v = vertices(l.figure);
                            return std::vector<Point>(v.begin(), v.end());
                        },
                        move_key, static_cast<int>(move_step)});
    set_apart(s, quit_prompt.column, quit_prompt.row);
    offer_card(s, l.figure, l.asking.task);
    Figure first{};
    reset_figure(first);
    report_facts(s, first);
    for (;;) {
        start_over(s, l);
        while (A != "0") {
            do {
                check_events(s);
                A = poll_key(s);
            } while (A.empty());
            A = take_key(s, l, A);
            for (;;) {
                check_events(s);
                if (poll_key(s).empty()) break;
            }
        }
        ask_quit(s, A);
    }
}
