// SDL2 and X11 input translation: a key press to its key text, a mouse or finger event to a pointer.
// Pure; no window needed.
#include "sdl_input.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>

#include "key_codes.h"

WindowAction action_from_sdl(int keycode, unsigned modifiers) {
    const bool alt = modifiers & KMOD_ALT, ctrl = modifiers & KMOD_CTRL, gui = modifiers & KMOD_GUI;
    if (keycode == SDLK_F11) return WindowAction::fullscreen;
    if ((keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER) && alt) return WindowAction::fullscreen;
    if (keycode == SDLK_c && ctrl && !alt && !gui) return WindowAction::copy_picture;
    return WindowAction::none;
}

char32_t key_from_sdl_scancode(int scancode) {
    switch (scancode) {
        case SDL_SCANCODE_HOME: return key_home;
        case SDL_SCANCODE_END: return key_end;
        case SDL_SCANCODE_PAGEDOWN: return key_page_down;
        case SDL_SCANCODE_DELETE: return key_delete;
        case SDL_SCANCODE_RIGHT: return key_right;
        case SDL_SCANCODE_LEFT: return key_left;
        case SDL_SCANCODE_UP: return key_up;
        case SDL_SCANCODE_DOWN: return key_down;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return key_enter;
        case SDL_SCANCODE_TAB: return key_tab;
        case SDL_SCANCODE_BACKSPACE: return key_backspace;
        case SDL_SCANCODE_ESCAPE: return key_escape;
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
        default: return 0;
    }
}

char32_t key_from_sdl(int scancode, int keycode, unsigned modifiers) {
    if (const char32_t key = key_from_sdl_scancode(scancode)) return key;
    // Other keys give the layout's character. Text input stays off so that no input method can
    // turn a digit into something else; without it only letters are known in their shifted form.
    if (modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return 0;
    if (keycode < 0x20 || keycode > 0x7E) return 0;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    if (keycode >= 'a' && keycode <= 'z') return shift != ((modifiers & KMOD_CAPS) != 0) ? keycode - 32 : keycode;
    return shift ? 0 : static_cast<char32_t>(keycode);
}

char32_t key_from_x11(unsigned long keysym, std::string_view typed, unsigned state) {
    if (keysym >= XK_KP_Space && keysym <= XK_KP_Equal) return 0;
    if (state & (ControlMask | Mod1Mask | Mod4Mask)) return 0;
    if (typed.size() != 1) return 0;
    const auto ch = static_cast<unsigned char>(typed[0]);  // Latin-1, which Unicode begins with
    return (ch >= 0x20 && ch < 0x7F) || ch >= 0xA0 ? ch : 0;
}

char32_t key_from_x11_message(const SDL_SysWMmsg& msg) {
    if (msg.subsystem != SDL_SYSWM_X11 || msg.msg.x11.event.type != KeyPress) return 0;
    XKeyEvent press = msg.msg.x11.event.xkey;
    char typed[8];
    KeySym keysym = NoSymbol;
    const int n = XLookupString(&press, typed, sizeof typed, &keysym, nullptr);
    return key_from_x11(keysym, {typed, static_cast<std::size_t>(std::max(n, 0))}, press.state);
}

std::optional<PointerEvent> pointer_from_sdl(const SDL_Event& e, int width, int height) {
    switch (e.type) {
        // SDL makes mouse events of touches too; those are taken as the touches they are.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return PointerEvent{e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::down : PointerEvent::up, mouse_pointer,
                                e.button.x, e.button.y};
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return std::nullopt;
            return PointerEvent{PointerEvent::move, mouse_pointer, e.motion.x, e.motion.y};
        // Fingers come in 0-1 of the window; each finger is a pointer of its own.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const PointerEvent::Kind kind = e.type == SDL_FINGERDOWN ? PointerEvent::down
                                            : e.type == SDL_FINGERUP ? PointerEvent::up
                                                                     : PointerEvent::move;
            const auto px = [](float at, int size) {
                return static_cast<int>(std::clamp(at, 0.0f, 1.0f) * static_cast<float>(size - 1) + 0.5f);
            };
            // Finger ids are the system's; the mouse's id is kept apart from them.
            return PointerEvent{kind, static_cast<long long>(e.tfinger.fingerId) & 0x7FFFFFFFFFFFFFFF,
                                px(e.tfinger.x, width), px(e.tfinger.y, height)};
        }
        default: return std::nullopt;
    }
}
