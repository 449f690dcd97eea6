#include "labels.h"

#include "figure.h"
#include "palette_codes.h"

namespace {

// Each label's top-left corner, offset from its point so that it stands outside the figure.
void label_pass(const Figure& f, Screen& s, LabelMode mode) {
    struct Label {
        std::string_view text;
        PaletteCode code;
        float x, y;
    };
    const Label labels[] = {
        {vertex_names[0], label_abcd, f.AX - 16, f.AY - 8},
        {vertex_names[1], label_abcd, f.BX - 16, f.BY - 8},
        {vertex_names[2], label_abcd, f.CX, f.CY - 8},
        {vertex_names[3], label_abcd, f.DX, f.DY - 8},
        {"Ｅ", label_efgh, f.EX - 16, f.EY - 8},
        {"Ｆ", label_efgh, f.FX - 8, f.FY + 2},
        {"Ｇ", label_efgh, f.GX, f.GY},
        {"Ｈ", label_efgh, f.HX - 8, f.HY - 16},
    };
    for (const Label& l : labels) {
        check_events(s);
        draw_label(s, l.x, l.y, l.text, 1, 1, l.code, mode);
    }
}

}  // namespace

void draw_labels(const Figure& f, Screen& s) { label_pass(f, s, LabelMode::draw); }

void clear_labels(const Figure& f, Screen& s) { label_pass(f, s, LabelMode::erase); }
