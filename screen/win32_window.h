// Win32 window: presents finished frames of the screen through a DIB section and feeds key texts into its queue. Never draws.
#pragma once

struct Window;

// Opens the window at the largest whole multiple of 640x400 that fits the work area. Returns null
// when no window can be had. The title is UTF-8.
Window* open_win32_window(const char* title);

// The key text of a WM_KEYDOWN (virtual key, extended-key flag), or 0 when the key gives none here;
// printable characters come through WM_CHAR instead.
char32_t key_from_vk(unsigned vk, bool extended);

// The key text of a WM_CHAR character, or 0 for characters that are no key text.
char32_t key_from_char(char32_t ch);
