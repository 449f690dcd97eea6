#include "web_events.h"

#include <cstdlib>
#include <vector>

#include "font.h"

namespace {

struct Tag {
    const char* name;
    char tag;
    PageEvent::Kind kind;
};
constexpr Tag tags[] = {
    {"key", 'K', PageEvent::Kind::key},         {"text", 'T', PageEvent::Kind::text},
    {"move", 'B', PageEvent::Kind::move},       {"link", 'G', PageEvent::Kind::link},
    {"picture", 'C', PageEvent::Kind::picture}, {"pointer", 'P', PageEvent::Kind::pointer},
};

std::vector<std::string_view> fields(std::string_view e) {
    std::vector<std::string_view> out;
    for (std::size_t at = 0;;) {
        const std::size_t tab = e.find('\t', at);
        out.push_back(e.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
        if (tab == std::string_view::npos) return out;
        at = tab + 1;
    }
}

constexpr std::size_t most_placed = 16;  // points, and words, a link's event may carry

long long number(std::string_view text) { return std::strtoll(std::string(text).c_str(), nullptr, 10); }
// A whole number as an int: beyond an int's range it is taken as far as an int goes, never wrapped.
int clamped_int(std::string_view text) {
    const long long n = number(text);
    return n > 1000000000 ? 1000000000 : n < -1000000000 ? -1000000000 : static_cast<int>(n);
}

}  // namespace

PageEvent read_event(std::string_view line) {
    const auto f = fields(line);
    PageEvent e;
    PageEvent::Kind kind = PageEvent::Kind::none;
    for (const Tag& t : tags)
        if (f[0].size() == 1 && f[0][0] == t.tag) kind = t.kind;
    switch (kind) {
        case PageEvent::Kind::key:
            if (f.size() != 5) return e;
            e.command = f[1] == "1";
            e.key = f[2];
            e.code = f[3];
            e.repeat = f[4] == "1";
            break;
        case PageEvent::Kind::text: {
            if (f.size() != 2 || f[1].empty()) return e;
            std::size_t i = 0;
            e.text = next_char(f[1], i);
            break;
        }
        case PageEvent::Kind::move:
            if (f.size() != 4) return e;
            e.point = clamped_int(f[1]), e.dx = clamped_int(f[2]), e.dy = clamped_int(f[3]);
            break;
        case PageEvent::Kind::link:
            // The points' coordinates, then words, each "name=value"; at most most_placed points and words.
            // Coordinates far off are kept far off, past what the program takes, for the program to refuse.
            // A line of more fields than that can hold is refused before any is copied.
            if (f.size() > 1 + 3 * most_placed) return e;
            for (std::size_t k = 1; k < f.size(); ++k) {
                if (f[k].find('=') != std::string_view::npos) {
                    e.placement.words.emplace_back(f[k]);
                } else if (!e.placement.words.empty() || k + 1 >= f.size() ||
                           f[k + 1].find('=') != std::string_view::npos) {
                    return e;
                } else {
                    e.placement.points.push_back(
                        {static_cast<float>(clamped_int(f[k])), static_cast<float>(clamped_int(f[k + 1]))});
                    ++k;
                }
            }
            if (e.placement.points.size() > most_placed || e.placement.words.size() > most_placed) return e;
            break;
        case PageEvent::Kind::picture:
            if (f.size() < 2 || f[1].empty()) return e;
            e.name = f[1];
            if (f.size() > 2) e.words = line.substr(static_cast<std::size_t>(f[2].data() - line.data()));
            break;
        case PageEvent::Kind::pointer:
            if (f.size() != 6) return e;
            e.pointer = {f[1] == "down" ? PointerEvent::down
                         : f[1] == "up" ? PointerEvent::up
                                        : PointerEvent::move,
                         number(f[2]), clamped_int(f[3]), clamped_int(f[4]), clamped_int(f[5])};
            break;
        case PageEvent::Kind::none: return e;
    }
    e.kind = kind;
    return e;
}

std::string event_tags_for_page() {
    std::string out = "{";
    for (const Tag& t : tags) out += std::string(out.size() > 1 ? "," : "") + "\"" + t.name + "\":\"" + t.tag + "\"";
    return out + "}";
}
