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

// A coordinate far off (keys go anywhere) is told as far, past what a link holds, never as an overflow.
std::string coordinate_text(float c) {
    return std::to_string(std::isfinite(c) ? static_cast<long long>(std::clamp(c, -1e9f, 1e9f)) : 1000000000LL);
}

std::string points_text(const std::array<Point, 4>& v) {
    std::string out = "[";
    for (const Point& p : v) out += (out.size() > 1 ? ",[" : "[") + coordinate_text(p.x) + "," + coordinate_text(p.y) + "]";
    return out + "]";
}

}  // namespace

void report_facts(Screen& s, const Figure& first) {
    report(s, "facts",
           "{\"first\":" + points_text(vertices(first)) + ",\"step\":" + coordinate_text(first.II) +
               ",\"letters\":" + json_string(all_aid_letters()) + ",\"stepped\":" + json_string(std::string(1, stepped_aid_letter)) +
               ",\"steps\":" + std::to_string(proof_steps) + ",\"steppedRow\":" + std::to_string(proof_row) +
               ",\"readoutRow\":" + std::to_string(numbers_row) + ",\"reach\":" + std::to_string(link_reach) + "}");
}

void report_aids(Screen& s, const Aids& aids) { report(s, "aids", json_string(aid_letters(aids))); }

void report_names(Screen& s, Shape shape, Kind kind, bool on) {
    report(s, "names", "{\"shape\":" + json_string(on ? shape_name(shape) : "") + ",\"kind\":" + json_string(on ? kind_name(kind) : "") + "}");
}

void report_path(Screen& s, const Path& path, bool refused) {
    report(s, "path", "{\"start\":" + points_text(path.start) + ",\"text\":" + json_string(path_text(path.steps)) +
                          ",\"refused\":" + (refused ? "true" : "false") + "}");
}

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
            out.words = "{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + ",\"cell\":" + std::to_string(cell) +
                        ",\"quiet\":" + std::to_string(card_quiet_zone) + "}";
        }
        return out;
    });
}
