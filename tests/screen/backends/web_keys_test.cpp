#include <gtest/gtest.h>

#include "key_codes.h"
#include "web_keys.h"

namespace {

struct DomCase {
    const char* name;
    const char* key;   // KeyboardEvent.key
    const char* code;  // KeyboardEvent.code
    bool command;      // Ctrl, Alt or Meta held
    char32_t expect;
};

const DomCase dom_cases[] = {
    {"home", "Home", "Home", false, key_home},
    {"end", "End", "End", false, key_end},
    {"page_down", "PageDown", "PageDown", false, key_page_down},
    {"delete", "Delete", "Delete", false, key_delete},
    {"right", "ArrowRight", "ArrowRight", false, key_right},
    {"left", "ArrowLeft", "ArrowLeft", false, key_left},
    {"up", "ArrowUp", "ArrowUp", false, key_up},
    {"down", "ArrowDown", "ArrowDown", false, key_down},
    {"enter", "Enter", "Enter", false, key_enter},
    {"tab", "Tab", "Tab", false, key_tab},
    {"backspace", "Backspace", "Backspace", false, key_backspace},
    {"escape", "Escape", "Escape", false, key_escape},
    {"digit", "5", "Digit5", false, '5'},
    {"slash", "/", "Slash", false, '/'},
    {"german_shift_7", "/", "Digit7", false, '/'},
    {"french_shift_ampersand", "1", "Digit1", false, '1'},
    {"letter", "y", "KeyY", false, 'y'},
    {"shifted_letter", "Y", "KeyY", false, 'Y'},
    {"full_width_digit_from_an_input_method", "５", "Digit5", false, U'５'},
    {"keypad_5_numlock", "5", "Numpad5", false, '5'},
    {"keypad_7_no_numlock", "Home", "Numpad7", false, '7'},
    {"keypad_1_no_numlock", "End", "Numpad1", false, '1'},
    {"keypad_3_no_numlock", "PageDown", "Numpad3", false, '3'},
    {"keypad_divide", "/", "NumpadDivide", false, '/'},
    {"keypad_enter", "Enter", "NumpadEnter", false, key_enter},
    {"ctrl_letter", "c", "KeyC", true, 0},
    {"ctrl_home_still_home", "Home", "Home", true, key_home},
    {"f11", "F11", "F11", false, 0},
    {"shift_alone", "Shift", "ShiftLeft", false, 0},
    {"page_up", "PageUp", "PageUp", false, 0},
    {"dead_key", "Dead", "BracketLeft", false, 0},
    {"unidentified", "Unidentified", "", false, 0},
    {"empty", "", "", false, 0},
    {"two_characters", "ab", "KeyA", false, 0},
    {"malformed_utf8", "\xff", "KeyA", false, 0},
};

void PrintTo(const DomCase& c, std::ostream* os) { *os << c.name; }

class DomKeys : public ::testing::TestWithParam<DomCase> {};

TEST_P(DomKeys, GiveTheirKeyText) {
    const DomCase& c = GetParam();
    EXPECT_EQ(key_from_dom(c.key, c.code, c.command), c.expect);
}

INSTANTIATE_TEST_SUITE_P(Keys, DomKeys, ::testing::ValuesIn(dom_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ActionCase {
    const char* name;
    const char* key;
    bool command, alt;
    WindowAction expect;
};
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

// On a page F11 is the browser's; Alt+Enter and Ctrl (or Meta) + C are the page's.
const ActionCase action_cases[] = {
    {"alt_enter", "Enter", false, true, WindowAction::fullscreen},
    {"ctrl_alt_enter", "Enter", true, true, WindowAction::fullscreen},
    {"enter", "Enter", false, false, WindowAction::none},
    {"ctrl_c", "c", true, false, WindowAction::copy_picture},
    {"ctrl_shift_c", "C", true, false, WindowAction::copy_picture},
    {"ctrl_alt_c", "c", true, true, WindowAction::none},
    {"c", "c", false, false, WindowAction::none},
    {"f11", "F11", false, false, WindowAction::none},
    {"ctrl_v", "v", true, false, WindowAction::none},
};

class DomActions : public ::testing::TestWithParam<ActionCase> {};

TEST_P(DomActions, AreThePagesOwnKeysOnly) {
    const ActionCase& c = GetParam();
    EXPECT_EQ(action_from_dom(c.key, c.command, c.alt), c.expect);
}

INSTANTIATE_TEST_SUITE_P(Dom, DomActions, ::testing::ValuesIn(action_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The page matches its key events against this text, so it must say what action_from_dom says.
TEST(DomActions, ThePagesTableIsTheTranslationsOwn) {
    EXPECT_EQ(shortcuts_for_page(), "Enter\t-1\t1\tfullscreen\nc\t1\t0\tcopy-picture\nC\t1\t0\tcopy-picture\n");
}

}  // namespace
