#include "demo.h"

#include "figure.h"
#include "font.h"
#include "key_codes.h"
#include "measures.h"
#include "path.h"
#include "proof.h"
#include "screen.h"

namespace {

struct Row {
    int column, row;
    const char* text;
};

constexpr Row instructions[] = {
    {0, 0, "点Ａの移動（Home,Delete,End,PageDown）のキー　点Ｂの移動（↑、←、↓、→）のキー"},
    {0, 1, "点Ｃの移動（５、１、２、３）のキー　　　　　　点Ｄの移動（／、７、８、９）のキー"},
    {0, 21, "点Ｅ、Ｆ、Ｇ、Ｈは、それぞれＡＢ、ＢＣ、ＣＤ、ＤＡの中点です。"},
    {0, 22, "四角形ＥＦＧＨについて言えることを考えましょう。（終了＝0）"},
};

// The proof's rows, in place of these two instructions while it is on.
constexpr int proof_row = 21;

constexpr Row quit_prompt = {40, 23, "終了しますか。（Ｙ＝０，初期画面＝９）"};

// The lengths-and-areas aid: its names on the prompt's row, left of the prompt, and its numbers on
// row 24, below it. Each is written over its whole room, so that a shorter line or none leaves
// nothing of the last, and neither reaches the prompt or past column 79.
constexpr int names_row = quit_prompt.row, names_room = quit_prompt.column;
constexpr int numbers_row = 24;

void write_padded(Screen& s, int row, std::string line, int room) {
    line.append(static_cast<std::size_t>(room - columns_of(line)), ' ');
    check_events(s);
    locate(s, 0, row);
    check_events(s);
    print_text(s, line);
}

// The figure's readout, measured once a redraw: always the card's texts (the shape and kind, and the
// readout's lines), and the aid's rows where it is on, or has just gone off (to clear them).
void show_readout(Screen& s, const Figure& f, bool on, bool was_on) {
    const Measures m = measure(f);
    const ReadoutLines lines = readout_lines(m);
    show_card(s, {std::string(shape_name(m.efgh)) + "　" + kind_name(m.abcd), lines.names, lines.numbers});
    if (!on && !was_on) return;
    show_names(s, on ? ReadoutNames{shape_name(m.efgh), kind_name(m.abcd)} : ReadoutNames{});
    write_padded(s, names_row, on ? lines.names : "", names_room);
    write_padded(s, numbers_row, on ? lines.numbers : "", TextGrid::columns);
}

// Rows 21 and 22: the proof's step, which follows the figure, or the instructions when it is off.
void show_proof(Screen& s, const Figure& f, int step) {
    ProofRows rows = proof_rows(f, step);
    if (!step) rows = {instructions[2].text, instructions[3].text};
    write_padded(s, proof_row, rows.first, TextGrid::columns);
    write_padded(s, proof_row + 1, rows.second, TextGrid::columns);
}

constexpr int replay_step_ms = 100;  // ten steps a second

// Replays the path from its start, a step every 100 ms, each drawn as its key draws it; any key stops
// it at once with the figure at the path's end. Enters and leaves with the figure erased; returns the
// key that stopped it, to be taken as usual (empty where it ran to the end or 「再生」 stopped it).
std::string replay(Screen& s, Figure& figure, const Aids& aids, const Path& path) {
    if (path.steps.empty()) return "";
    const auto end = vertices(figure);
    const auto show = [&] {
        check_events(s);
        draw_figure(figure, s, aids);
        show_readout(s, figure, aids.measures, false);
        if (aids.proof) show_proof(s, figure, aids.proof);
    };
    place_vertices(figure, path.start);
    show();
    std::string key;
    for (const char step : path.steps) {
        key = poll_key_for(s, replay_step_ms);
        if (!key.empty()) break;
        erase_figure(figure, s, aids);
        apply_move_key(figure, utf8_of(key_of_step(step)));
        show();
    }
    erase_figure(figure, s, aids);
    place_vertices(figure, end);
    return key == utf8_of(key_replay) ? "" : key;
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

void run_demo(Screen& s) {
    Figure figure{};
    std::string A;
    Aids aids;  // kept through a restart
    Record record;
    Path path;  // how the figure shown was reached, from the first figure or a link's
    // A pointer drags the vertices of this figure, by the keys of the move table.
    set_drag_source(s, {[&figure] { return vertices(figure); }, move_key});
    Figure first{};
    reset_figure(first);
    show_facts(s, {vertices(first), static_cast<int>(first.II), all_aid_letters(), quit_prompt.row, quit_prompt.column,
                   numbers_row, "P", proof_steps, proof_row});
    for (;;) {
        check_events(s);
        clear(s);
        check_events(s);
        reset_figure(figure);
        record = {};  // the dots went with the screen
        path = {vertices(figure), ""};
        show_path(s, {path.start, "", false});
        for (const Row& r : instructions) {
            check_events(s);
            locate(s, r.column, r.row);
            check_events(s);
            print_text(s, r.text);
        }
        check_events(s);
        draw_figure(figure, s, aids);
        show_readout(s, figure, aids.measures, false);
        if (aids.proof) show_proof(s, figure, aids.proof);
        while (A != "0") {
            do {
                check_events(s);
                A = poll_key(s);
            } while (A.empty());
            check_events(s);
            erase_figure(figure, s, aids);
            if (A == utf8_of(key_replay)) A = replay(s, figure, aids, path);
            const Aids before = aids;
            bool toggled = toggle_aid(aids, A);
            // A link's figure lands where its keys would: its vertices and exactly its aids.
            bool refused = false;
            if (Placement placed; A == utf8_of(key_place) && take_placement(s, placed)) {
                place_vertices(figure, placed.vertices);
                aids = aids_of(placed.toggles);
                toggled = true;
                // Its path, if it has one, is walked as its keys would walk it; a path that cannot be
                // read is refused whole, and the link opens without it.
                std::string steps;
                refused = !read_path(placed.path, steps);
                path = {placed.vertices, refused ? "" : steps};
                for (const char step : path.steps) apply_move_key(figure, utf8_of(key_of_step(step)));
            }
            if (toggled) {
                if (aids.bright != before.bright) set_colours(s, aids.bright ? bright_palette : palette);
                show_toggles(s, aid_letters(aids));
            }
            // A dot goes on between the passes, where no label covers the plane.
            apply_record_key(record, figure, s, A);
            check_events(s);
            if (const int moved = apply_move_key(figure, A); moved >= 0) {
                record.last_moved = moved;
                record_step(path, step_of_key(A), figure.II);
            }
            show_path(s, {path.start, path_text(path.steps), refused});
            check_events(s);
            draw_figure(figure, s, aids);
            show_readout(s, figure, aids.measures, before.measures);
            if (aids.proof || before.proof) show_proof(s, figure, aids.proof);
            for (;;) {
                check_events(s);
                if (poll_key(s).empty()) break;
            }
        }
        ask_quit(s, A);
    }
}
