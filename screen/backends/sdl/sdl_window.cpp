// SDL2 window: presents finished frames of the screen and feeds key texts into its queue. Never draws.
#include "sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "backend.h"
#include "compose.h"
#include "fit.h"
#include "present.h"
#include "screen.h"
#include "sdl_input.h"
#include "x11_clipboard.h"
#include "x11_errors.h"

struct Backend {
    SDL_Window* sdl = nullptr;
    X11Clipboard* clipboard = nullptr;  // opened at the first Ctrl+C
    Presenter presenter;
    SDL_Surface* staging = nullptr;  // for window surfaces that are not 32 bits a pixel
    Uint64 pumped_at = 0;            // SDL_GetTicks64 of the last look at the display connection
    bool shown = false;              // the first frame is up
    bool x11 = false;                // typed characters come from the X key events
    char32_t typed = 0;              // the character of the X key event whose SDL key event comes next
    std::vector<SDL_Rect> out;
};

namespace {

// Ctrl+C: the picture, each plane pixel a 2 x 2 block, in the colours shown, offered as image/png.
void offer_picture(Backend& w, const Screen& s) {
    if (!w.x11) return;
    if (!w.clipboard) w.clipboard = x11_clipboard_open();
    if (!w.clipboard) return;
    const std::vector<std::uint32_t> picture = compose_picture(s, xrgb8888);
    x11_clipboard_offer_png(*w.clipboard, picture.data(), picture_width, picture_height);
}

void toggle_fullscreen(Backend& w) {
    const bool full = (SDL_GetWindowFlags(w.sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(w.sdl, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    present_whole(w.presenter);
}

void act(Backend& w, const Screen& s, WindowAction action) {
    switch (action) {
        case WindowAction::fullscreen: toggle_fullscreen(w); break;
        case WindowAction::copy_picture: offer_picture(w, s); break;
        case WindowAction::none: break;
    }
}

// The character of an X key event waits for the SDL key event made of the same X event, which says
// whether the key repeats; one that none follows is a fresh press.
void push_typed(Backend& w, Screen& s, bool repeat) {
    if (w.typed) push_key(s.keys, w.typed, repeat);
    w.typed = 0;
}

void handle(Backend& w, Screen& s, const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: window_exit(w, 0);
        case SDL_SYSWMEVENT:
            // SDL queues this before the key event it makes of the same X event, so keys keep their order.
            push_typed(w, s, false);
            w.typed = key_from_x11_message(*e.syswm.msg);
            break;
        case SDL_KEYDOWN: {
            // The window's own keys give the program nothing.
            const SDL_Keysym& k = e.key.keysym;
            const bool repeat = e.key.repeat != 0;
            if (const WindowAction action = action_from_sdl(k.sym, k.mod); action != WindowAction::none) {
                w.typed = 0;
                if (!repeat) act(w, s, action);
                break;
            }
            push_typed(w, s, repeat);
            const char32_t key = w.x11 ? key_from_sdl_scancode(k.scancode) : key_from_sdl(k.scancode, k.sym, k.mod);
            if (key) push_key(s.keys, key, repeat);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
                present_whole(w.presenter);
            }
            break;
        default: {
            // The left button, or a finger: drags a point.
            int width = 0, height = 0;
            SDL_GetWindowSizeInPixels(w.sdl, &width, &height);
            if (const auto p = pointer_from_sdl(e, width, height)) pointer_input(s, w.presenter.scaler.fit, *p);
            break;
        }
    }
}

void show_frame(Backend& w, Screen& s) {
    SDL_Surface* surface = SDL_GetWindowSurface(w.sdl);
    if (!surface) return;
    SDL_Surface* target = surface;
    if (surface->format->BytesPerPixel != 4) {
        if (!w.staging || w.staging->w != surface->w || w.staging->h != surface->h) {
            SDL_FreeSurface(w.staging);
            w.staging = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
            present_whole(w.presenter);
        }
        if (!w.staging) return;
        target = w.staging;
    }
    const SDL_PixelFormat* f = target->format;
    set_pixel_format(w.presenter, {f->Rshift, f->Gshift, f->Bshift, f->Amask});

    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    const auto& rects =
        present(w.presenter, s, {static_cast<std::uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h});
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (rects.empty()) return;

    w.out.clear();
    for (const Rect& r : rects) w.out.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
    if (target != surface)
        for (SDL_Rect& o : w.out) SDL_BlitSurface(target, &o, surface, &o);
    SDL_UpdateWindowSurfaceRects(w.sdl, w.out.data(), static_cast<int>(w.out.size()));
    w.shown = true;
}

// A driver that SDL_VIDEODRIVER names is used as it is. Otherwise only a real display will do: SDL's
// own fall-back, the invisible offscreen driver, would run the program for ever with nobody seeing it.
bool init_video() {
    const char* named = SDL_getenv("SDL_VIDEODRIVER");
    if (named && *named) {
        if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
        std::fprintf(stderr, "midpoints: no window: %s\n", SDL_GetError());
        return false;
    }
    // Wayland only where a session names its display: without one, the Wayland library complains on
    // stderr before it fails.
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    for (const char* driver : {"x11", "wayland"}) {
        if (SDL_strcmp(driver, "wayland") == 0 && !(wayland && *wayland)) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_strcmp(driver, "x11") == 0) x11_watch_errors();
        if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
        SDL_Quit();
    }
    std::fprintf(stderr,
                 "midpoints: 画面が見つかりません。デスクトップの中で起動してください。"
                 " / no display found (DISPLAY or WAYLAND_DISPLAY): start it from a desktop session.\n");
    return false;
}

void handle_queued(Backend& w, Screen& s) {
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(w, s, e);
    push_typed(w, s, false);
}

}  // namespace

Backend* open_sdl_window(const char* title, const unsigned char* icon_rgb, int icon_side) {
    // A window surface blitted in software: loading OpenGL for one small picture costs ~100 MB.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!init_video()) return nullptr;
    SDL_Rect usable{0, 0, Plane::width, Plane::height};
    SDL_GetDisplayUsableBounds(0, &usable);
    constexpr int title_bar = 40;  // the usable area still holds the window's own frame
    const Size size = window_size(usable.w, usable.h - title_bar);
    SDL_Window* sdl = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                       SDL_WINDOW_RESIZABLE);
    if (!sdl) {
        std::fprintf(stderr, "midpoints: no window: %s\n", SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(sdl, Plane::width, Plane::height);
    if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(icon_rgb), icon_side,
                                                               icon_side, 24, icon_side * 3, SDL_PIXELFORMAT_RGB24)) {
        SDL_SetWindowIcon(sdl, icon);
        SDL_FreeSurface(icon);
    }
    // Text input stays off, so that no input method can turn a digit into something else; on X11 the
    // typed character is read from the key event itself, elsewhere only the unshifted key is known.
    SDL_StopTextInput();
    auto* w = new Backend;
    w->sdl = sdl;
    w->x11 = SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
    if (w->x11) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return w;
}

