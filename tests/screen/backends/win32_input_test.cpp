#include <gtest/gtest.h>

#include "key_codes.h"
#include "win32_input.h"

namespace {

struct VkCase {
    const char* name;
    unsigned vk;  // as the Windows documentation numbers the virtual keys
    bool extended;
    char32_t expect;
};

// The cursor block sends extended keys; the keypad sends the same virtual keys unextended when
// NumLock is off, and VK_NUMPAD0-9 when it is on: either way it gives its digits.
const VkCase vk_cases[] = {
    {"home", 0x24, true, key_home},
    {"end", 0x23, true, key_end},
    {"page_down", 0x22, true, key_page_down},
    {"delete", 0x2E, true, key_delete},
    {"right", 0x27, true, key_right},
    {"left", 0x25, true, key_left},
    {"up", 0x26, true, key_up},
    {"down", 0x28, true, key_down},
    {"page_up", 0x21, true, 0},
    {"insert", 0x2D, true, 0},
    {"keypad_7_no_numlock", 0x24, false, '7'},
    {"keypad_1_no_numlock", 0x23, false, '1'},
    {"keypad_3_no_numlock", 0x22, false, '3'},
    {"keypad_9_no_numlock", 0x21, false, '9'},
    {"keypad_0_no_numlock", 0x2D, false, '0'},
    {"keypad_period_no_numlock", 0x2E, false, '.'},
    {"keypad_6_no_numlock", 0x27, false, '6'},
    {"keypad_4_no_numlock", 0x25, false, '4'},
    {"keypad_8_no_numlock", 0x26, false, '8'},
    {"keypad_2_no_numlock", 0x28, false, '2'},
    {"keypad_5_no_numlock", 0x0C, false, '5'},
    {"keypad_0", 0x60, false, '0'},
    {"keypad_5", 0x65, false, '5'},
    {"keypad_9", 0x69, false, '9'},
    {"keypad_divide", 0x6F, true, '/'},
    {"keypad_multiply", 0x6A, false, '*'},
    {"keypad_minus", 0x6D, false, '-'},
    {"keypad_plus", 0x6B, false, '+'},
    {"keypad_decimal", 0x6E, false, '.'},
    {"enter", 0x0D, false, key_enter},
    {"keypad_enter", 0x0D, true, key_enter},
    {"tab", 0x09, false, key_tab},
    {"backspace", 0x08, false, key_backspace},
    {"escape", 0x1B, false, key_escape},
    {"digit_5_comes_as_a_character", 0x35, false, 0},
    {"letter_comes_as_a_character", 0x59, false, 0},
    {"f11", 0x7A, false, 0},
    {"shift", 0x10, false, 0},
};

void PrintTo(const VkCase& c, std::ostream* os) { *os << c.name; }

class Win32Keys : public ::testing::TestWithParam<VkCase> {};

TEST_P(Win32Keys, GiveTheirKeyText) {
    const VkCase& c = GetParam();
    EXPECT_EQ(key_from_vk(c.vk, c.extended), c.expect);
}

INSTANTIATE_TEST_SUITE_P(Keys, Win32Keys, ::testing::ValuesIn(vk_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Win32Chars, PrintableCharactersAreKeyTextsControlCharactersAreNot) {
    const std::pair<char32_t, char32_t> cases[] = {
        {U'5', U'5'}, {U'/', U'/'}, {U'y', U'y'}, {U' ', U' '}, {U'５', U'５'}, {U'\U0001F600', U'\U0001F600'},
        {U'\r', 0},   {U'\x1b', 0}, {U'\b', 0},   {U'\x7f', 0}, {U'\x14', 0},
    };
    for (const auto& [ch, expect] : cases) EXPECT_EQ(key_from_char(ch), expect) << static_cast<unsigned>(ch);
}

struct PointerCase {
    const char* name;
    unsigned msg;  // as the Windows documentation numbers the messages
    std::uintptr_t wparam;
    bool gives;
    PointerEvent expect;
};

// wParam of WM_POINTER*: the pointer id in the low word, flags in the high word (0x4: in contact).
const PointerCase pointer_cases[] = {
    {"left_down", 0x0201, 0x0001, true, {PointerEvent::down, mouse_pointer, 10, 20, 144}},
    {"left_up", 0x0202, 0x0000, true, {PointerEvent::up, mouse_pointer, 10, 20, 144}},
    {"move_with_the_left_button", 0x0200, 0x0001, true, {PointerEvent::move, mouse_pointer, 10, 20, 144}},
    {"hover", 0x0200, 0x0000, false, {}},
    {"finger_down", 0x0246, 0x00060003, true, {PointerEvent::down, 3, 10, 20, 144}},
    {"finger_moves_in_contact", 0x0245, 0x00040003, true, {PointerEvent::move, 3, 10, 20, 144}},
    {"pen_hovers", 0x0245, 0x00020005, false, {}},
    {"finger_up", 0x0247, 0x00020003, true, {PointerEvent::up, 3, 10, 20, 144}},
    {"capture_lost", 0x024C, 0x00000003, true, {PointerEvent::up, 3, 10, 20, 144}},
    {"right_down", 0x0204, 0x0002, false, {}},
};

void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

class Win32Pointers : public ::testing::TestWithParam<PointerCase> {};

TEST_P(Win32Pointers, GiveTheirPointer) {
    const PointerCase& c = GetParam();
    const auto got = pointer_from_message(c.msg, c.wparam, 10, 20, 144);
    ASSERT_EQ(got.has_value(), c.gives);
    if (!got) return;
    EXPECT_EQ(got->kind, c.expect.kind);
    EXPECT_EQ(got->id, c.expect.id);
    EXPECT_EQ(got->x, 10);
    EXPECT_EQ(got->y, 20);
    EXPECT_EQ(got->per96, 144);
}

INSTANTIATE_TEST_SUITE_P(Pointers, Win32Pointers, ::testing::ValuesIn(pointer_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ActionCase {
    const char* name;
    unsigned vk;
    bool system, ctrl, alt;
    WindowAction expect;
};
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

// Alt+Enter arrives as WM_SYSKEYDOWN; F11 and Ctrl+C as WM_KEYDOWN.
const ActionCase action_cases[] = {
    {"f11", 0x7A, false, false, false, WindowAction::fullscreen},
    {"alt_enter", 0x0D, true, false, true, WindowAction::fullscreen},
    {"enter", 0x0D, false, false, false, WindowAction::none},
    {"ctrl_c", 'C', false, true, false, WindowAction::copy_picture},
    {"ctrl_alt_c", 'C', false, true, true, WindowAction::none},
    {"c", 'C', false, false, false, WindowAction::none},
    {"ctrl_v", 'V', false, true, false, WindowAction::none},
    {"alt_f4", 0x73, true, false, true, WindowAction::none},
    {"home", 0x24, false, false, false, WindowAction::none},
};

class Win32Actions : public ::testing::TestWithParam<ActionCase> {};

TEST_P(Win32Actions, AreTheWindowsOwnKeysOnly) {
    const ActionCase& c = GetParam();
    EXPECT_EQ(action_from_vk(c.vk, c.system, c.ctrl, c.alt), c.expect);
}

INSTANTIATE_TEST_SUITE_P(Win32, Win32Actions, ::testing::ValuesIn(action_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
