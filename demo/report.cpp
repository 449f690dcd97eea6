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

namespace {

// A JSON object written field by field: {"name":value,...}.
struct Json {
    std::string text = "{";
    Json& raw(std::string_view name, std::string_view value) {
        text.append(text.size() > 1 ? ",\"" : "\"").append(name).append("\":").append(value);
        return *this;
    }
    Json& number(std::string_view name, long long n) { return raw(name, std::to_string(n)); }
    Json& string(std::string_view name, std::string_view value);
    std::string done() { return text + "}"; }
};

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

Json& Json::string(std::string_view name, std::string_view value) { return raw(name, json_string(value)); }

// A coordinate far off (keys go anywhere) is told as far, past what a link holds, never as an overflow.
long long coordinate(float c) { return std::isfinite(c) ? static_cast<long long>(std::clamp(c, -1e9f, 1e9f)) : 1000000000LL; }

std::string points_text(const std::array<Point, 4>& v) {
    std::string out = "[";
    for (const Point& p : v)
        out.append(out.size() > 1 ? ",[" : "[").append(std::to_string(coordinate(p.x))).append(",").append(std::to_string(coordinate(p.y))).append("]");
    return out + "]";
}

}  // namespace

void report_facts(Screen& s, const Figure& first) {
    report(s, "facts", Json{}
                           .raw("first", points_text(vertices(first)))
                           .number("step", coordinate(first.II))
                           .string("letters", all_aid_letters())
                           .string("stepped", std::string(1, stepped_aid_letter))
                           .number("steps", proof_steps)
                           .number("steppedRow", proof_row)
                           .number("readoutRow", numbers_row)
                           .number("reach", link_reach)
                           .done());
}

void report_aids(Screen& s, const Aids& aids) { report(s, "aids", json_string(aid_letters(aids))); }

void report_names(Screen& s, Shape shape, Kind kind, bool on) {
    report(s, "names", Json{}.string("shape", on ? shape_name(shape) : "").string("kind", on ? kind_name(kind) : "").done());
}

void report_path(Screen& s, const Path& path, bool refused, int refusal) {
    report(s, "path", Json{}
                          .raw("start", points_text(path.start))
                          .string("text", path_text(path.steps))
                          .raw("refused", refused ? "true" : "false")
                          .number("refusal", refusal)
                          .done());
}

void report_replay(Screen& s, bool running) { report(s, "replay", running ? "true" : "false"); }

bool within_link_reach(const std::array<Point, 4>& v) {
    return std::all_of(v.begin(), v.end(), [](const Point& p) { return std::fabs(p.x) <= link_reach && std::fabs(p.y) <= link_reach; });
}

void offer_card(Screen& s, const Figure& shown) {
    set_picture_maker(s, [&s, &shown](std::string_view name, std::string_view words, const PixelFormat& f) {
        if (name != "card") return Picture{};
        // The page's words: the date, whether its address is local, and the modules of the code per side.
        const std::size_t tab = words.find('\t'), tab2 = tab == std::string_view::npos ? tab : words.find('\t', tab + 1);
        const std::string_view date = words.substr(0, tab);
        const std::string_view where = tab == std::string_view::npos ? "" : words.substr(tab + 1, tab2 - tab - 1);
        const int modules = tab2 == std::string_view::npos ? 0 : std::atoi(std::string(words.substr(tab2 + 1)).c_str());
        const int cell = modules > 0 && modules <= 177 ? card_code_side / (modules + 2 * card_quiet_zone) : 0;
        const CardLink link = where == "local"                     ? CardLink::local
                              : !within_link_reach(vertices(shown)) ? CardLink::beyond
                              : cell < card_least_module            ? CardLink::too_long
                                                                    : CardLink::shown;
        const Measures m = measure(shown);
        const ReadoutLines lines = readout_lines(m);
        const CardText text{std::string(shape_name(m.efgh)) + "　" + kind_name(m.abcd), lines.names, lines.numbers};
        Picture out{card_width, card_height, compose_card(s, text, f, date, link), "{}"};
        if (link == CardLink::shown) {
            const int side = (modules + 2 * card_quiet_zone) * cell;
            const int x = card_width - card_code_side + (card_code_side - side) / 2;
            const int y = card_height - card_code_side + (card_code_side - side) / 2;
            out.words = Json{}.number("x", x).number("y", y).number("cell", cell).number("quiet", card_quiet_zone).done();
        }
        return out;
    });
}
