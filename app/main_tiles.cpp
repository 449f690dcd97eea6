// Entry of the gallery's program, a module of its own beside midpoints.js: for a link, the picture a
// fresh open of it shows at the gallery's size, and what its figure is. One call a link; it has no
// loop, no events and no wait, and shares nothing with a main page.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "demo.h"
#include "figure.h"
#include "frame.h"
#include "screen.h"
#include "tiles_window.h"
#include "told.h"
#include "web_events.h"

namespace {

constexpr int largest_tile = 4096;            // a side in device pixels: what a page may ask for
constexpr std::size_t longest_event = 16384;  // a link's event: four points, aids, a path of 2000 steps, a task

char* copied(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

}  // namespace

extern "C" {

// {"facts": the main page's facts (told.h), "tags": the events' tags (web_events.h), "plane": its size,
// "largest": the largest side a picture may be asked for}; the caller frees it.
EMSCRIPTEN_KEEPALIVE char* tile_facts() {
    const auto s = std::make_unique<Screen>();
    Figure first{};
    reset_figure(first);
    report_facts(*s, first);
    return copied("{\"facts\":" + std::string(reported_text(*s, "facts")) + ",\"tags\":" + event_tags_for_page() +
                  ",\"plane\":[" + std::to_string(Plane::width) + "," + std::to_string(Plane::height) +
                  "],\"largest\":" + std::to_string(largest_tile) + "}");
}

// Draws the figure of a link event (the page's, as events.js writes it) into rgba, width x height
// pixels of 4 bytes, as the main page's frame at that size; returns link_facts (told.h), which the
// caller frees, or null for anything but a link event or a size out of range.
EMSCRIPTEN_KEEPALIVE char* tile(const char* event, int width, int height, std::uint32_t* rgba) {
    if (!event || !rgba || width < 1 || height < 1 || width > largest_tile || height > largest_tile) return nullptr;
    const std::string_view line(event, strnlen(event, longest_event + 1));
    if (line.size() > longest_event) return nullptr;
    PageEvent e = read_event(line);
    if (e.kind != PageEvent::Kind::link) return nullptr;
    Backend never_waits;  // tiles_window.h: a wait would be a fault
    const auto s = std::make_unique<Screen>();
    s->backend = &never_waits;
    const std::string facts = open_link(*s, std::move(e.placement));
    compose_frame(*s, {rgba, width, width, height}, rgba_bytes);
    return copied(facts);
}
}
