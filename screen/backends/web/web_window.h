// Web window: presents finished frames of the screen on the page's canvas and feeds key texts into its queue. Never draws.
//  [x] the end shows the page's 「もう一度始める」   [x] canvas sized to the device's pixels
//  [ ] fullscreen    [ ] pointer
#pragma once

#include <string_view>

struct Window;

// Takes the page's canvas (id "screen") and starts listening to the keyboard.
Window* open_web_window();

// The key text of a browser key event (KeyboardEvent.key and .code, whether Ctrl, Alt or Meta is
// held), or 0 for a key without one.
char32_t key_from_dom(std::string_view key, std::string_view code, bool command);
