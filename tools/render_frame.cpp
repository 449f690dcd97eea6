// Runs the demonstration headless on a key script and writes the frame it then shows as a binary
// PPM: at scale 1, the picture the window back ends must present for the same keys; given a size,
// the frame as the presenter composes it for a window of that size (what the benchmarks wait for).
// With --task, the program starts with that task as the command line would set it.
//   render_frame [--task NAME] OUT.ppm KEYS [WIDTH HEIGHT]   (each byte of KEYS is one key press, handled before the next)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "demo.h"
#include "frame.h"
#include "headless_window.h"
#include "screen.h"

namespace {
void run(Screen& s) { run_demo(s); }
}  // namespace

int main(int argc, char** argv) {
    std::string task;
    if (argc > 2 && std::string(argv[1]) == "--task") {
        task = argv[2];
        argc -= 2;
        argv += 2;
    }
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: render_frame [--task NAME] OUT.ppm KEYS [WIDTH HEIGHT]\n");
        return 2;
    }
    const int width = argc == 5 ? std::atoi(argv[3]) : Plane::width,
              height = argc == 5 ? std::atoi(argv[4]) : Plane::height;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return 2;
    Backend w;
    for (const char key : std::string(argv[2])) w.batches.push_back({std::string(1, key)});
    Screen s;
    if (!task.empty() && !ask_task_at_start(s, task)) {
        std::fprintf(stderr, "render_frame: no task %s\n", task.c_str());
        return 2;
    }
    const int code = run_headless(w, s, run);
    if (code != -1) {
        std::fprintf(stderr, "render_frame: the program ended with code %d\n", code);
        return 1;
    }
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(width) * height);
    compose_frame(s, {frame.data(), width, width, height}, xrgb8888);
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) return 1;
    std::fprintf(out, "P6\n%d %d\n255\n", width, height);
    for (const std::uint32_t c : frame) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                                      static_cast<unsigned char>(c)};
        std::fwrite(rgb, 1, 3, out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
