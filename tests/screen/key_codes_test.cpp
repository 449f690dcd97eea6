#include "key_codes.h"

#include <gtest/gtest.h>

namespace {

// The key table: the control character each special key delivers.
TEST(KeyCodes, AreTheCodesOfTheKeyTable) {
    const std::pair<char32_t, unsigned> table[] = {
        {key_home, 11},  {key_delete, 127}, {key_end, 21}, {key_page_down, 20},
        {key_right, 28}, {key_left, 29},    {key_up, 30},  {key_down, 31},
    };
    for (const auto& [named, code] : table) EXPECT_EQ(static_cast<unsigned>(named), code);
}

}  // namespace
