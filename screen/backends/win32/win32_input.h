// Win32 input translation: virtual keys, typed characters and pointer messages to what the program
// takes, and the keys that are the window's own. Pure; builds and is tested anywhere.
#pragma once

#include <cstdint>
#include <optional>

#include "drag.h"
#include "key_codes.h"

// The virtual keys that key_from_vk knows, as the system numbers them.
namespace vk {
inline constexpr unsigned back = 0x08, tab = 0x09, clear = 0x0C, enter = 0x0D, escape = 0x1B;
inline constexpr unsigned prior = 0x21, next = 0x22, end = 0x23, home = 0x24;
inline constexpr unsigned left = 0x25, up = 0x26, right = 0x27, down = 0x28, insert = 0x2D, del = 0x2E;
inline constexpr unsigned numpad0 = 0x60;  // numpad1 to numpad9 follow
inline constexpr unsigned multiply = 0x6A, add = 0x6B, subtract = 0x6D, decimal = 0x6E, divide = 0x6F;
inline constexpr unsigned f11 = 0x7A, key_c = 0x43;
}  // namespace vk

// The window's action of a key message: F11, and Enter with Alt (a WM_SYSKEYDOWN), toggle fullscreen;
// C with Ctrl and without Alt copies the picture; none for every other key. system: the message is
// WM_SYSKEYDOWN; ctrl, alt: whether the keys are held.
WindowAction action_from_vk(unsigned vk, bool system, bool ctrl, bool alt);

// The key text of a WM_KEYDOWN (virtual key, extended-key flag), or 0 when the key gives none here;
// printable characters come through WM_CHAR instead.
char32_t key_from_vk(unsigned vk, bool extended);

// The key text of a WM_CHAR character, or 0 for characters that are no key text.
char32_t key_from_char(char32_t ch);

// The window messages pointer_from_message knows, as the system numbers them.
namespace wm {
inline constexpr unsigned mouse_move = 0x0200, left_down = 0x0201, left_up = 0x0202;
inline constexpr unsigned pointer_update = 0x0245, pointer_down = 0x0246, pointer_up = 0x0247;
inline constexpr unsigned pointer_capture_changed = 0x024C;
inline constexpr unsigned mk_left = 0x0001;             // wParam of mouse messages: the left button is down
inline constexpr unsigned pointer_in_contact = 0x0004;  // HIWORD(wParam) of pointer messages
}  // namespace wm

// The pointer of a mouse or WM_POINTER message at client pixel (x, y), or nothing for other messages.
// A pen or finger moving out of contact drags nothing.
std::optional<PointerEvent> pointer_from_message(unsigned msg, std::uintptr_t wparam, int x, int y, int dpi);
