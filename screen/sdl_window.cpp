// SDL2 window: presents finished frames of the screen and feeds key texts into its queue. Never draws.
#include "sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "compose.h"
#include "screen.h"
#include "window.h"

struct Window {
    SDL_Window* sdl = nullptr;
    Uint32 format = 0;        // pixel format the colours are mapped to
    TargetPalette colours{};
    bool whole = true;        // the next present redraws everything, border included
    SDL_Surface* staging = nullptr;  // for window surfaces that are not 32 bits a pixel
    Uint64 pumped_at = 0;            // SDL_GetTicks64 of the last look at the display connection
    bool shown = false;              // the first frame is up
    Shown on_screen;                 // what the window shows, to send only the pixels that change
    std::vector<Rect> changed;
    std::vector<SDL_Rect> out;
};

char32_t key_from_sdl(int scancode, int keycode, unsigned modifiers) {
    switch (scancode) {
        case SDL_SCANCODE_HOME: return 11;
        case SDL_SCANCODE_END: return 21;
        case SDL_SCANCODE_PAGEDOWN: return 20;
        case SDL_SCANCODE_DELETE: return 127;
        case SDL_SCANCODE_RIGHT: return 28;
        case SDL_SCANCODE_LEFT: return 29;
        case SDL_SCANCODE_UP: return 30;
        case SDL_SCANCODE_DOWN: return 31;
        case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return 13;
        case SDL_SCANCODE_TAB: return 9;
        case SDL_SCANCODE_BACKSPACE: return 8;
        case SDL_SCANCODE_ESCAPE: return 27;
        // The keypad gives its characters whatever NumLock says.
        case SDL_SCANCODE_KP_0: return '0';
        case SDL_SCANCODE_KP_1: return '1';
        case SDL_SCANCODE_KP_2: return '2';
        case SDL_SCANCODE_KP_3: return '3';
        case SDL_SCANCODE_KP_4: return '4';
        case SDL_SCANCODE_KP_5: return '5';
        case SDL_SCANCODE_KP_6: return '6';
        case SDL_SCANCODE_KP_7: return '7';
        case SDL_SCANCODE_KP_8: return '8';
        case SDL_SCANCODE_KP_9: return '9';
        case SDL_SCANCODE_KP_DIVIDE: return '/';
        case SDL_SCANCODE_KP_MULTIPLY: return '*';
        case SDL_SCANCODE_KP_MINUS: return '-';
        case SDL_SCANCODE_KP_PLUS: return '+';
        case SDL_SCANCODE_KP_PERIOD: return '.';
        default: break;
    }
    // Other keys give the layout's character. Text input stays off so that no input method can
    // turn a digit into something else; without it only letters are known in their shifted form.
    if (modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return 0;
    if (keycode < 0x20 || keycode > 0x7E) return 0;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    if (keycode >= 'a' && keycode <= 'z') return shift != ((modifiers & KMOD_CAPS) != 0) ? keycode - 32 : keycode;
    return shift ? 0 : static_cast<char32_t>(keycode);
}

namespace {

void toggle_fullscreen(Window& w) {
    const bool full = (SDL_GetWindowFlags(w.sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(w.sdl, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    w.whole = true;
}

void handle(Window& w, Screen& s, const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            window_exit(w, 0);
        case SDL_KEYDOWN:
            // F11 and Alt+Enter belong to the window: they toggle fullscreen and give the program nothing.
            if (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
                if (!e.key.repeat) toggle_fullscreen(w);
                break;
            }
            if (const char32_t key = key_from_sdl(e.key.keysym.scancode, e.key.keysym.sym, e.key.keysym.mod)) {
                push_key(s.keys, key);
            }
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
                w.whole = true;
            }
            break;
        default:
            break;
    }
}

void map_colours(Window& w, const SDL_PixelFormat* f) {
    for (int i = 0; i < 16; ++i) w.colours[i] = SDL_MapRGB(f, palette[i].r, palette[i].g, palette[i].b);
    w.format = f->format;
}

void present(Window& w, Screen& s) {
    SDL_Surface* surface = SDL_GetWindowSurface(w.sdl);
    if (!surface) return;
    Rect area = take_dirty(s);
    if (!w.whole && is_empty(area)) return;

    SDL_Surface* target = surface;
    if (surface->format->BytesPerPixel != 4) {
        if (!w.staging || w.staging->w != surface->w || w.staging->h != surface->h) {
            SDL_FreeSurface(w.staging);
            w.staging = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
            w.whole = true;
        }
        if (!w.staging) return;
        target = w.staging;
    }
    if (target->format->format != w.format) {
        map_colours(w, target->format);
        w.whole = true;
    }
    const FrameTarget t = fit_plane(static_cast<std::uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h);
    if (w.whole) {
        std::fill(w.on_screen.codes.begin(), w.on_screen.codes.end(), std::uint8_t{0xFF});
        area = full_rect();
    }
    w.changed.clear();
    changed_rects(w.on_screen, s, area, w.changed);
    if (!w.whole && w.changed.empty()) return;

    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    if (w.whole) fill_border(t, w.colours[0]);
    for (const Rect& r : w.changed) compose(s, r, t, w.colours);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);

    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    w.out.clear();
    if (w.whole) {
        w.out.push_back(bounds);
    } else {
        for (const Rect& r : w.changed) {
            SDL_Rect o{t.left + r.x0 * t.scale, t.top + r.y0 * t.scale, (r.x1 - r.x0) * t.scale, (r.y1 - r.y0) * t.scale};
            if (SDL_IntersectRect(&o, &bounds, &o)) w.out.push_back(o);
        }
    }
    if (target != surface)
        for (SDL_Rect& o : w.out) SDL_BlitSurface(target, &o, surface, &o);
    SDL_UpdateWindowSurfaceRects(w.sdl, w.out.data(), static_cast<int>(w.out.size()));
    w.whole = false;
    w.shown = true;
}

}  // namespace

Window* open_sdl_window(const char* title, const unsigned char* icon_rgb, int icon_side) {
    // A window surface blitted in software: loading OpenGL for one small picture costs ~100 MB.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "midpoints: no window: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_Rect usable{0, 0, Plane::width, Plane::height};
    SDL_GetDisplayUsableBounds(0, &usable);
    constexpr int title_bar = 40;  // the usable area still holds the window's own frame
    const int scale = std::max(1, std::min(usable.w / Plane::width, (usable.h - title_bar) / Plane::height));
    SDL_Window* sdl = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Plane::width * scale,
                                       Plane::height * scale, SDL_WINDOW_RESIZABLE);
    if (!sdl) {
        std::fprintf(stderr, "midpoints: no window: %s\n", SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(sdl, Plane::width, Plane::height);
    if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(icon_rgb), icon_side, icon_side,
                                                               24, icon_side * 3, SDL_PIXELFORMAT_RGB24)) {
        SDL_SetWindowIcon(sdl, icon);
        SDL_FreeSurface(icon);
    }
    SDL_StopTextInput();
    auto* w = new Window;
    w->sdl = sdl;
    return w;
}

namespace {

void handle_queued(Window& w, Screen& s) {
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(w, s, e);
}

}  // namespace

// The program calls this before every drawing step; reading the display connection costs a round
// of system calls, so it is read at most once a millisecond here and every time in window_wait.
// Nothing is read before the first frame is up: the first read takes SDL tens of milliseconds
// (keyboard map and focus), which would delay the first picture.
void window_pump(Window& w, Screen& s) {
    const Uint64 now = SDL_GetTicks64();
    if (w.shown && now != w.pumped_at) {
        w.pumped_at = now;
        SDL_PumpEvents();
    }
    handle_queued(w, s);
}

void window_wait(Window& w, Screen& s) {
    present(w, s);
    SDL_Event e;
    if (SDL_WaitEvent(&e)) handle(w, s, e);
    SDL_PumpEvents();
    handle_queued(w, s);
}

void window_exit(Window& w, int code) {
    SDL_FreeSurface(w.staging);
    SDL_DestroyWindow(w.sdl);
    SDL_Quit();
    delete &w;
    std::exit(code);
}
