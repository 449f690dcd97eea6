// The card a pupil hands in to the class's learning app, 1280x960: the picture as it is saved
// (1280x800) above a band of 160 pixels in the palette's background. The band holds EFGH's shape and
// ABCD's kind in large text (each font pixel 4x4), the readout's two lines and the date (each font
// pixel 2x2), and, where the page can put no QR code of the figure's link in the band's right
// 160x160, why not. The page draws that code into the square the program names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compose.h"

struct Figure;
struct Screen;
enum class Task;

constexpr int card_width = 1280, card_height = 960, card_band = 160;
constexpr int card_code_side = 160;        // the square at the band's right the page's QR code goes in
constexpr int card_least_module = 3;       // the fewest card pixels a module of that code may have
constexpr int card_quiet_zone = 4;         // the modules of white around the code, each side
constexpr int largest_code_modules = 177;  // a QR code's modules a side at its largest version (40)

// Why a card carries no code: none (it does), a link tablets cannot open (a file, this machine), a
// figure beyond what a link holds, or a link too long for a code of card_least_module pixels a module.
enum class CardLink { shown, local, beyond, too_long };

// The band's texts: EFGH's shape and ABCD's kind, and the readout's two lines.
struct CardText {
    std::string big, names, numbers;
};

// The card in a device format; date: "YYYY-MM-DD HH:MM" as the page gives it (anything else is left
// out).
std::vector<std::uint32_t> compose_card(const Screen& s, const CardText& text, const PixelFormat& f,
                                        std::string_view date, CardLink link);

// Lets the page ask for the card of the figure shown, which names the task set. The page's words are
// "date<TAB>local|open<TAB>modules" (the modules of its code a side, 0 for none); the program answers
// with the card and {x, y, cell, quiet}, where the code goes in card pixels, or {} where it has no code
// (it says why in the band).
void offer_card(Screen& s, const Figure& shown, const Task& task);
