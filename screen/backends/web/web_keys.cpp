// Browser key translation: a KeyboardEvent's key and code to its key text. Pure; builds anywhere.
#include "web_keys.h"

#include <utility>

#include "font.h"
#include "key_codes.h"

char32_t key_from_dom(std::string_view key, std::string_view code, bool command) {
    // The keypad gives its characters whatever NumLock says; code names the physical key.
    static constexpr std::pair<std::string_view, char32_t> by_code[] = {
        {"Numpad0", '0'}, {"Numpad1", '1'}, {"Numpad2", '2'}, {"Numpad3", '3'}, {"Numpad4", '4'},
        {"Numpad5", '5'}, {"Numpad6", '6'}, {"Numpad7", '7'}, {"Numpad8", '8'}, {"Numpad9", '9'},
        {"NumpadDivide", '/'}, {"NumpadMultiply", '*'}, {"NumpadSubtract", '-'}, {"NumpadAdd", '+'},
        {"NumpadDecimal", '.'}, {"NumpadEnter", key_enter},
    };
    static constexpr std::pair<std::string_view, char32_t> by_key[] = {
        {"Home", key_home}, {"End", key_end}, {"PageDown", key_page_down}, {"Delete", key_delete},
        {"ArrowRight", key_right}, {"ArrowLeft", key_left}, {"ArrowUp", key_up}, {"ArrowDown", key_down},
        {"Enter", key_enter}, {"Tab", key_tab}, {"Backspace", key_backspace}, {"Escape", key_escape},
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
