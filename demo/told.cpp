/*
 * Gathers what the page needs to know about the lesson and sends it as JSON through the screen's
 * reports. report_facts gives the constants, names and layout that hold for the whole run; the
 * other reports tell what changes. link_facts returns its text instead of sending it, and its
 * shape and kind are positions in the name lists of the facts. The JSON pieces come from shared
 * helpers, and the names, tasks and measures from the modules that own them.
 */
#include "told.h"

#include <algorithm>
#include <string>

#include "aids.h"
#include "figure.h"
#include "font.h"
#include "json.h"
#include "labels.h"
#include "link.h"
#include "measures.h"
#include "path.h"
#include "proof.h"
#include "readout.h"
#include "rows.h"
#include "screen.h"
#include "tasks.h"
#include "text_grid.h"

namespace {

// Every task the program knows, by name, with its goal: [{"name":"rhombus","goal":"..."},...].
std::string tasks_text() {
    return json_list(task_texts(), [](const TaskText& t) {
        return Json{}.with_string("name", t.name).with_string("goal", t.goal).closed();
    });
}

// The shapes of EFGH in the order a gallery groups them, and the kinds of ABCD in theirs.
constexpr Shape shapes_in_order[] = {Shape::square, Shape::rhombus, Shape::rectangle, Shape::parallelogram,
                                     Shape::collapsed};
// The facts list the names in this order and link_facts sends positions in it, so Kind::concave is
// told as 1. Moving an entry changes both together; a kind left out would get an index with no
// name.
constexpr Kind kinds_in_order[] = {Kind::convex, Kind::concave, Kind::crossed, Kind::collinear, Kind::coincident};

// Name turns an element into text, which is then quoted and escaped, so enumerators and ready
// texts can share this one function.
template <typename Range, typename Name>
std::string names_text(const Range& in_order, Name name) {
    return json_list(in_order, [&name](const auto& t) { return json_string(name(t)); });
}
// For lists that hold their texts already, such as vertex_names, where there is nothing to look
// up.
const auto as_is = [](std::string_view text) { return text; };

// Where the labels stand, A to H: [{"at":[from,to],"dx":...,"dy":...,"side":16},...] (labels.h).
std::string labels_text() {
    // The offsets are told as whole numbers, any fraction dropped toward zero, and the side is the
    // same for every label.
    return json_list(label_places, [](const LabelPlace& l) {
        return Json{}
            .with_raw("at", "[" + std::to_string(l.from) + "," + std::to_string(l.to) + "]")
            .with_number("dx", static_cast<long long>(l.dx))
            .with_number("dy", static_cast<long long>(l.dy))
            .with_number("side", label_side)
            .closed();
    });
}

// The link's words by what they carry, each with the name the page writes it by: {"aids":"aids",...}.
std::string words_text() {
    // Each name is both key and value: the key says what the word carries, the value how a link
    // writes it.
    Json out;
    for (const std::string_view name : link_word_names) out.with_string(name, name);
    return out.closed();
}

// Gives the position of the first match, or N when there is none; the page counts from 0, as the
// lists in the facts do.
template <typename T, std::size_t N>
int index_in(const T (&in_order)[N], T t) {
    return static_cast<int>(std::find(std::begin(in_order), std::end(in_order), t) - std::begin(in_order));
}

}  // namespace

// Besides the first figure's vertices and its step, everything here comes from constants and
// tables, so the page need not repeat them. Points, lists and nested objects go through with_raw
// because they are JSON already; with_string would quote them whole. The replay key is sent as its
// UTF-8 text, so a button can give back exactly that.
void report_facts(Screen& s, const Figure& first) {
    report(s, "facts",
           Json{}
               .with_raw("first", json_points(vertices(first)))
               .with_raw("vertexNames", names_text(vertex_names, as_is))
               .with_raw("labels", labels_text())
               .with_raw("grid", "[" + std::to_string(TextGrid::columns) + "," + std::to_string(TextGrid::rows) + "]")
               .with_number("step", json_coordinate(first.II))
               .with_string("letters", all_aid_letters())
               .with_string("stepped", std::string(1, stepped_aid_letter))
               .with_number("steps", proof_steps)
               .with_number("steppedRow", proof_row)
               .with_number("readoutRow", numbers_row)
               .with_number("reach", link_reach)
               .with_raw("words", words_text())
               .with_number("quoted", quoted_characters)
               .with_raw("keys", Json{}.with_string("replay", utf8_of(key_replay)).closed())
               .with_raw("tasks", tasks_text())
               .with_raw("shapes", names_text(shapes_in_order, shape_name))
               .with_raw("kinds", names_text(kinds_in_order, kind_name))
               .closed());
}

// Measures the figure once and draws shape, kind, the diagonals' two tests and the task's result
// from that, so the fields cannot disagree. The refusals are passed in, since the figure does not
// show what its link was refused.
std::string link_facts(const Figure& f, const Aids& aids, Task task, bool path_refused, bool task_refused) {
    const Measures m = measure(f);
    // Matches the cases task_met turns down: a figure outside the table never has met true.
    const bool counted = m.efgh != Shape::collapsed && m.abcd != Kind::coincident;
    return Json{}
        .with_raw("vertices", json_points(vertices(f)))
        .with_string("aids", aid_letters(aids))
        .with_number("shape", index_in(shapes_in_order, m.efgh))
        .with_number("kind", index_in(kinds_in_order, m.abcd))
        .with_bool("equal", m.equal)
        .with_bool("perpendicular", m.perpendicular)
        .with_bool("table", counted)
        .with_string("task", task_name(task))
        .with_bool("met", task_met(m, task))
        .with_raw("refused", Json{}.with_bool("path", path_refused).with_bool("task", task_refused).closed())
        .closed();
}

void report_aids(Screen& s, const Aids& aids) { report(s, "aids", json_string(aid_letters(aids))); }

// Off, the object keeps both fields with empty strings, so the page reads the same form either
// way.
void report_names(Screen& s, Shape shape, Kind kind, bool on) {
    report(s, "names",
           Json{}
               .with_string("shape", on ? shape_name(shape) : "")
               .with_string("kind", on ? kind_name(kind) : "")
               .closed());
}

// Start and text go together: the text holds the steps taken from those vertices. The number lets
// two refusals in a row differ even when all else is equal.
void report_path(Screen& s, const Path& path, bool refused, int refusal) {
    report(s, "path",
           Json{}
               .with_raw("start", json_points(path.start))
               .with_raw("text", "\"" + path.text + "\"")  // digits and step letters, nothing to escape
               .with_bool("refused", refused)
               .with_number("refusal", refusal)
               .closed());
}

void report_replay(Screen& s, bool running) { report(s, "replay", running ? "true" : "false"); }

// An empty name means no task and an empty said means nothing to announce; both are still sent.
void report_task(Screen& s, std::string_view name, std::string_view said, int task_refusals) {
    report(s, "task",
           Json{}.with_string("name", name).with_string("said", said).with_number("refusal", task_refusals).closed());
}
