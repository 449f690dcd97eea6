// The screen and figure the benchmarks work on, drawn as the program starts, and one key's work:
// what the move loop does for a key (erase, move C up or down, draw).
#pragma once

#include "aids.h"
#include "demo.h"
#include "figure.h"
#include "headless_window.h"
#include "moves.h"
#include "passes.h"
#include "screen.h"

struct BenchFigure {
    Backend backend;
    Screen screen;
    Figure figure{};
    int keys = 0;
    BenchFigure() {
        screen.backend = &backend;
        reset_figure(figure);
        draw_figure(figure, screen);
    }
    void key(const Aids& aids = {}) {
        erase_figure(figure, screen, aids);
        apply_move_key(figure, (keys++ & 1) ? "2" : "5");
        draw_figure(figure, screen, aids);
    }
};
