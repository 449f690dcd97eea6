// The work behind one key press, and composing frames for the window at several scales.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "aids.h"
#include "backend.h"
#include "bench_figure.h"
#include "demo.h"
#include "figure.h"
#include "headless_window.h"
#include "measures.h"
#include "moves.h"
#include "passes.h"
#include "path.h"
#include "present.h"
#include "readout.h"
#include "screen.h"
#include "told.h"

namespace {

// erase_figure, apply_move_key, draw_figure: what the move loop does for one key.
void BM_KeyPress(benchmark::State& state) {
    BenchFigure b;
    for (auto _ : state) {
        b.key();
        benchmark::DoNotOptimize(b.screen.plane.px.data());
    }
}
BENCHMARK(BM_KeyPress);

// The same with every aid on, as the move loop does it: the diagonals in both passes and the line of
// lengths and areas written again. Target 30 us.
// The line of lengths and areas written again, as the move loop does with the aid on.
void write_readout(BenchFigure& b) {
    const ReadoutLines lines = readout_lines(b.figure);
    locate(b.screen, 0, 23);
    print_text(b.screen, lines.names);
    locate(b.screen, 0, 24);
    print_text(b.screen, lines.numbers);
}

void BM_KeyPressAllAids(benchmark::State& state) {
    BenchFigure b;
    const Aids aids{true, true, true};
    for (auto _ : state) {
        b.key(aids);
        write_readout(b);
        benchmark::DoNotOptimize(b.screen.plane.px.data());
    }
}
BENCHMARK(BM_KeyPressAllAids);

// The same with the marks on as well, and a record of forty dots, some of them under the labels of
// C and D, which every label pass steps around. Held to 1.5 times BM_KeyPressAllAids.
void BM_KeyPressEveryAidAndDots(benchmark::State& state) {
    BenchFigure b;
    const Aids aids{true, true, true, true};
    for (int k = 0; k < 32; ++k) toggle_dot(b.screen, {float(20 + 10 * k), 380}, 9);
    for (int k = 0; k < 4; ++k) {
        toggle_dot(b.screen, {float(b.figure.CX + 10 * k), b.figure.CY}, 9);
        toggle_dot(b.screen, {float(b.figure.DX + 10 * k), b.figure.DY}, 9);
    }
    for (auto _ : state) {
        b.key(aids);
        write_readout(b);
        benchmark::DoNotOptimize(b.screen.plane.px.data());
    }
}
BENCHMARK(BM_KeyPressEveryAidAndDots);

// A whole frame, text over plane, into a window of the given size: whole scales 1, 2 and 3, and the
// area-weighted scales of 1366x768 (1.92) and 1920x1080 (2.7).
void BM_ComposeWholeFrame(benchmark::State& state) {
    BenchFigure b;
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    std::vector<std::uint32_t> target(static_cast<std::size_t>(w) * h);
    const Target t{target.data(), w, w, h};
    Scaler scaler = make_scaler(fit_plane(w, h));
    PlaneCodes codes(Plane::width * Plane::height);
    frame_codes(b.screen, full_rect(), codes);
    const DeviceColours colours = device_colours(xrgb8888);
    for (auto _ : state) {
        compose(codes, full_rect(), t, scaler, colours);
        benchmark::DoNotOptimize(target.data());
    }
}
BENCHMARK(BM_ComposeWholeFrame)
    ->Args({640, 400})
    ->Args({1280, 800})
    ->Args({1920, 1200})
    ->Args({1366, 768})
    ->Args({1920, 1080})
    ->Args({500, 350});

// What a back end does to present one key press: find the pixels that really changed since the
// last frame and compose only those. Cold: a line in every 64 bytes of 64 MiB is written before each
// present, so the caches hold other memory, changed and to be written back, as after the program has
// slept between two keys while other programs ran.
void present_after_key_press(benchmark::State& state, bool cold) {
    BenchFigure b;
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    std::vector<std::uint32_t> target(static_cast<std::size_t>(w) * h);
    const Target t{target.data(), w, w, h};
    Presenter p;
    present(p, b.screen, t);
    std::vector<char> other(cold ? 64 << 20 : 0);
    std::size_t pixels = 0, rects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.key();
        if (cold) {
            for (std::size_t k = 0; k < other.size(); k += 64) ++other[k];
            benchmark::DoNotOptimize(other.data());
        }
        state.ResumeTiming();
        const auto& blits = present(p, b.screen, t);
        rects = blits.size();
        pixels = 0;
        for (const Rect& r : blits) pixels += static_cast<std::size_t>(r.x1 - r.x0) * (r.y1 - r.y0);
        benchmark::DoNotOptimize(target.data());
    }
    state.counters["rects"] = static_cast<double>(rects);
    state.counters["device_pixels"] = static_cast<double>(pixels);
}
// 1664x1040: the window the probe measures, on a 1920x1080 screen.
void BM_PresentAfterKeyPress(benchmark::State& state) { present_after_key_press(state, false); }
void BM_PresentAfterKeyPressColdCaches(benchmark::State& state) { present_after_key_press(state, true); }
BENCHMARK(BM_PresentAfterKeyPress)->Args({1280, 800})->Args({1664, 1040})->Args({1920, 1080});
BENCHMARK(BM_PresentAfterKeyPressColdCaches)->Args({1664, 1040});

void run_demo_main(Screen& s) { run_demo(s); }

// A finger dragging C by (+300, -200) plane pixels in one move, C from (500, 350): from the move until
// the program waits again with C at its goal (13 steps right, to the plane's edge at 630, and 20 up,
// each erase, move and draw) and the picture is presented at 1920x1080. It must stay within a display
// frame, 16 ms.
void BM_DragFollowsTheFinger(benchmark::State& state) {
    std::vector<std::uint32_t> target(1920 * 1080);
    const Target t{target.data(), 1920, 1920, 1080};
    for (auto _ : state) {
        state.PauseTiming();
        Backend backend;
        Screen screen;
        Presenter presenter;
        backend.batches = {{}};
        backend.on_wait = [&](Screen& s) {
            if (backend.waits == 1) {
                present(presenter, s, t);
                // At 1920x1080 the picture is 1728 wide from x 96: 2.7 device pixels a plane pixel.
                pointer_input(s, presenter.scaler.fit, {PointerEvent::down, 1, 96 + 1350, 945});
                state.ResumeTiming();
                pointer_input(s, presenter.scaler.fit, {PointerEvent::move, 1, 96 + 1350 + 810, 945 - 540});
            } else {
                present(presenter, s, t);
                state.PauseTiming();
            }
        };
        run_headless(backend, screen, run_demo_main);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DragFollowsTheFinger)->Unit(benchmark::kMillisecond);

// What a key adds to the path and tells the page of it, after a path of the given length of steps
// that each differ from the last (the longest text): about the same work after 10 steps as after 2000
// (the limit), for the text is kept as steps are recorded. Only that work is timed, on a fresh copy.
void BM_PathAfterKey(benchmark::State& state) {
    Backend backend;
    Screen screen;
    screen.backend = &backend;
    Path prepared = path_from({{{100, 50}, {50, 300}, {500, 350}, {600, 100}}}, "");
    for (int k = 0; k < state.range(0); ++k) record_step(prepared, "ailp"[k % 4], 10);
    report_path(screen, prepared, false, 0);
    for (auto _ : state) {
        Path path = prepared;
        const auto start = std::chrono::steady_clock::now();
        record_step(path, 'm', 10);
        report_path(screen, path, false, 0);
        benchmark::DoNotOptimize(screen.reports.topics.data());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_PathAfterKey)->Arg(10)->Arg(2000)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
