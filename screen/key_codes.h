// The key texts of the special keys: each arrives as this one control character.
#pragma once

inline constexpr char32_t key_backspace = 8;
inline constexpr char32_t key_tab = 9;
inline constexpr char32_t key_home = 11;
inline constexpr char32_t key_enter = 13;
inline constexpr char32_t key_page_down = 20;
inline constexpr char32_t key_end = 21;
inline constexpr char32_t key_escape = 27;
inline constexpr char32_t key_right = 28;
inline constexpr char32_t key_left = 29;
inline constexpr char32_t key_up = 30;
inline constexpr char32_t key_down = 31;
inline constexpr char32_t key_delete = 127;
// No key of a keyboard's: a placement waits for the program (take_placement in screen.h).
inline constexpr char32_t key_place = 0xE000;

// What a key may ask of the window instead of giving a key text: never a key of the program's.
enum class WindowAction { none, fullscreen, copy_picture };
