// SDL2 input translation: what a key press, a mouse button or a finger gives the program, and the keys
// that are the window's own. Pure; no window needed.
#pragma once

#include <optional>
#include <string_view>

#include "drag.h"
#include "key_codes.h"

// The window's action of a key press (SDL keycode and modifier state): F11 and Alt+Enter (either
// Enter) toggle fullscreen, Ctrl+C without Alt or Super copies the picture; none for every other key.
WindowAction action_from_sdl(int keycode, unsigned modifiers);

// The key text of a key that gives the same on every layout (the special keys and the keypad, the
// keypad whatever NumLock says), by its SDL scancode; 0 for every other key.
char32_t key_from_sdl_scancode(int scancode);

// The key text of a key press where the typed character is not known (SDL scancode, keycode and
// modifier state): the layout-independent keys, else the key's unshifted character; 0 for a key without one.
char32_t key_from_sdl(int scancode, int keycode, unsigned modifiers);

// The key text of an X11 key press: the character the active layout types for it (keysym, the text
// XLookupString gives in Latin-1, the modifier state), or 0. Keypad keys and keys held with Ctrl,
// Alt or Super give 0: the keypad is taken by scancode, the others are the desktop's.
char32_t key_from_x11(unsigned long keysym, std::string_view typed, unsigned state);

struct SDL_SysWMmsg;
// key_from_x11 of a window-system message that is an X key press, else 0.
char32_t key_from_x11_message(const SDL_SysWMmsg& msg);

union SDL_Event;
// The pointer of a mouse or touch event on a window whose surface is width x height pixels, or
// nothing for every other event. Mouse events SDL makes of touches give nothing: the touches count.
std::optional<PointerEvent> pointer_from_sdl(const SDL_Event& e, int width, int height);