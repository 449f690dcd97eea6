// Prints what the program tells the page at start, as the page's tests take it: the facts the main
// routine reports before its first wait, the events' tags and the window's shortcuts.
//   page_told > told.json   {"facts": {...}, "tags": {...}, "shortcuts": "..."}
#include <cstdio>
#include <string>

#include "demo_support.h"
#include "web_events.h"
#include "web_keys.h"

int main() {
    HeadlessScreen h;
    std::string facts;
    h.backend.on_wait = [&](Screen& s) { facts = reported(s, "facts"); };
    run_headless(h.backend, h.screen, run_demo_main);
    std::string shortcuts;
    for (const char c : shortcuts_for_page()) shortcuts += c == '\t' ? std::string("\\t") : c == '\n' ? std::string("\\n") : std::string(1, c);
    std::printf("{\"facts\":%s,\"tags\":%s,\"shortcuts\":\"%s\"}\n", facts.c_str(), event_tags_for_page().c_str(), shortcuts.c_str());
    return facts.empty() ? 1 : 0;
}
