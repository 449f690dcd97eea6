/*
 * Builds the hand-in card when the page asks for it. offer_card registers a maker that splits the
 * page's words, decides whether a code fits, measures the figure for the texts and calls
 * compose_card. That draws the picture into the top rows, writes the texts as palette codes into a
 * half-size band and doubles the band into the rows below. One CardLink value sets the text's
 * room, the reason written and whether the page gets a square, so the three agree.
 */
#include "card.h"

#include <cstdlib>
#include <string>

#include "figure.h"
#include "font.h"
#include "frame.h"
#include "json.h"
#include "link.h"
#include "measures.h"
#include "readout.h"
#include "screen.h"
#include "tasks.h"
#include "text_grid.h"

namespace {

// The band is drawn as codes at half the card's size, 640x80, each code then a 2x2 block: the large
// text at font scale 2, the small at 1, like the picture over the plane.
constexpr int band_width = card_width / 2, band_height = card_band / 2;

// Writes text at (left, top) in band pixels, each font pixel scale x scale, cut at clip's right.
void write_band(std::vector<std::uint8_t>& band, std::string_view text, int left, int top, int scale,
                const Rect& clip) {
    int pen = left;
    // next_char moves i on, as a character may take several bytes.
    for (std::size_t i = 0; i < text.size();) {
        const char32_t ch = next_char(text, i);
        const Glyph& g = glyph_for(ch);
        const int cell = columns_of(ch) * TextGrid::cell_width;
        const Rect box = intersect({pen, top, pen + cell * scale, top + 16 * scale}, clip);
        put_glyph(band.data(), g, pen + glyph_offset(g, cell) * scale, top, scale, scale, TextGrid::code, box);
        // The pen moves a whole cell even where the clip cut the glyph, so spacing never depends
        // on the clip.
        pen += cell * scale;
    }
}

// Checks the form only: a month of 99 passes.
bool is_date(std::string_view d) {
    if (d.size() != 16) return false;
    for (std::size_t i = 0; i < d.size(); ++i) {
        const char c = d[i];
        const bool ok = (i == 4 || i == 7) ? c == '-'
                        : i == 10          ? c == ' '
                        : i == 13          ? c == ':'
                                           : (c >= '0' && c <= '9');
        if (!ok) return false;
    }
    return true;
}

const char* why_no_code(CardLink link) {
    switch (link) {
        case CardLink::local: return "タブレットでは開けないアドレスなので、ＱＲコードはありません";
        case CardLink::beyond: return "図が広すぎてリンクにできないので、ＱＲコードはありません";
        case CardLink::too_long: return "アドレスが長すぎるので、ＱＲコードはありません";
        case CardLink::shown: return "";
    }
    return "";
}

}  // namespace

std::vector<std::uint32_t> compose_card(const Screen& s, const CardText& text, const PixelFormat& f,
                                        std::string_view date, CardLink link) {
    std::vector<std::uint32_t> card(static_cast<std::size_t>(card_width) * card_height);
    compose_frame(s, {card.data(), card_width, card_width, picture_height}, f);
    // The band's codes: 0 is the palette's background; the text in the text grid's code.
    std::vector<std::uint8_t> band(static_cast<std::size_t>(Plane::width) * band_height, 0);
    // The code's 160 card pixels are 80 band pixels, so text stops at column 560 beside a code and
    // at 640 without one.
    const Rect text_room{0, 0, link == CardLink::shown ? band_width - card_code_side / 2 : band_width, band_height};
    // The large line is 32 rows high and each small one 16, so tops 0, 32, 48 and 64 fill the
    // band's 80 rows exactly.
    write_band(band, text.big, 4, 0, 2, text_room);
    write_band(band, text.names, 4, 32, 1, text_room);
    write_band(band, text.numbers, 4, 48, 1, text_room);
    std::string last = is_date(date) ? std::string(date) : std::string();
    if (link != CardLink::shown) last += (last.empty() ? "" : "　") + std::string(why_no_code(link));
    write_band(band, last, 4, 64, 1, text_room);
    const TargetPalette colours = pack_palette(f, *s.colours);
    // Each code is read for four card pixels: band row 1, column 50 colours x 100 and 101 in the
    // band's rows 2 and 3.
    for (int y = 0; y < card_band; ++y)
        for (int x = 0; x < card_width; ++x)
            card[static_cast<std::size_t>(picture_height + y) * card_width + x] =
                colours[band[(y / 2) * Plane::width + x / 2]];
    return card;
}

namespace {

// What the page asks of a card: its date, whether its address is local, and its code's modules a side.
struct CardAsk {
    std::string_view date;
    bool local = false;
    int modules = 0;
};

CardAsk read_ask(std::string_view words) {
    // With no tab, all the words are the date, the link counts as not local and modules stays 0.
    const std::size_t tab = words.find('\t'), tab2 = tab == std::string_view::npos ? tab : words.find('\t', tab + 1);
    CardAsk out{words.substr(0, tab)};
    out.local = tab != std::string_view::npos && words.substr(tab + 1, tab2 - tab - 1) == "local";
    out.modules = tab2 == std::string_view::npos ? 0 : std::atoi(std::string(words.substr(tab2 + 1)).c_str());
    return out;
}

}  // namespace

void offer_card(Screen& s, const Figure& shown, const Task& task) {
    // The figure and task are held by reference: a card shows them as they are when it is asked
    // for, and both must outlive the maker.
    set_picture_maker(s, [&s, &shown, &task](std::string_view name, std::string_view words, const PixelFormat& f) {
        if (name != "card") return Picture{};
        const CardAsk ask = read_ask(words);
        const int modules = ask.modules;
        // Whole pixels a module, quiet zone included: 21 modules give 160 / 29 = 5, 45 give 3, and
        // 46 give 2, which is too few. A count of 0 or above the largest gives 0 and so ends as
        // too_long.
        const int cell =
            modules > 0 && modules <= largest_code_modules ? card_code_side / (modules + 2 * card_quiet_zone) : 0;
        // The first reason that holds wins, so a local address is named even when the figure is
        // also too wide.
        const CardLink link = ask.local                             ? CardLink::local
                              : !within_link_reach(vertices(shown)) ? CardLink::beyond
                              : cell < card_least_module            ? CardLink::too_long
                                                                    : CardLink::shown;
        const Measures m = measure(shown);
        const ReadoutLines lines = readout_lines(m);
        const std::string asked = task_card_text(m, task);
        const CardText text{std::string(shape_name(m.efgh)) + "　" + kind_name(m.abcd),
                            asked.empty() ? lines.names : lines.names + "　" + asked, lines.numbers};
        Picture out{card_width, card_height, compose_card(s, text, f, ask.date, link), "{}"};
        if (link == CardLink::shown) {
            // The square is centred in its corner with its quiet zone: for 21 modules side is 145,
            // so x is 1127 and y 807.
            const int side = (modules + 2 * card_quiet_zone) * cell;
            const int x = card_width - card_code_side + (card_code_side - side) / 2;
            const int y = card_height - card_code_side + (card_code_side - side) / 2;
            out.words = Json{}
                            .with_number("x", x)
                            .with_number("y", y)
                            .with_number("cell", cell)
                            .with_number("quiet", card_quiet_zone)
                            .closed();
        }
        return out;
    });
}
