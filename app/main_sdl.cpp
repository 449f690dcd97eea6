// Process entry for the SDL2 build.
#include <cstdio>
#include <string>
#include <vector>

#include "icon.h"
#include "sdl_window.h"
#include "start.h"

// A refused task is reported on stderr and the launch goes on; without a window main returns 1,
// and once called, start_demo never returns.
int main(int argc, char** argv) {
    const StartOptions options = read_options(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.refused.empty()) std::fprintf(stderr, "midpoints: %s\n", options.refused.c_str());
    Backend* w = open_sdl_window(window_title, icon_rgb, icon_side);
    if (!w) return 1;
    start_demo(*w, options.task);
}
