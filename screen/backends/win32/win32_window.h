// Win32 window: presents finished frames of the screen through a DIB section and feeds key texts into its queue. Never draws.
//  [x] close button ends the program      [x] fullscreen with F11 and Alt+Enter
//  [x] icon (resource 1)                  [x] per-monitor DPI, follows WM_DPICHANGED
//  [x] pointer: the left button, or a finger or pen as Windows gives them, drags a vertex
#pragma once

struct Window;

// Opens the window at the largest 16:10 size that fits the work area. Returns null
// when no window can be had. The title is UTF-8.
Window* open_win32_window(const char* title);

// The virtual keys that key_from_vk knows, as the system numbers them.
namespace vk {
inline constexpr unsigned back = 0x08, tab = 0x09, clear = 0x0C, enter = 0x0D, escape = 0x1B;
inline constexpr unsigned prior = 0x21, next = 0x22, end = 0x23, home = 0x24;
inline constexpr unsigned left = 0x25, up = 0x26, right = 0x27, down = 0x28, insert = 0x2D, del = 0x2E;
inline constexpr unsigned numpad0 = 0x60;  // numpad1 to numpad9 follow
inline constexpr unsigned multiply = 0x6A, add = 0x6B, subtract = 0x6D, decimal = 0x6E, divide = 0x6F;
}  // namespace vk

// The key text of a WM_KEYDOWN (virtual key, extended-key flag), or 0 when the key gives none here;
// printable characters come through WM_CHAR instead.
char32_t key_from_vk(unsigned vk, bool extended);

// The key text of a WM_CHAR character, or 0 for characters that are no key text.
char32_t key_from_char(char32_t ch);
