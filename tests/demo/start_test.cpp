// The command line's task: the name taken, or what a person is told where it is no task's or is
// missing, quoted so that no argument can fill a title or a terminal.
#include "start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Line {
    std::vector<std::string> args;
    const char* task;
    const char* told;  // a part of what the person is told; "" where nothing is
};

const Line lines[] = {
    {{}, "", ""},
    {{"--task", "rhombus"}, "rhombus", ""},
    {{"--task=square"}, "square", ""},
    {{"--fullscreen", "--task", "crossed-rhombus", "x"}, "crossed-rhombus", ""},
    {{"--task", "kite"}, "", "課題「kite」はありません。課題なしで始めます。"},
    {{"--task"}, "", "--task のあとに課題の名前がありません"},
    {{"--task", "kite", "--task", "square"}, "square", ""},  // the last one stands
    {{"--task", "square", "--task", "kite"}, "", "「kite」"},
    {{"--task", "a\nb\x1b[2J"}, "", "「a?b?[2J」"},
    // A right-to-left override would turn what follows it round: its code is shown instead.
    {{"--task",
      "ab\xE2\x80\xAE"
      "cd"},
     "",
     "「ab[U+202E]cd」"},
    {{"--task", "\xE2\x81\xA6x\xEF\xBB\xBF"}, "", "「[U+2066]x[U+FEFF]」"},
    // Bytes that begin no character are one each, and shown as ?.
    {{"--task",
      "a\x80\xFF"
      "b"},
     "",
     "「a??b」"},
};

TEST(StartOptions, TheTaskOrWhatIsToldOfIt) {
    for (const Line& l : lines) {
        const StartOptions o = read_options(l.args);
        EXPECT_EQ(o.task, l.task) << testing::PrintToString(l.args);
        if (*l.told)
            EXPECT_NE(o.refused.find(l.told), std::string::npos) << o.refused;
        else
            EXPECT_EQ(o.refused, "") << testing::PrintToString(l.args);
    }
}

TEST(StartOptions, ALongNameIsToldToItsFortiethCharacter) {
    const std::string name = std::string(30, 'x') + std::string(20, 'y') + "課題";
    const StartOptions o = read_options({"--task", name});
    EXPECT_NE(o.refused.find("「" + std::string(30, 'x') + std::string(10, 'y') + "…」"), std::string::npos)
        << o.refused;
    EXPECT_NE(read_options({"--task", std::string(39, 'z') + "課題"}).refused.find(std::string(39, 'z') + "課…」"),
              std::string::npos);
}

// However many bytes that begin no character, the name is told to its fortieth, each one a "?".
TEST(StartOptions, StrayBytesAreCountedAsCharacters) {
    const StartOptions o = read_options({"--task", std::string(130000, '\x80')});
    EXPECT_NE(o.refused.find("「" + std::string(40, '?') + "…」"), std::string::npos);
    EXPECT_LT(o.refused.size(), 300u);
}

}  // namespace
