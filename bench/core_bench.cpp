// The work behind one key press, and composing frames for the window at several scales.
#include <benchmark/benchmark.h>

#include <vector>

#include "figure.h"
#include "backend.h"
#include "headless_window.h"
#include "present.h"
#include "screen.h"

namespace {

struct Bench {
    Window window;
    Screen screen;
    Figure figure{};
    Bench() {
        screen.window = &window;
        reset_figure(figure);
        draw_figure(figure, screen);
    }
};

// erase_figure, apply_move_key, draw_figure: what the move loop does for one key.
void BM_KeyPress(benchmark::State& state) {
    Bench b;
    int n = 0;
    for (auto _ : state) {
        erase_figure(b.figure, b.screen);
        apply_move_key(b.figure, (n++ & 1) ? "2" : "5");
        draw_figure(b.figure, b.screen);
        benchmark::DoNotOptimize(b.screen.plane.px.data());
    }
}
BENCHMARK(BM_KeyPress);

TargetPalette colours() { return pack_palette(xrgb8888); }

// A whole frame, text over plane, into a window of 640x400 times the scale.
void BM_ComposeWholeFrame(benchmark::State& state) {
    Bench b;
    const int k = static_cast<int>(state.range(0));
    std::vector<std::uint32_t> target(static_cast<std::size_t>(Plane::width * k) * Plane::height * k);
    const Target t{target.data(), Plane::width * k, Plane::width * k, Plane::height * k};
    const Fit fit = fit_plane(t.width, t.height);
    const TargetPalette c = colours();
    for (auto _ : state) {
        compose(b.screen, full_rect(), t, fit, c);
        benchmark::DoNotOptimize(target.data());
    }
}
BENCHMARK(BM_ComposeWholeFrame)->Arg(1)->Arg(2)->Arg(3);

// What goes out after one key press: only the rows the erase and the draw touched.
void BM_ComposeAfterKeyPress(benchmark::State& state) {
    Bench b;
    const int k = static_cast<int>(state.range(0));
    std::vector<std::uint32_t> target(static_cast<std::size_t>(Plane::width * k) * Plane::height * k);
    const Target t{target.data(), Plane::width * k, Plane::width * k, Plane::height * k};
    const Fit fit = fit_plane(t.width, t.height);
    const TargetPalette c = colours();
    take_dirty(b.screen);
    erase_figure(b.figure, b.screen);
    apply_move_key(b.figure, "5");
    draw_figure(b.figure, b.screen);
    const Rect area = take_dirty(b.screen);
    for (auto _ : state) {
        compose(b.screen, area, t, fit, c);
        benchmark::DoNotOptimize(target.data());
    }
    state.counters["rows"] = area.y1 - area.y0;
}
BENCHMARK(BM_ComposeAfterKeyPress)->Arg(2);

// What a back end does to present one key press: find the pixels that really changed since the
// last frame and compose only those, at scale 2.
void BM_PresentAfterKeyPress(benchmark::State& state) {
    Bench b;
    const int k = 2;
    std::vector<std::uint32_t> target(static_cast<std::size_t>(Plane::width * k) * Plane::height * k);
    const Target t{target.data(), Plane::width * k, Plane::width * k, Plane::height * k};
    const Fit fit = fit_plane(t.width, t.height);
    const TargetPalette c = colours();
    Shown shown;
    std::vector<Rect> rects;
    changed_rects(shown, b.screen, full_rect(), rects);
    std::size_t pixels = 0;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        erase_figure(b.figure, b.screen);
        apply_move_key(b.figure, (n++ & 1) ? "2" : "5");
        draw_figure(b.figure, b.screen);
        state.ResumeTiming();
        rects.clear();
        changed_rects(shown, b.screen, take_dirty(b.screen), rects);
        pixels = 0;
        for (const Rect& r : rects) {
            compose(b.screen, r, t, fit, c);
            pixels += static_cast<std::size_t>(r.x1 - r.x0) * (r.y1 - r.y0);
        }
        benchmark::DoNotOptimize(target.data());
    }
    state.counters["rects"] = static_cast<double>(rects.size());
    state.counters["plane_pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_PresentAfterKeyPress);

}  // namespace

BENCHMARK_MAIN();
