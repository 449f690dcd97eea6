// Baseline for launch time: a bare SDL2 program that opens a window like the demonstration's (same
// size, software surface) and fills its surface once with a given frame, then waits for 0 twice.
//   bare_sdl FRAME.ppm
#include <SDL.h>

#include <cstdio>
#include <vector>

#include "ppm.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    if (!read_ppm(argv[1], w, h, rgb)) return 1;

    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    SDL_Surface* s = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!s || s->format->BytesPerPixel != 4) return 1;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            const unsigned char* c = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            row[x] = SDL_MapRGB(s->format, c[0], c[1], c[2]);
        }
    }
    SDL_UpdateWindowSurface(window);
    int zeros = 0;
    for (SDL_Event e; zeros < 2 && SDL_WaitEvent(&e);) {
        if (e.type == SDL_QUIT) break;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_0) ++zeros;
    }
    SDL_Quit();
    return 0;
}