// The program calls this before every drawing step; reading the display connection costs a round
// of system calls, so it is read at most once a millisecond here and every time in window_wait.
// Nothing is read before the first frame is up: the first read takes SDL tens of milliseconds
// (keyboard map and focus), which would delay the first picture.
void window_pump(Backend& w, Screen& s) {
    const Uint64 now = SDL_GetTicks64();
    if (w.shown && now != w.pumped_at) {
        w.pumped_at = now;
        SDL_PumpEvents();
        if (w.clipboard) x11_clipboard_serve(*w.clipboard);
    }
    handle_queued(w, s);
}

void window_wait(Backend& w, Screen& s) {
    show_frame(w, s);
    SDL_Event e;
    // While the picture is offered, the wait looks at the clipboard's connection too.
    bool got = false;
    // Requests are served a few at a time between looks at the window's events, so that a flood of
    // them keeps no key waiting.
    while (w.clipboard && x11_clipboard_offering(*w.clipboard) &&
           !(got = SDL_WaitEventTimeout(&e, x11_clipboard_pending(*w.clipboard) ? 0 : 20)))
        x11_clipboard_serve(*w.clipboard);
    if (got || SDL_WaitEvent(&e)) handle(w, s, e);
    SDL_PumpEvents();
    w.pumped_at = SDL_GetTicks64();  // the drawing that follows need not read the connection again at once
    handle_queued(w, s);
}

std::int64_t window_now_ms(Backend&) { return static_cast<std::int64_t>(SDL_GetTicks64()); }

void window_wait_until(Backend& w, Screen& s, std::int64_t deadline_ms) {
    show_frame(w, s);
    const Uint64 until = static_cast<Uint64>(std::max<std::int64_t>(deadline_ms, 0));
    SDL_Event e;
    bool got = false;
    // The clipboard's requests are served between looks, as in window_wait.
    for (Uint64 now = SDL_GetTicks64(); !got && now < until; now = SDL_GetTicks64()) {
        const int left = static_cast<int>(until - now);
        const bool offering = w.clipboard && x11_clipboard_offering(*w.clipboard);
        got = SDL_WaitEventTimeout(&e, offering ? std::min(left, x11_clipboard_pending(*w.clipboard) ? 0 : 20) : left);
        if (!got && offering) x11_clipboard_serve(*w.clipboard);
    }
    if (got) handle(w, s, e);
    SDL_PumpEvents();
    w.pumped_at = SDL_GetTicks64();
    handle_queued(w, s);
}

void window_exit(Backend& w, int code) {
    if (w.clipboard) x11_clipboard_close(w.clipboard);
    SDL_FreeSurface(w.staging);
    if (w.x11) x11_drop_late_errors();
    SDL_DestroyWindow(w.sdl);
    SDL_Quit();
    delete &w;
    std::exit(code);
}
