/*
 * R and X draw and erase dots through the same toggle call, so r.dots must list exactly the dots
 * drawn.
 */
#include "record.h"

#include <cmath>

#include "figure.h"
#include "palette_codes.h"

bool apply_record_key(Record& r, const Figure& f, Screen& s, std::string_view key) {
    if (key == "X" || key == "x") {
        for (const Point& p : r.dots) {
            check_events(s);
            toggle_dot(s, p, dots_code);
        }
        r.dots.clear();
        return true;
    }
    if (key != "R" && key != "r") return false;
    const Point v = vertices(f)[static_cast<std::size_t>(r.last_moved)];
    // Rounded, so nearby positions compare equal below: 10.6 and 11.2 both give 11.
    const Point at{std::round(v.x), std::round(v.y)};
    // Toggling a listed dot again would erase it; the key still counts as handled.
    for (const Point& p : r.dots)
        if (p.x == at.x && p.y == at.y) return true;
    r.dots.push_back(at);
    check_events(s);
    toggle_dot(s, at, dots_code);
    return true;
}
