/*
 * Turns a placement's "name=value" words into LinkWords and back, and checks that points fit in a
 * link.
 */
#include "link.h"

#include <algorithm>
#include <cmath>

#include "screen.h"

LinkWords words_of(const Placement& p) {
    LinkWords out;
    // Must keep the order of link_word_names, whose index picks the field.
    std::string* const fields[] = {&out.aids, &out.path, &out.task};
    for (const std::string& word : p.words) {
        const std::size_t eq = word.find('=');
        const auto at = std::find(link_word_names.begin(), link_word_names.end(), std::string_view(word).substr(0, eq));
        // Only the first "=" splits, so a value may hold more; a bare name is skipped.
        if (eq != std::string::npos && at != link_word_names.end())
            *fields[at - link_word_names.begin()] = word.substr(eq + 1);
    }
    return out;
}

Placement placement_of(std::span<const Point> points, const LinkWords& words) {
    Placement out{{points.begin(), points.end()}, {}};
    const std::string* const fields[] = {&words.aids, &words.path, &words.task};
    for (std::size_t i = 0; i < link_word_names.size(); ++i)
        out.words.push_back(std::string(link_word_names[i]) + "=" + *fields[i]);
    return out;
}

// The limit itself passes, a NaN coordinate fails, and no points at all pass, so callers check the
// count.
bool within_link_reach(std::span<const Point> points) {
    return std::all_of(points.begin(), points.end(),
                       [](const Point& p) { return std::fabs(p.x) <= link_reach && std::fabs(p.y) <= link_reach; });
}
