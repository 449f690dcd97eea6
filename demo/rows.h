// Where the main routine's texts stand on the text grid, and how a row is written over its room.
#pragma once

#include <string>

struct Screen;

struct Row {
    int column, row;
    const char* text;
};

// The instruction rows: the keys of each vertex at the top, what E to H are and the invitation at the bottom.
inline constexpr Row instructions[] = {
    {0, 0, "点Ａの移動（Home,Delete,End,PageDown）のキー　点Ｂの移動（↑、←、↓、→）のキー"},
    {0, 1, "点Ｃの移動（５、１、２、３）のキー　　　　　　点Ｄの移動（／、７、８、９）のキー"},
    {0, 21, "点Ｅ、Ｆ、Ｇ、Ｈは、それぞれＡＢ、ＢＣ、ＣＤ、ＤＡの中点です。"},
    {0, 22, "四角形ＥＦＧＨについて言えることを考えましょう。（終了＝0）"},
};

// The proof's rows, in place of the last two instructions while it is on.
inline constexpr int proof_row = 21;

inline constexpr Row quit_prompt = {40, 23, "終了しますか。（Ｙ＝０，初期画面＝９）"};

// The lengths-and-areas aid: its names on the prompt's row, left of the prompt, and its numbers on
// row 24, below it.
inline constexpr int names_row = quit_prompt.row, names_room = quit_prompt.column;
inline constexpr int numbers_row = 24;

// Writes the line from the row's first column over room columns, so that a shorter line or none
// leaves nothing of the last.
void write_row(Screen& s, int row, std::string line, int room);
