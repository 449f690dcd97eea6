/*
 * Draws and erases the eight letters through one shared pass, so both reach the same places with
 * the same codes. Erasing works out the places from the Figure again, so it has to run before a
 * vertex or midpoint changes.
 */
#include "labels.h"

#include "figure.h"
#include "palette_codes.h"

namespace {

// Each label's top-left corner, offset from its point so that it stands outside the figure (labels.h).
void label_pass(const Figure& f, Screen& s, LabelMode mode) {
    struct Label {
        std::string_view text;
        PaletteCode code;
        float x, y;
    };
    // Same order A to H as letters and label_places, since one index reads them all.
    const float x[] = {f.AX, f.BX, f.CX, f.DX, f.EX, f.FX, f.GX, f.HX};
    const float y[] = {f.AY, f.BY, f.CY, f.DY, f.EY, f.FY, f.GY, f.HY};
    const std::string_view letters[] = {
        vertex_names[0], vertex_names[1], vertex_names[2], vertex_names[3], "Ｅ", "Ｆ", "Ｇ", "Ｈ"};
    Label labels[8];
    for (int i = 0; i < 8; ++i)
        labels[i] = {letters[i], i < 4 ? label_abcd : label_efgh, x[i] + label_places[i].dx, y[i] + label_places[i].dy};
    for (const Label& l : labels) {
        check_events(s);
        draw_label(s, l.x, l.y, l.text, 1, 1, l.code, mode);
    }
}

}  // namespace

void draw_labels(const Figure& f, Screen& s) { label_pass(f, s, LabelMode::draw); }

void clear_labels(const Figure& f, Screen& s) { label_pass(f, s, LabelMode::erase); }
