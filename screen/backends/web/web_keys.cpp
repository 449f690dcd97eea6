// Browser key translation: a KeyboardEvent's key and code to its key text, and its window action. Pure; builds anywhere.
#include "web_keys.h"

#include <utility>

#include "font.h"
#include "key_codes.h"

char32_t key_from_dom(std::string_view key, std::string_view code, bool command) {
    // The keypad gives its characters whatever NumLock says; code names the physical key.
    static constexpr std::pair<std::string_view, char32_t> by_code[] = {
        {"Numpad0", '0'},        {"Numpad1", '1'},   {"Numpad2", '2'},       {"Numpad3", '3'},
        {"Numpad4", '4'},        {"Numpad5", '5'},   {"Numpad6", '6'},       {"Numpad7", '7'},
        {"Numpad8", '8'},        {"Numpad9", '9'},   {"NumpadDivide", '/'},  {"NumpadMultiply", '*'},
        {"NumpadSubtract", '-'}, {"NumpadAdd", '+'}, {"NumpadDecimal", '.'}, {"NumpadEnter", key_enter},
    };
    static constexpr std::pair<std::string_view, char32_t> by_key[] = {
        {"Home", key_home},        {"End", key_end},        {"PageDown", key_page_down},  {"Delete", key_delete},
        {"ArrowRight", key_right}, {"ArrowLeft", key_left}, {"ArrowUp", key_up},          {"ArrowDown", key_down},
        {"Enter", key_enter},      {"Tab", key_tab},        {"Backspace", key_backspace}, {"Escape", key_escape},
    };
    for (const auto& [c, text] : by_code)
        if (code == c) return text;
    for (const auto& [k, text] : by_key)
        if (key == k) return text;
    if (command) return 0;
    // Any other key whose key value is one character gives that character.
    std::size_t i = 0;
    if (key.empty()) return 0;
    const char32_t ch = next_char(key, i);
    return i == key.size() && ch >= 0x20 && ch != 0x7F && ch != 0xFFFD ? ch : 0;
}

WindowAction action_from_dom(std::string_view key, bool command, bool alt) {
    const auto held = [](int want, bool is) { return want < 0 || (want == 1) == is; };
    for (const DomShortcut& s : dom_shortcuts)
        if (key == s.key && held(s.command, command) && held(s.alt, alt)) return s.action;
    return WindowAction::none;
}

std::string_view action_name(WindowAction a) {
    switch (a) {
        case WindowAction::fullscreen: return "fullscreen";
        case WindowAction::copy_picture: return "copy-picture";
        case WindowAction::none: break;
    }
    return "";
}

std::string shortcuts_for_page() {
    std::string out;
    for (const DomShortcut& s : dom_shortcuts) {
        out.append(s.key).append("\t").append(std::to_string(s.command)).append("\t").append(std::to_string(s.alt));
        out.append("\t").append(action_name(s.action)).append("\n");
    }
    return out;
}
