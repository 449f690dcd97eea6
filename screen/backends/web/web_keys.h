// Browser key translation. Pure; builds and is tested anywhere.
#pragma once

#include <string_view>

// The key text of a browser key event (KeyboardEvent.key and .code, whether Ctrl, Alt or Meta is
// held), or 0 for a key without one.
char32_t key_from_dom(std::string_view key, std::string_view code, bool command);
