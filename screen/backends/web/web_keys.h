// Browser key translation: a key event's key text, and the keys that are the page's window actions.
// Pure; builds and is tested anywhere.
#pragma once

#include <string>
#include <string_view>

#include "key_codes.h"

// The key text of a browser key event (KeyboardEvent.key and .code, whether Ctrl, Alt or Meta is
// held), or 0 for a key without one.
char32_t key_from_dom(std::string_view key, std::string_view code, bool command);

// The keys that are window actions on a page. A row matches a key event whose key value is `key`,
// with Ctrl or Meta (command) and Alt held (1), not held (0) or either (-1). F11 stays the browser's.
// The page acts on them inside the event's own handler, as fullscreen and the clipboard require, so
// it takes this table at start (shortcuts_for_page).
struct DomShortcut {
    std::string_view key;
    int command, alt;
    WindowAction action;
};
inline constexpr DomShortcut dom_shortcuts[] = {
    {"Enter", -1, 1, WindowAction::fullscreen},
    {"c", 1, 0, WindowAction::copy_picture},
    {"C", 1, 0, WindowAction::copy_picture},
};

// The action of a key event (KeyboardEvent.key, Ctrl or Meta held, Alt held), or none.
WindowAction action_from_dom(std::string_view key, bool command, bool alt);

// The page's name of an action: "fullscreen", "copy-picture"; empty for none.
std::string_view action_name(WindowAction a);

// dom_shortcuts for the page: a line a row, "key<TAB>command<TAB>alt<TAB>name".
std::string shortcuts_for_page();
