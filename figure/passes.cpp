#include "passes.h"

#include <vector>

#include "aids.h"
#include "figure.h"
#include "labels.h"
#include "marks.h"
#include "palette_codes.h"
#include "proof.h"

void draw_figure(Figure& f, Screen& s) { draw_figure(f, s, Aids{}); }

void draw_figure(Figure& f, Screen& s, const Aids& aids) {
    compute_midpoints(f);
    const Point abcd[] = {{f.AX, f.AY}, {f.BX, f.BY}, {f.CX, f.CY}, {f.DX, f.DY}, {f.AX, f.AY}};
    const Point efgh[] = {{f.EX, f.EY}, {f.FX, f.FY}, {f.GX, f.GY}, {f.HX, f.HY}, {f.EX, f.EY}};
    // The marks lie whole over every line: the lines leave their pixels to them.
    const std::vector<Point> marks = aids.marks ? mark_ends(f, aids.diagonals) : std::vector<Point>{};
    if (aids.marks) hold_pixels(s, marks);
    check_events(s);
    draw_polyline(s, abcd, outline_abcd);
    check_events(s);
    draw_polyline(s, efgh, outline_efgh);
    if (aids.diagonals) {
        // AC and BD as one drawing by exclusive-or, end points included: their crossing is toggled once,
        // and where they meet the outlines (at A, B, C and D at least) each drawing toggles once.
        const Point ac_bd[] = {{f.AX, f.AY}, {f.CX, f.CY}, {f.BX, f.BY}, {f.DX, f.DY}};
        check_events(s);
        draw_segments(s, ac_bd, diagonals_code);
    } else if (aids.proof) {
        // The proof's AC is the diagonal's drawing: with the diagonals on, it is not drawn twice.
        const Point ac[] = {{f.AX, f.AY}, {f.CX, f.CY}};
        check_events(s);
        draw_segments(s, ac, diagonals_code);
    }
    if (aids.proof) {
        const std::vector<Point> ends = emphasis_ends(f, aids.proof);
        check_events(s);
        draw_segments(s, ends, emphasis_code);
    }
    if (aids.marks) {
        // Every tick and arrowhead as one drawing, so that where they meet a pixel is toggled once.
        let_go_pixels(s);
        check_events(s);
        draw_segments(s, marks, marks_code);
    }
    draw_labels(f, s);
}

void erase_figure(Figure& f, Screen& s) { erase_figure(f, s, Aids{}); }

void erase_figure(Figure& f, Screen& s, const Aids& aids) {
    draw_figure(f, s, aids);
    clear_labels(f, s);
}
