/*
 * Keeps each topic's latest text beside the one last told, so a telling passes on only
 * differences; picture requests go to the one registered maker.
 */
#include "channel.h"

#include <utility>

#include "screen.h"

void report(Screen& s, std::string_view topic, std::string text) {
    s.input.polled_empty = false;
    for (Reports::Topic& t : s.reports.topics)
        if (t.name == topic) {
            t.text = std::move(text);
            return;
        }
    // The told text starts empty, so a topic first reported with an empty text is not told.
    s.reports.topics.push_back({std::string(topic), std::move(text), ""});
}

// The view points into the stored topic, so it must not be kept across a later report.
std::string_view reported_text(const Screen& s, std::string_view topic) {
    for (const Reports::Topic& t : s.reports.topics)
        if (t.name == topic) return t.text;
    return {};
}

void tell_reports(Screen& s, const std::function<void(const std::string&, const std::string&)>& tell) {
    for (Reports::Topic& t : s.reports.topics) {
        // Only the two ends are compared: a text that went from A to B and back to A between calls
        // is not told.
        if (t.text == t.told) continue;
        t.told = t.text;
        tell(t.name, t.text);
    }
}

void set_picture_maker(Screen& s, PictureMaker maker) { s.picture_maker = std::move(maker); }

Picture make_picture(const Screen& s, std::string_view name, std::string_view words, const PixelFormat& f) {
    // Calling an empty std::function would throw, so without a maker the result is an empty
    // picture, 0 x 0.
    return s.picture_maker ? s.picture_maker(name, words, f) : Picture{};
}
