// Process entry for the SDL2 build.
#include "icon.h"
#include "sdl_window.h"
#include "start.h"

int main(int, char**) {
    Backend* w = open_sdl_window(window_title, icon_rgb, icon_side);
    if (!w) return 1;
    start_demo(*w);
}
