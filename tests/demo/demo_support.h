// Helpers of the main routine's tests: the routine as run_headless takes it, and a fresh render.
#pragma once

#include "demo.h"
#include "figure.h"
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
