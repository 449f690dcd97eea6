// Helpers of the main routine's tests: the routine as run_headless takes it, and a fresh render.
#pragma once

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

#include "demo.h"
#include "figure.h"
#include "link.h"
#include "passes.h"
#include "support.h"

inline void run_demo_main(Screen& s) { run_demo(s); }

// The plane with the figure drawn once on a fresh screen, from the initial position changed by shape.
inline Plane fresh_render(void (*shape)(Figure&)) {
    HeadlessScreen h;
    Figure f{};
    reset_figure(f);
    if (shape) shape(f);
    draw_figure(f, h.screen);
    return h.screen.plane;
}

// The figure's two outlines alone, with no labels or aids: what a dot shows under itself.
inline Plane outlines_of(void (*shape)(Figure&)) {
    HeadlessScreen h;
    Figure f{};
    reset_figure(f);
    if (shape) shape(f);
    compute_midpoints(f);
    const Point abcd[] = {{f.AX, f.AY}, {f.BX, f.BY}, {f.CX, f.CY}, {f.DX, f.DY}, {f.AX, f.AY}};
    const Point efgh[] = {{f.EX, f.EY}, {f.FX, f.FY}, {f.GX, f.GY}, {f.HX, f.HY}, {f.EX, f.EY}};
    draw_polyline(h.screen, abcd, 15);
    draw_polyline(h.screen, efgh, 11);
    return h.screen.plane;
}

// The text of a report as the page is told it; empty where none was made.
inline std::string reported(const Screen& s, std::string_view topic) { return std::string(reported_text(s, topic)); }

// The path report, read back: {"start":[[x,y],...],"text":"...","refused":false}.
struct ReportedPath {
    std::array<Point, 4> start{};
    std::string text;
    bool refused = false;
};
inline ReportedPath reported_path(const Screen& s) {
    const std::string r = reported(s, "path");
    ReportedPath out;
    std::size_t at = r.find("[[");
    for (int i = 0; i < 4 && at != std::string::npos; ++i) {
        const std::size_t open = r.find('[', at + (i == 0 ? 1 : 0));
        char* end = nullptr;
        out.start[i].x = std::strtof(r.c_str() + open + 1, &end);
        out.start[i].y = std::strtof(end + 1, nullptr);
        at = r.find(']', open) + 1;
    }
    const std::size_t text = r.find("\"text\":\"");
    if (text != std::string::npos) out.text = r.substr(text + 8, r.find('"', text + 8) - text - 8);
    out.refused = r.find("\"refused\":true") != std::string::npos;
    return out;
}
