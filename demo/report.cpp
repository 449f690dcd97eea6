/*
 * Tells the page about the lesson as JSON texts sent through the screen's reports, and answers its
 * request for a card. Small helpers build the JSON field by field, and the report functions fill
 * it from the figure, the aids, the path and the task. Shapes and kinds travel as positions in two
 * ordered arrays whose names go out with the facts, so a reader of link_facts needs those facts to
 * name them. The card is made on demand from the figure as it stands when the page asks.
 */
#include "report.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "aids.h"
#include "card.h"
#include "figure.h"
#include "measures.h"
#include "path.h"
#include "proof.h"
#include "readout.h"
#include "rows.h"
#include "screen.h"
#include "tasks.h"

namespace {

// A JSON object written field by field: {"name":value,...}.
struct Json {
    // Holds the object without its closing brace; a length over 1 means a field is already there
    // and the next one needs a comma.
    std::string text = "{";
    // The value goes in as it is, so it must already be JSON: a number, true, an array or a quoted
    // string. The name is not escaped either. Returning the object lets calls be chained on a
    // temporary within one expression.
    Json& with_raw(std::string_view name, std::string_view value) {
        text.append(text.size() > 1 ? ",\"" : "\"").append(name).append("\":").append(value);
        return *this;
    }
    Json& with_number(std::string_view name, long long n) { return with_raw(name, std::to_string(n)); }
    Json& with_string(std::string_view name, std::string_view value);
    // Gives a closed copy and leaves text open, so further fields can still be added.
    std::string closed() { return text + "}"; }
};

// Escapes quotes, backslashes and control characters; the bytes of UTF-8 text pass through
// unchanged. The cast to unsigned char matters where char is signed: those bytes would be negative
// there and count as control characters.
std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\u00";
            out += "0123456789abcdef"[c >> 4];
            out += "0123456789abcdef"[c & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

Json& Json::with_string(std::string_view name, std::string_view value) { return with_raw(name, json_string(value)); }

// A coordinate far off (keys go anywhere) is told as far, past what a link holds, never as an overflow.
long long coordinate(float c) { return std::isfinite(c) ? static_cast<long long>(std::clamp(c, -1e9f, 1e9f)) : 1000000000LL; }

// Gives "[[x,y],[x,y],[x,y],[x,y]]" in vertex order, each coordinate a whole number with its
// fraction dropped toward zero.
std::string points_text(const std::array<Point, 4>& v) {
    std::string out = "[";
    for (const Point& p : v)
        out.append(out.size() > 1 ? ",[" : "[").append(std::to_string(coordinate(p.x))).append(",").append(std::to_string(coordinate(p.y))).append("]");
    return out + "]";
}

// Every task the program knows, by name, with its goal: [{"name":"rhombus","goal":"..."},...].
std::string tasks_text() {
    std::string out = "[";
    for (const TaskText& t : task_texts())
        out.append(out.size() > 1 ? "," : "").append(Json{}.with_string("name", t.name).with_string("goal", t.goal).closed());
    return out + "]";
}

// The shapes of EFGH in the order a gallery groups them, and the kinds of ABCD in theirs.
constexpr Shape shapes_in_order[] = {Shape::square, Shape::rhombus, Shape::rectangle, Shape::parallelogram, Shape::collapsed};
// names_text lists these arrays for the page and index_in gives positions in them, so both must
// use the same order: Kind::crossed is told as 2 and stands third among the names.
constexpr Kind kinds_in_order[] = {Kind::convex, Kind::concave, Kind::crossed, Kind::collinear, Kind::coincident};

template <typename T, std::size_t N, typename Name>
std::string names_text(const T (&in_order)[N], Name name) {
    std::string out = "[";
    for (const T& t : in_order) out.append(out.size() > 1 ? "," : "").append(json_string(name(t)));
    return out + "]";
}

// A value not in the array gives N, one past the last name.
template <typename T, std::size_t N>
int index_in(const T (&in_order)[N], T t) {
    return static_cast<int>(std::find(std::begin(in_order), std::end(in_order), t) - std::begin(in_order));
}

}  // namespace

void report_facts(Screen& s, const Figure& first) {
    report(s, "facts", Json{}
                           .with_raw("first", points_text(vertices(first)))
                           .with_number("step", coordinate(first.II))
                           .with_string("letters", all_aid_letters())
                           .with_string("stepped", std::string(1, stepped_aid_letter))
                           .with_number("steps", proof_steps)
                           .with_number("steppedRow", proof_row)
                           .with_number("readoutRow", numbers_row)
                           .with_number("reach", link_reach)
                           .with_raw("tasks", tasks_text())
                           .with_raw("shapes", names_text(shapes_in_order, shape_name))
                           .with_raw("kinds", names_text(kinds_in_order, kind_name))
                           .closed());
}

std::string link_facts(const Figure& f, const Aids& aids, Task task, bool path_refused, bool task_refused) {
    const Measures m = measure(f);
    // A flat EFGH or two vertices on one point stay out of the table, the same two cases in which
    // task_met refuses every task.
    const bool counted = m.efgh != Shape::collapsed && m.abcd != Kind::coincident;
    // JSON booleans are bare words, so they go through with_raw; with_string would quote them.
    const auto yes = [](bool b) { return b ? "true" : "false"; };
    return Json{}
        .with_raw("vertices", points_text(vertices(f)))
        .with_string("aids", aid_letters(aids))
        .with_number("shape", index_in(shapes_in_order, m.efgh))
        .with_number("kind", index_in(kinds_in_order, m.abcd))
        .with_raw("equal", yes(m.equal))
        .with_raw("perpendicular", yes(m.perpendicular))
        .with_raw("table", yes(counted))
        .with_string("task", task_name(task))
        .with_raw("met", yes(task_met(m, task)))
        .with_raw("refused", Json{}.with_raw("path", yes(path_refused)).with_raw("task", yes(task_refused)).closed())
        .closed();
}

void report_aids(Screen& s, const Aids& aids) { report(s, "aids", json_string(aid_letters(aids))); }

// Off, both fields are still sent, as empty strings, whatever shape and kind hold.
void report_names(Screen& s, Shape shape, Kind kind, bool on) {
    report(s, "names", Json{}.with_string("shape", on ? shape_name(shape) : "").with_string("kind", on ? kind_name(kind) : "").closed());
}

void report_path(Screen& s, const Path& path, bool refused, int refusal) {
    report(s, "path", Json{}
                          .with_raw("start", points_text(path.start))
                          .with_raw("text", "\"" + path.text + "\"")  // digits and step letters, nothing to escape
                          .with_raw("refused", refused ? "true" : "false")
                          .with_number("refusal", refusal)
                          .closed());
}

// A bare true or false is a JSON text by itself, so no object is needed.
void report_replay(Screen& s, bool running) { report(s, "replay", running ? "true" : "false"); }

void report_task(Screen& s, std::string_view name, std::string_view said, int refusals) {
    report(s, "task", Json{}.with_string("name", name).with_string("said", said).with_number("refusal", refusals).closed());
}

// The limit itself is within reach: 100000 passes on either side of zero. A NaN coordinate fails
// the comparison, so such a figure counts as out of reach.
bool within_link_reach(const std::array<Point, 4>& v) {
    return std::all_of(v.begin(), v.end(), [](const Point& p) { return std::fabs(p.x) <= link_reach && std::fabs(p.y) <= link_reach; });
}

void offer_card(Screen& s, const Figure& shown, const Task& task) {
    // The screen, figure and task are captured by reference: the card shows their state when the
    // page asks, and all three must outlive the maker.
    set_picture_maker(s, [&s, &shown, &task](std::string_view name, std::string_view words, const PixelFormat& f) {
        if (name != "card") return Picture{};
        // The page's words: the date, whether its address is local, and the modules of the code per side.
        const std::size_t tab = words.find('\t'), tab2 = tab == std::string_view::npos ? tab : words.find('\t', tab + 1);
        // With no tab, substr runs to the end and the whole text is the date.
        const std::string_view date = words.substr(0, tab);
        // With one tab, tab2 is npos and the length becomes huge; substr stops at the end of the
        // words, so the rest is taken.
        const std::string_view where = tab == std::string_view::npos ? "" : words.substr(tab + 1, tab2 - tab - 1);
        // atoi needs a terminated string, which a view does not promise, hence the copy. Text that
        // does not begin with a number gives 0.
        const int modules = tab2 == std::string_view::npos ? 0 : std::atoi(std::string(words.substr(tab2 + 1)).c_str());
        // Whole pixels per module, with the quiet zone counted on both sides. A count outside 1 to
        // 177 gives 0, which also keeps the division from meeting an unusable count.
        const int cell = modules > 0 && modules <= 177 ? card_code_side / (modules + 2 * card_quiet_zone) : 0;
        // The first test that holds gives the reason the band tells: a local page comes before a
        // figure out of reach, and that before a code whose modules would be too small.
        const CardLink link = where == "local"                     ? CardLink::local
                              : !within_link_reach(vertices(shown)) ? CardLink::beyond
                              : cell < card_least_module            ? CardLink::too_long
                                                                    : CardLink::shown;
        const Measures m = measure(shown);
        const ReadoutLines lines = readout_lines(m);
        // Empty when no task is set, and then the names stand without the wide space and the task.
        const std::string asked = task_card_text(m, task);
        const CardText text{std::string(shape_name(m.efgh)) + "　" + kind_name(m.abcd),
                            asked.empty() ? lines.names : lines.names + "　" + asked, lines.numbers};
        Picture out{card_width, card_height, compose_card(s, text, f, date, link), "{}"};
        if (link == CardLink::shown) {
            // Rounding cell down leaves side at most card_code_side. The code is centred in the
            // square of that size at the card's bottom right; 7 spare pixels leave 3 before it and
            // 4 after.
            const int side = (modules + 2 * card_quiet_zone) * cell;
            const int x = card_width - card_code_side + (card_code_side - side) / 2;
            const int y = card_height - card_code_side + (card_code_side - side) / 2;
            out.words = Json{}.with_number("x", x).with_number("y", y).with_number("cell", cell).with_number("quiet", card_quiet_zone).closed();
        }
        return out;
    });
}
