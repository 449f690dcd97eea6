// Model-based test: long random key scripts run through the demonstration on the headless screen,
// each checked against a model that keeps the figure's values and state and renders from scratch.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <sstream>

#include "aids.h"
#include "demo_support.h"
#include "figure.h"
#include "marks.h"
#include "measures.h"
#include "move_rows.h"
#include "passes.h"
#include "proof.h"
#include "readout.h"
#include "support.h"
#include "texts.h"

namespace {

using Batch = std::vector<std::string>;  // keys that arrive together, while the program is busy
using Script = std::vector<Batch>;

// The model: vertex positions, the aids, moving or asking, ended. Its move table is written out
// afresh here.
struct Model {
    float v[8] = {100, 50, 50, 300, 500, 350, 600, 100};  // AX AY BX BY CX CY DX DY
    bool diagonals = false, measures = false, bright = false, marks = false;
    int proof = 0;                       // the proof's step, 0 when off
    std::set<std::pair<int, int>> dots;  // where R left one
    int last_moved = 3;                  // the vertex the last move key moved, D at first
    bool asking = false;
    bool ended = false;

    void aid(const std::string& k) {
        if (k == "T" || k == "t") diagonals = !diagonals;
        if (k == "S" || k == "s") measures = !measures;
        if (k == "L" || k == "l") bright = !bright;
        if (k == "M" || k == "m") marks = !marks;
        if (k == "P" || k == "p") proof = (proof + 1) % 4;
        if (k == "R" || k == "r") dots.insert({int(v[2 * last_moved]), int(v[2 * last_moved + 1])});
        if (k == "X" || k == "x") dots.clear();
    }

    void move(const std::string& k) {
        for (const MoveRow& r : move_rows)
            if (k == r.key) v[r.coordinate] += r.delta, last_moved = r.coordinate / 2;
    }

    // The keys of one batch reach the program in order: in the move loop the first is handled and
    // the rest drained; the prompt reads them one by one; after 9 the new move loop takes the next.
    void take(Batch batch) {
        std::size_t i = 0;
        while (i < batch.size() && !ended) {
            const std::string k = batch[i++];
            if (!asking) {
                move(k);
                aid(k);
                i = batch.size();
                asking = k == "0";
            } else if (k == "0") {
                ended = true;
            } else if (k == "9") {
                Model fresh;  // a restart keeps the aids, not the dots
                fresh.diagonals = diagonals, fresh.measures = measures, fresh.bright = bright, fresh.marks = marks;
                fresh.proof = proof;
                *this = fresh;
            }
        }
    }
};

Figure model_figure(const Model& m) {
    Figure f{};
    reset_figure(f);
    float* fields[] = {&f.AX, &f.AY, &f.BX, &f.BY, &f.CX, &f.CY, &f.DX, &f.DY};
    for (int i = 0; i < 8; ++i) *fields[i] = m.v[i];
    return f;
}

// The figure drawn afresh with its aids; a dot's pixels show the lines under it, without the
// labels, toggled with the dots' code 9.
void model_render(const Model& m, Screen& s) {
    std::fill(s.plane.px.begin(), s.plane.px.end(), std::uint8_t{0});
    Figure f = model_figure(m);
    Aids aids;
    aids.diagonals = m.diagonals;
    aids.marks = m.marks;
    aids.proof = m.proof;
    draw_figure(f, s, aids);
    if (m.dots.empty()) return;
    HeadlessScreen lines;
    compute_midpoints(f);
    const Point abcd[] = {{f.AX, f.AY}, {f.BX, f.BY}, {f.CX, f.CY}, {f.DX, f.DY}, {f.AX, f.AY}};
    const Point efgh[] = {{f.EX, f.EY}, {f.FX, f.FY}, {f.GX, f.GY}, {f.HX, f.HY}, {f.EX, f.EY}};
    const Point ac_bd[] = {{f.AX, f.AY}, {f.CX, f.CY}, {f.BX, f.BY}, {f.DX, f.DY}};
    draw_polyline(lines.screen, abcd, 15);
    draw_polyline(lines.screen, efgh, 11);
    if (m.diagonals || m.proof) draw_segments(lines.screen, std::span(ac_bd, m.diagonals ? 4 : 2), 14);
    if (m.proof) draw_segments(lines.screen, emphasis_ends(f, m.proof), 10);
    if (m.marks) draw_segments(lines.screen, mark_ends(f, m.diagonals), 12);
    for (const auto& [x, y] : m.dots)
        for_each_dot_pixel(x, y, [&](int px, int py) {
            const int i = py * Plane::width + px;
            s.plane.px[i] = lines.screen.plane.px[i] ^ 9;
        });
}

std::string describe(const std::string& k) {
    static const std::pair<std::string, const char*> names[] = {
        {key(key_page_down), "PageDown"},
        {key(key_delete), "Delete"},
        {key(key_home), "Home"},
        {key(key_end), "End"},
        {key(key_right), "Right"},
        {key(key_left), "Left"},
        {key(key_up), "Up"},
        {key(key_down), "Down"},
        {key(key_enter), "Enter"},
        {key(key_escape), "Esc"},
        {key(key_tab), "Tab"},
        {key(key_backspace), "Backspace"},
    };
    for (const auto& [text, name] : names)
        if (k == text) return name;
    return "\"" + k + "\"";
}

std::string describe(const Script& script) {
    std::ostringstream out;
    for (const Batch& b : script) {
        out << (b.size() == 1 ? "" : "[");
        for (std::size_t i = 0; i < b.size(); ++i) out << (i ? " " : "") << describe(b[i]);
        out << (b.size() == 1 ? " " : "] ");
    }
    return out.str();
}

// Runs the script; returns the first disagreement with the model, if any.
std::optional<std::string> check_script(const Script& script) {
    HeadlessScreen h;
    HeadlessScreen reference;
    Model model;
    std::optional<std::string> fault;
    h.backend.batches = script;
    h.backend.on_wait = [&](Screen& s) {
        if (fault) throw HeadlessEnd{-2};
        const int handled = h.backend.waits - 1;
        if (handled > 0) model.take(script[handled - 1]);
        const auto where = " after " + std::to_string(handled) + " batches";
        if (model.ended) {
            fault = "the program still runs after 0 at the prompt" + where;
            return;
        }
        model_render(model, reference.screen);
        if (s.plane.px != reference.screen.plane.px) fault = "the plane differs from a fresh render" + where;
        // Rows 23 and 24 hold the readout, the prompt's row right of its names.
        const ProofRows proof = proof_rows(model_figure(model), model.proof);
        for (int r = 0; r < TextGrid::rows - 2 && !fault; ++r) {
            const std::string want = model.proof && r == 21   ? proof.first
                                     : model.proof && r == 22 ? proof.second
                                                              : expected_row(r, model.asking);
            if (row_text(s.text, r) != want) fault = "text row " + std::to_string(r) + " is wrong" + where;
        }
        if (!fault && row_text(s.text, 23, 40, 80) != (model.asking ? quit_prompt.text : ""))
            fault = "the prompt is wrong" + where;
        const ReadoutLines lines = model.measures ? readout_lines(model_figure(model)) : ReadoutLines{};
        if (!fault && row_text(s.text, 24) != lines.numbers) fault = "row 24 is wrong" + where;
        if (!fault && row_text(s.text, 23, 0, 40) != lines.names) fault = "row 23's names are wrong" + where;
        if (!fault && s.colours != (model.bright ? &bright_palette : &palette)) fault = "the colours are wrong" + where;
        if (!fault && s.keys.count != 0) fault = "keys were left to replay" + where;
    };
    const int code = run_headless(h.backend, h.screen, run_demo_main);
    if (fault) return fault;
    if (code == 0) {
        Model end;
        for (const Batch& b : script) end.take(b);
        if (!end.ended) return "the program ended, the model did not";
    } else if (code != -1) {
        return "the program ended with code " + std::to_string(code);
    }
    return std::nullopt;
}

// Drops batches, then keys within batches, while the script still fails.
Script shrink(Script script) {
    for (bool progress = true; progress;) {
        progress = false;
        for (std::size_t i = 0; i < script.size(); ++i) {
            Script shorter = script;
            shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(i));
            if (check_script(shorter)) {
                script = shorter;
                progress = true;
                --i;
            }
        }
        for (std::size_t i = 0; i < script.size(); ++i) {
            for (std::size_t j = 0; script[i].size() > 1 && j < script[i].size(); ++j) {
                Script shorter = script;
                shorter[i].erase(shorter[i].begin() + static_cast<std::ptrdiff_t>(j));
                if (check_script(shorter)) {
                    script = shorter;
                    progress = true;
                    --j;
                }
            }
        }
    }
    return script;
}

