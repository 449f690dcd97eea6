// Prints what the program tells the page at start, as the page's tests take it: the facts the main
// routine reports before its first wait, the events' tags and the window's shortcuts; and, for the
// tests of the colours, both palettes and the codes of the figure's lines.
//   page_told > told.json   {"facts": {...}, "tags": {...}, "shortcuts": "...", "plane": [w, h], "palettes": {...},
//                            "lines": {...}}
#include <cstdio>
#include <string>

#include "demo_support.h"
#include "palette_codes.h"
#include "web_events.h"
#include "web_keys.h"

int main() {
    HeadlessScreen h;
    std::string facts;
    h.backend.on_wait = [&](Screen& s) { facts = reported(s, "facts"); };
    run_headless(h.backend, h.screen, run_demo_main);
    std::string shortcuts;
    for (const char c : shortcuts_for_page())
        shortcuts += c == '\t' ? std::string("\\t") : c == '\n' ? std::string("\\n") : std::string(1, c);
    const auto colours = [](const std::array<Rgb, 16>& p) {
        std::string out = "[";
        for (const Rgb& c : p)
            out += (out.size() > 1 ? ",[" : "[") + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                   std::to_string(c.b) + "]";
        return out + "]";
    };
    std::printf(
        "{\"facts\":%s,\"tags\":%s,\"shortcuts\":\"%s\",\"plane\":[%d,%d],\"palettes\":{\"dark\":%s,\"bright\":%s},"
        "\"lines\":{\"abcd\":%d,\"efgh\":%d,\"diagonals\":%d}}\n",
        facts.c_str(), event_tags_for_page().c_str(), shortcuts.c_str(), Plane::width, Plane::height,
        colours(palette).c_str(), colours(bright_palette).c_str(), outline_abcd, outline_efgh, diagonals_code);
    return facts.empty() ? 1 : 0;
}
