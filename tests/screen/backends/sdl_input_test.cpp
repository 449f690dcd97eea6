#include <SDL.h>
#include <gtest/gtest.h>

#include "key_codes.h"
#include "sdl_input.h"

namespace {

struct KeyCase {
    const char* name;
    SDL_Scancode scancode;
    SDL_Keycode keycode;
    unsigned mods;
    char32_t expect;
};

// The codes of the key table; keypad keys give digits and "/" whether NumLock is on or off.
const KeyCase cases[] = {
    {"home", SDL_SCANCODE_HOME, SDLK_HOME, 0, key_home},
    {"delete", SDL_SCANCODE_DELETE, SDLK_DELETE, 0, key_delete},
    {"end", SDL_SCANCODE_END, SDLK_END, 0, key_end},
    {"page_down", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, key_page_down},
    {"right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, key_right},
    {"left", SDL_SCANCODE_LEFT, SDLK_LEFT, 0, key_left},
    {"up", SDL_SCANCODE_UP, SDLK_UP, 0, key_up},
    {"down", SDL_SCANCODE_DOWN, SDLK_DOWN, 0, key_down},
    {"digit_5", SDL_SCANCODE_5, SDLK_5, 0, '5'},
    {"digit_0", SDL_SCANCODE_0, SDLK_0, 0, '0'},
    {"slash", SDL_SCANCODE_SLASH, SDLK_SLASH, 0, '/'},
    {"keypad_5_numlock", SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM, '5'},
    {"keypad_7_no_numlock", SDL_SCANCODE_KP_7, SDLK_HOME, 0, '7'},
    {"keypad_1_no_numlock", SDL_SCANCODE_KP_1, SDLK_END, 0, '1'},
    {"keypad_divide", SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, 0, '/'},
    {"keypad_0", SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM, '0'},
    {"letter", SDL_SCANCODE_Y, SDLK_y, 0, 'y'},
    {"shifted_letter", SDL_SCANCODE_Y, SDLK_y, KMOD_LSHIFT, 'Y'},
    {"caps_letter", SDL_SCANCODE_Y, SDLK_y, KMOD_CAPS, 'Y'},
    {"jis_colon", SDL_SCANCODE_APOSTROPHE, SDLK_COLON, 0, ':'},
    {"enter", SDL_SCANCODE_RETURN, SDLK_RETURN, 0, key_enter},
    {"keypad_enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, key_enter},
    {"tab", SDL_SCANCODE_TAB, SDLK_TAB, 0, key_tab},
    {"backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, key_backspace},
    {"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, key_escape},
    {"shift_alone", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, 0},
    {"f5", SDL_SCANCODE_F5, SDLK_F5, 0, 0},
    {"shifted_digit", SDL_SCANCODE_1, SDLK_1, KMOD_LSHIFT, 0},
    {"ctrl_letter", SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, 0},
    {"page_up", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, 0},
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class SdlKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeys, GiveTheirKeyText) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(key_from_sdl(c.scancode, c.keycode, c.mods), c.expect);
}

INSTANTIATE_TEST_SUITE_P(Keys, SdlKeys, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the typed character comes from the X key event, SDL's key event gives only the keys that
// are the same on every layout: nothing of the main block is taken twice.
TEST(SdlScancodeKeys, GiveOnlyLayoutIndependentKeys) {
    const std::pair<SDL_Scancode, char32_t> cases[] = {
        {SDL_SCANCODE_HOME, key_home},
        {SDL_SCANCODE_DOWN, key_down},
        {SDL_SCANCODE_KP_7, '7'},
        {SDL_SCANCODE_KP_DIVIDE, '/'},
        {SDL_SCANCODE_RETURN, key_enter},
        {SDL_SCANCODE_5, 0},
        {SDL_SCANCODE_SLASH, 0},
        {SDL_SCANCODE_Y, 0},
        {SDL_SCANCODE_F11, 0},
    };
    for (const auto& [scancode, expect] : cases) EXPECT_EQ(key_from_sdl_scancode(scancode), expect) << scancode;
}

// X11 modifier state bits, as the protocol numbers them.
constexpr unsigned shift = 1, control = 4, alt = 8, numlock = 16, super = 64;

struct X11Case {
    const char* name;
    unsigned long keysym;  // as the X protocol numbers them
    const char* typed;     // what XLookupString gives, Latin-1
    unsigned state;
    char32_t expect;
};

const X11Case x11_cases[] = {
    {"us_slash", 0x2F, "/", 0, '/'},
    {"german_shift_7", 0x2F, "/", shift, '/'},
    {"french_shift_ampersand", 0x31, "1", shift, '1'},
    {"french_ampersand", 0x26, "&", 0, '&'},
    {"digit_with_numlock_state", 0x35, "5", numlock, '5'},
    {"capital_letter", 0x59, "Y", shift, 'Y'},
    {"japanese_yen", 0xA5, "\xa5", 0, 0xA5},
    {"keypad_5_numlock", 0xFFB5, "5", numlock, 0},
    {"keypad_divide", 0xFFAF, "/", 0, 0},
    {"keypad_home_no_numlock", 0xFF95, "", 0, 0},
    {"keypad_enter", 0xFF8D, "\r", 0, 0},
    {"ctrl_letter", 0x63, "\x03", control, 0},
    {"alt_digit", 0x35, "5", alt, 0},
    {"super_digit", 0x35, "5", super, 0},
    {"enter", 0xFF0D, "\r", 0, 0},
    {"delete", 0xFFFF, "\x7f", 0, 0},
    {"backspace", 0xFF08, "\b", 0, 0},
    {"f11", 0xFFC8, "", 0, 0},
    {"shift_alone", 0xFFE1, "", 0, 0},
    {"dead_key", 0xFE52, "", 0, 0},
};

void PrintTo(const X11Case& c, std::ostream* os) { *os << c.name; }

class X11Keys : public ::testing::TestWithParam<X11Case> {};

TEST_P(X11Keys, GiveTheTypedCharacter) {
    const X11Case& c = GetParam();
    EXPECT_EQ(key_from_x11(c.keysym, c.typed, c.state), c.expect);
}

INSTANTIATE_TEST_SUITE_P(Keys, X11Keys, ::testing::ValuesIn(x11_cases),
                         [](const auto& info) { return std::string(info.param.name); });

SDL_Event mouse_button(Uint32 type, Uint8 button, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouse_motion(Uint32 state, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = state;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

struct PointerCase {
    const char* name;
    SDL_Event event;
    bool gives;
    PointerEvent expect;
};

// A window of 1001 x 501 pixels: a finger at 0.5 is pixel 500 across, 250 down.
const PointerCase pointer_cases[] = {
    {"left_press",
     mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 10, 20),
     true,
     {PointerEvent::down, mouse_pointer, 10, 20}},
    {"left_release",
     mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 1200, -5),
     true,
     {PointerEvent::up, mouse_pointer, 1200, -5}},
    {"right_press", mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 10, 20), false, {}},
    {"press_made_of_a_touch", mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID, 10, 20), false, {}},
    {"drag_motion", mouse_motion(SDL_BUTTON_LMASK, 0, 30, 40), true, {PointerEvent::move, mouse_pointer, 30, 40}},
    {"hover", mouse_motion(0, 0, 30, 40), false, {}},
    {"motion_made_of_a_touch", mouse_motion(SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID, 30, 40), false, {}},
    {"finger_down", finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), true, {PointerEvent::down, 7, 500, 250}},
    {"finger_motion", finger(SDL_FINGERMOTION, 8, 0.0f, 1.0f), true, {PointerEvent::move, 8, 0, 500}},
    {"finger_up", finger(SDL_FINGERUP, 7, 1.0f, 0.0f), true, {PointerEvent::up, 7, 1000, 0}},
    {"key",
     [] {
         SDL_Event e{};
         e.type = SDL_KEYDOWN;
         return e;
     }(),
     false,
     {}},
};

void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

class SdlPointers : public ::testing::TestWithParam<PointerCase> {};

TEST_P(SdlPointers, GiveTheirPointer) {
    const PointerCase& c = GetParam();
    const auto got = pointer_from_sdl(c.event, 1001, 501);
    ASSERT_EQ(got.has_value(), c.gives);
    if (!got) return;
    EXPECT_EQ(got->kind, c.expect.kind);
    EXPECT_EQ(got->id, c.expect.id);
    EXPECT_EQ(got->x, c.expect.x);
    EXPECT_EQ(got->y, c.expect.y);
}

INSTANTIATE_TEST_SUITE_P(Pointers, SdlPointers, ::testing::ValuesIn(pointer_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ActionCase {
    const char* name;
    SDL_Keycode keycode;
    unsigned mods;
    WindowAction expect;
};
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

// The window's own keys; every other key, the same letters without their modifiers among them, is none.
const ActionCase action_cases[] = {
    {"f11", SDLK_F11, 0, WindowAction::fullscreen},
    {"alt_enter", SDLK_RETURN, KMOD_LALT, WindowAction::fullscreen},
    {"alt_keypad_enter", SDLK_KP_ENTER, KMOD_RALT, WindowAction::fullscreen},
    {"enter", SDLK_RETURN, 0, WindowAction::none},
    {"ctrl_c", SDLK_c, KMOD_LCTRL, WindowAction::copy_picture},
    {"ctrl_shift_c", SDLK_c, KMOD_RCTRL | KMOD_LSHIFT, WindowAction::copy_picture},
    {"ctrl_alt_c", SDLK_c, KMOD_LCTRL | KMOD_LALT, WindowAction::none},
    {"ctrl_super_c", SDLK_c, KMOD_LCTRL | KMOD_LGUI, WindowAction::none},
    {"c", SDLK_c, 0, WindowAction::none},
    {"ctrl_v", SDLK_v, KMOD_LCTRL, WindowAction::none},
    {"digit_5", SDLK_5, 0, WindowAction::none},
};

class SdlActions : public ::testing::TestWithParam<ActionCase> {};

TEST_P(SdlActions, AreTheWindowsOwnKeysOnly) {
    const ActionCase& c = GetParam();
    EXPECT_EQ(action_from_sdl(c.keycode, c.mods), c.expect);
}

INSTANTIATE_TEST_SUITE_P(Sdl, SdlActions, ::testing::ValuesIn(action_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
