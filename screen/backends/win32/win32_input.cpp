// Win32 input translation: a virtual key or a typed character to its key text, a mouse or pointer
// message to a pointer. Pure; builds anywhere.
#include "win32_input.h"

#include "key_codes.h"

WindowAction action_from_vk(unsigned key, bool system, bool ctrl, bool alt) {
    if (key == vk::f11 && !system) return WindowAction::fullscreen;
    if (key == vk::enter && system) return WindowAction::fullscreen;
    if (key == vk::key_c && !system && ctrl && !alt) return WindowAction::copy_picture;
    return WindowAction::none;
}

char32_t key_from_vk(unsigned code, bool extended) {
    // The keypad's keys are not extended; without NumLock they arrive as Home, End, arrows and so on.
    switch (code) {
        case vk::home: return extended ? key_home : '7';
        case vk::end: return extended ? key_end : '1';
        case vk::next: return extended ? key_page_down : '3';
        case vk::prior: return extended ? 0 : '9';
        case vk::del: return extended ? key_delete : '.';
        case vk::insert: return extended ? 0 : '0';
        case vk::right: return extended ? key_right : '6';
        case vk::left: return extended ? key_left : '4';
        case vk::up: return extended ? key_up : '8';
        case vk::down: return extended ? key_down : '2';
        case vk::clear: return '5';
        case vk::divide: return '/';
        case vk::multiply: return '*';
        case vk::subtract: return '-';
        case vk::add: return '+';
        case vk::decimal: return '.';
        case vk::enter: return key_enter;
        case vk::tab: return key_tab;
        case vk::back: return key_backspace;
        case vk::escape: return key_escape;
        default: break;
    }
    if (code >= vk::numpad0 && code <= vk::numpad0 + 9) return U'0' + (code - vk::numpad0);
    return 0;
}

char32_t key_from_char(char32_t ch) { return ch >= 0x20 && ch != 0x7F ? ch : 0; }

std::optional<PointerEvent> pointer_from_message(unsigned msg, std::uintptr_t wparam, int x, int y, int dpi) {
    const long long id = static_cast<long long>(wparam & 0xFFFF);  // GET_POINTERID_WPARAM
    const bool contact = ((wparam >> 16) & wm::pointer_in_contact) != 0;
    switch (msg) {
        case wm::left_down: return PointerEvent{PointerEvent::down, mouse_pointer, x, y, dpi};
        case wm::left_up: return PointerEvent{PointerEvent::up, mouse_pointer, x, y, dpi};
        case wm::mouse_move:
            if (!(wparam & wm::mk_left)) return std::nullopt;
            return PointerEvent{PointerEvent::move, mouse_pointer, x, y, dpi};
        case wm::pointer_down: return PointerEvent{PointerEvent::down, id, x, y, dpi};
        case wm::pointer_update:
            if (!contact) return std::nullopt;
            return PointerEvent{PointerEvent::move, id, x, y, dpi};
        case wm::pointer_up:
        case wm::pointer_capture_changed: return PointerEvent{PointerEvent::up, id, x, y, dpi};
        default: return std::nullopt;
    }
}
