// The page's events, the one gate of what the page hands the program. The page (app/web/events.js)
// writes each event as one line of tab-separated fields, the first its tag, after the table below,
// which the program tells it at start (event_tags_for_page):
//   key      K command key code repeat    a key (command: Ctrl, Alt or Meta held; 1 or 0)
//   text     T text                       a page's key with a text of its own (0, 9, or one the program told)
//   move     B point dx dy                an on-screen move key
//   link     G x y ... name=value ...   points placed at once, then the link's words by name (the program's)
//   picture  C name [words]               a picture: save, copy, or one of the program's own with the page's words
//   pointer  P kind id x y per96          a pointer on the canvas: down, move or up at device pixel (x, y)
// Pure; builds and is tested anywhere.
#pragma once

#include <string>
#include <string_view>

#include "drag.h"
#include "screen.h"

struct PageEvent {
    enum class Kind { none, key, text, move, link, picture, pointer } kind = Kind::none;
    std::string key, code;  // key: KeyboardEvent.key and .code
    bool command = false, repeat = false;
    char32_t text = 0;              // text
    int point = 0, dx = 0, dy = 0;  // move
    Placement placement;            // link
    std::string name, words;        // picture
    PointerEvent pointer{};         // pointer
};

// The event a line stands for; none for a line off the table.
PageEvent read_event(std::string_view line);

// The table's tags by name, as JSON: {"key":"K",...}.
std::string event_tags_for_page();
