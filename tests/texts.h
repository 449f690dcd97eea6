// The screen texts as the program must show them, and where: the instruction rows and the quit prompt.
#pragma once

#include <ostream>
#include <string>

struct ScreenText {
    int column, row;
    const char* text;
    int end;  // the column after its last character
};

inline constexpr ScreenText instruction_rows[] = {
    {0, 0, "点Ａの移動（Home,Delete,End,PageDown）のキー　点Ｂの移動（↑、←、↓、→）のキー", 80},
    {0, 1, "点Ｃの移動（５、１、２、３）のキー　　　　　　点Ｄの移動（／、７、８、９）のキー", 80},
    {0, 21, "点Ｅ、Ｆ、Ｇ、Ｈは、それぞれＡＢ、ＢＣ、ＣＤ、ＤＡの中点です。", 62},
    {0, 22, "四角形ＥＦＧＨについて言えることを考えましょう。（終了＝0）", 59},
};

inline constexpr ScreenText quit_prompt = {40, 23, "終了しますか。（Ｙ＝０，初期画面＝９）", 78};

inline void PrintTo(const ScreenText& t, std::ostream* os) { *os << "row " << t.row; }

// A row as row_text gives it: the text after its column of spaces.
inline std::string row_of(const ScreenText& t) { return std::string(t.column, ' ') + t.text; }

// What row_text gives for a row of the screen while the figure moves, or at the quit prompt.
inline std::string expected_row(int row, bool asking) {
    for (const ScreenText& t : instruction_rows)
        if (t.row == row) return row_of(t);
    return asking && row == quit_prompt.row ? row_of(quit_prompt) : "";
}