const std::vector<std::string> move_keys = [] {
    std::vector<std::string> out;
    for (const MoveRow& r : move_rows) out.push_back(r.key);
    return out;
}();
const std::vector<std::string> aid_keys = {"T", "t", "S", "s", "L", "l", "M", "m", "P", "p", "R", "r", "X", "x"};
const std::vector<std::string> other_keys = {
    "4", "6", "Y", "y", "a", "Z", key(key_enter), key(key_escape), key(key_tab), key(key_backspace), ".", "*"};

// A random script that ends the program at most at its last batch.
Script random_script(std::mt19937& rng, std::size_t keys) {
    Script script;
    Model model;
    std::size_t count = 0;
    auto pick = [&](const std::vector<std::string>& from) { return from[rng() % from.size()]; };
    while (count < keys) {
        Batch b;
        const unsigned kind = rng() % 100;
        const std::size_t n = kind < 8 ? 0 : kind < 88 ? 1 : 2 + rng() % 6;  // no key, one key, a burst
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned r = rng() % 100;
            b.push_back(r < 65   ? pick(move_keys)
                        : r < 72 ? pick(aid_keys)
                        : r < 80 ? pick(other_keys)
                        : r < 90 ? "0"
                                 : "9");
        }
        Model next = model;
        next.take(b);
        if (next.ended && count + 50 < keys) continue;  // end only near the end
        model = next;
        count += b.size();
        script.push_back(b);
        if (model.ended) break;
    }
    return script;
}

TEST(Model, RandomKeyScriptsMatchTheModel) {
    std::size_t total = 0;
    for (unsigned seed = 1; total < 100000; ++seed) {
        std::mt19937 rng(seed);
        const Script script = random_script(rng, 2000);
        for (const Batch& b : script) total += b.size();
        if (const auto fault = check_script(script)) {
            const Script small = shrink(script);
            FAIL() << "seed " << seed << ": " << *fault << "\nshortest script that shows it: " << describe(small)
                   << "\n(" << check_script(small).value_or("?") << ")";
        }
    }
    std::printf("checked %zu keys\n", total);
}

}  // namespace
