// The program's work for the web build as WebAssembly in Node's V8, the engine of Chrome: a key
// press's erase, move and draw, its present at the web sizes in RGBA (also with cold caches), and a
// whole frame. Medians of repeated runs, microseconds; the very first whole frame runs in code not
// yet optimised.
//   node build/web/bench/wasm/wasm_bench.js
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "../bench_figure.h"
#include "backend.h"
#include "present.h"
#include "web_window.h"

namespace {

// The median time of f over the runs, each after its own unmeasured before().
template <class Before, class F>
double median_us(int runs, Before&& before, F&& f) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        before();
        const double start = emscripten_get_now();
        f();
        t.push_back((emscripten_get_now() - start) * 1000);
    }
    std::nth_element(t.begin(), t.begin() + runs / 2, t.end());
    return t[runs / 2];
}

}  // namespace

int main() {
    {
        BenchFigure b;
        std::printf("key press, core work: %.1f us\n", median_us(
                                                           2001, [] {}, [&] { b.key(); }));
    }
    // As in the page, where the browser's own work fills the caches between two keys: 64 MiB written
    // elsewhere before each present with cold caches.
    std::vector<std::uint32_t> other(std::size_t{16} << 20);
    std::uint32_t n = 0;
    for (const auto& [w, h] : {std::pair{1366, 768}, {1920, 1080}, {3840, 2160}, {2048, 1536}}) {
        BenchFigure b;
        std::vector<std::uint32_t> target(static_cast<std::size_t>(w) * h);
        const Target t{target.data(), w, w, h};
        Presenter p;
        set_pixel_format(p, rgba_bytes);
        const double first = median_us(
            1, [] {}, [&] { present(p, b.screen, t); });
        std::vector<Rect> puts;
        const double key = median_us(
            401, [&] { b.key(); }, [&] { puts = present(p, b.screen, t); });
        const double cold = median_us(
            101,
            [&] {
                b.key();
                for (auto& v : other) v = ++n;
            },
            [&] { puts = present(p, b.screen, t); });
        const std::vector<Rect> found = puts;
        const double joining = median_us(
            201, [&] { puts = found; }, [&] { join_blits(puts, put_overhead); });  // as the web back end joins them
        long long pixels = 0;
        for (const Rect& r : puts) pixels += static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0);
        const double whole = median_us(
            21, [&] { present_whole(p); }, [&] { present(p, b.screen, t); });
        std::printf(
            "%dx%d: present of a key %.1f us (cold caches %.1f us; %zu rectangles joined in %.1f us into %zu puts, "
            "%lld pixels), whole frame %.1f us (the first %.1f us)\n",
            w, h, key, cold, found.size(), joining, puts.size(), pixels, whole, first);
    }
}
