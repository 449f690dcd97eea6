#include "figure.h"

#include <cmath>

#include "key_codes.h"
#include "proof.h"
#include "screen.h"

namespace {

constexpr PaletteCode outline_abcd = 15;
constexpr PaletteCode outline_efgh = 11;
constexpr PaletteCode label_abcd = 13;
constexpr PaletteCode label_efgh = 11;
constexpr PaletteCode diagonals = 14;
// The aids' own codes, which no line uses. Over the lines they show as codes of their own too (marks
// over EFGH 12 ^ 11 = 7, emphasis over ABCD, EFGH and AC 10 ^ 15 = 5, 10 ^ 11 = 1, 10 ^ 14 = 4, a dot
// over ABCD 9 ^ 15 = 6), none of them a line's, on the dark and the bright palette alike. The emphasis
// differs in form as well: a doubled line.
constexpr PaletteCode marks = 12;
constexpr PaletteCode dots = 9;
constexpr PaletteCode emphasis = 10;

struct MoveRow {
    char32_t key;  // every one is a one-byte key text
    float Figure::*field;
    int sign;
};

// Each vertex's keys: up, left, down, right as the instruction rows name them.
constexpr MoveRow move_table[] = {
    {key_page_down, &Figure::AX, +1}, {key_delete, &Figure::AX, -1}, {key_home, &Figure::AY, -1},
    {key_end, &Figure::AY, +1},       {key_right, &Figure::BX, +1},  {key_left, &Figure::BX, -1},
    {key_up, &Figure::BY, -1},        {key_down, &Figure::BY, +1},   {'3', &Figure::CX, +1},
    {'1', &Figure::CX, -1},           {'5', &Figure::CY, -1},        {'2', &Figure::CY, +1},
    {'9', &Figure::DX, +1},           {'7', &Figure::DX, -1},        {'/', &Figure::DY, -1},
    {'8', &Figure::DY, +1},
};

void label_pass(const Figure& f, Screen& s, LabelMode mode) {
    struct Label {
        const char* text;
        PaletteCode code;
        float x, y;
    };
    const Label labels[] = {
        {"Ａ", label_abcd, f.AX - 16, f.AY - 8}, {"Ｂ", label_abcd, f.BX - 16, f.BY - 8},
        {"Ｃ", label_abcd, f.CX, f.CY - 8},      {"Ｄ", label_abcd, f.DX, f.DY - 8},
        {"Ｅ", label_efgh, f.EX - 16, f.EY - 8}, {"Ｆ", label_efgh, f.FX - 8, f.FY + 2},
        {"Ｇ", label_efgh, f.GX, f.GY},          {"Ｈ", label_efgh, f.HX - 8, f.HY - 16},
    };
    for (const Label& l : labels) {
        check_events(s);
        draw_label(s, l.x, l.y, l.text, 1, 1, l.code, mode);
    }
}

// Marks rule: on a side from S to T (length L > 0, unit u = (T - S) / L, normal n = (-u.y, u.x)), a
// tick runs from its centre - 4n to its centre + 4n; one tick is centred on the side's middle, two at
// 2 px either side of it. An arrowhead's tip is 3/4 of the way from S to T on EFGH's sides, 5/8 on
// the diagonals (their 3/4 points are near the middles of EFGH's sides, where the ticks are), with
// barbs from the tip to tip - 6u + 4n and tip - 6u - 4n; a second arrowhead's tip is 4 px behind the
// first. Computed in double with std::sqrt, every end point rounded half away from zero, so every
// build has the same pixels.
struct Side {
    double sx, sy, tx, ty;
    int ticks, arrows;
    double tip = 0.75;  // where the first arrowhead's tip is, from S (0) to T (1)
};

void add_marks(std::vector<Point>& out, const Side& side) {
    const double dx = side.tx - side.sx, dy = side.ty - side.sy, length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0) || !std::isfinite(length)) return;
    const double ux = dx / length, uy = dy / length, nx = -uy, ny = ux;
    const auto segment = [&out](double ax, double ay, double bx, double by) {
        out.push_back({static_cast<float>(std::round(ax)), static_cast<float>(std::round(ay))});
        out.push_back({static_cast<float>(std::round(bx)), static_cast<float>(std::round(by))});
    };
    const double mx = side.sx + dx / 2, my = side.sy + dy / 2;
    for (int k = 0; k < side.ticks; ++k) {
        const double along = side.ticks == 1 ? 0 : (k == 0 ? -2 : 2);
        const double cx = mx + along * ux, cy = my + along * uy;
        segment(cx - 4 * nx, cy - 4 * ny, cx + 4 * nx, cy + 4 * ny);
    }
    for (int k = 0; k < side.arrows; ++k) {
        const double px = side.sx + side.tip * dx - 4 * k * ux, py = side.sy + side.tip * dy - 4 * k * uy;
        segment(px, py, px - 6 * ux + 4 * nx, py - 6 * uy + 4 * ny);
        segment(px, py, px - 6 * ux - 4 * nx, py - 6 * uy - 4 * ny);
    }
}

}  // namespace

std::vector<Point> mark_ends(const Figure& f, bool with_diagonals) {
    // E to F and H to G are (C - A) / 2, E to H and F to G are (D - B) / 2: the arrows point along them.
    const Side sides[] = {
        {f.EX, f.EY, f.FX, f.FY, 1, 1}, {f.HX, f.HY, f.GX, f.GY, 1, 1},
        {f.EX, f.EY, f.HX, f.HY, 2, 2}, {f.FX, f.FY, f.GX, f.GY, 2, 2},
    };
    std::vector<Point> out;
    for (const Side& side : sides) add_marks(out, side);
    if (with_diagonals) {
        add_marks(out, {f.AX, f.AY, f.CX, f.CY, 0, 1, 0.625});
        add_marks(out, {f.BX, f.BY, f.DX, f.DY, 0, 2, 0.625});
    }
    return out;
}

void reset_figure(Figure& f) {
    f.AX = 100, f.AY = 50;
    f.BX = 50, f.BY = 300;
    f.CX = 500, f.CY = 350;
    f.DX = 600, f.DY = 100;
    f.II = 10;
}

void compute_midpoints(Figure& f) {
    f.EX = f.AX + (f.BX - f.AX) / 2, f.EY = f.AY + (f.BY - f.AY) / 2;
    f.FX = f.BX + (f.CX - f.BX) / 2, f.FY = f.BY + (f.CY - f.BY) / 2;
    f.GX = f.CX + (f.DX - f.CX) / 2, f.GY = f.CY + (f.DY - f.CY) / 2;
    f.HX = f.DX + (f.AX - f.DX) / 2, f.HY = f.DY + (f.AY - f.DY) / 2;
}

int apply_move_key(Figure& f, std::string_view key) {
    if (key.size() != 1) return -1;
    for (const MoveRow& row : move_table) {
        if (static_cast<unsigned char>(key[0]) == row.key) {
            f.*row.field += row.sign * f.II;
            return static_cast<int>(&row - move_table) / 4;  // four rows a vertex, A to D
        }
    }
    return -1;
}

void draw_figure(Figure& f, Screen& s) { draw_figure(f, s, Aids{}); }

void draw_figure(Figure& f, Screen& s, const Aids& aids) {
    compute_midpoints(f);
    const Point abcd[] = {{f.AX, f.AY}, {f.BX, f.BY}, {f.CX, f.CY}, {f.DX, f.DY}, {f.AX, f.AY}};
    const Point efgh[] = {{f.EX, f.EY}, {f.FX, f.FY}, {f.GX, f.GY}, {f.HX, f.HY}, {f.EX, f.EY}};
    check_events(s);
    draw_polyline(s, abcd, outline_abcd);
    check_events(s);
    draw_polyline(s, efgh, outline_efgh);
    if (aids.diagonals) {
        // AC and BD as one drawing by exclusive-or, end points included: their crossing is toggled once,
        // and where they meet the outlines (at A, B, C and D at least) each drawing toggles once.
        const Point ac_bd[] = {{f.AX, f.AY}, {f.CX, f.CY}, {f.BX, f.BY}, {f.DX, f.DY}};
        check_events(s);
        draw_segments(s, ac_bd, diagonals);
    } else if (aids.proof) {
        // The proof's AC is the diagonal's drawing: with the diagonals on, it is not drawn twice.
        const Point ac[] = {{f.AX, f.AY}, {f.CX, f.CY}};
        check_events(s);
        draw_segments(s, ac, diagonals);
    }
    if (aids.proof) {
        const std::vector<Point> ends = emphasis_ends(f, aids.proof);
        check_events(s);
        draw_segments(s, ends, emphasis);
    }
    if (aids.marks) {
        // Every tick and arrowhead as one drawing, so that where they meet a pixel is toggled once.
        const std::vector<Point> ends = mark_ends(f, aids.diagonals);
        check_events(s);
        draw_segments(s, ends, marks);
    }
    label_pass(f, s, LabelMode::draw);
}

void clear_labels(const Figure& f, Screen& s) { label_pass(f, s, LabelMode::erase); }

void erase_figure(Figure& f, Screen& s) { erase_figure(f, s, Aids{}); }

void erase_figure(Figure& f, Screen& s, const Aids& aids) {
    draw_figure(f, s, aids);
    clear_labels(f, s);
}

bool toggle_aid(Aids& aids, std::string_view key) {
    if (key.size() != 1) return false;
    switch (key[0]) {
        case 'T': case 't': aids.diagonals = !aids.diagonals; return true;
        case 'S': case 's': aids.measures = !aids.measures; return true;
        case 'L': case 'l': aids.bright = !aids.bright; return true;
        case 'M': case 'm': aids.marks = !aids.marks; return true;
        case 'P': case 'p': aids.proof = (aids.proof + 1) % (proof_steps + 1); return true;
        default: return false;
    }
}

std::array<Point, 4> vertices(const Figure& f) { return {{{f.AX, f.AY}, {f.BX, f.BY}, {f.CX, f.CY}, {f.DX, f.DY}}}; }

char32_t move_key(int vertex, int dx, int dy) {
    static constexpr float Figure::*fields[][2] = {
        {&Figure::AX, &Figure::AY}, {&Figure::BX, &Figure::BY}, {&Figure::CX, &Figure::CY}, {&Figure::DX, &Figure::DY}};
    if (vertex < 0 || vertex > 3 || (dx != 0) == (dy != 0)) return 0;
    const auto field = fields[vertex][dx ? 0 : 1];
    const int sign = dx ? dx : dy;
    for (const MoveRow& row : move_table)
        if (row.field == field && row.sign == sign) return row.key;
    return 0;
}

std::string aid_letters(const Aids& aids) {
    std::string out;
    if (aids.diagonals) out += 'T';
    if (aids.measures) out += 'S';
    if (aids.bright) out += 'L';
    if (aids.marks) out += 'M';
    if (aids.proof) out += {'P', static_cast<char>('0' + aids.proof)};
    return out;
}

std::string all_aid_letters() { return "TSLMP"; }

Aids aids_of(std::string_view letters) {
    Aids out;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const char k = letters[i];
        if (k == 'P') {
            const char next = i + 1 < letters.size() ? letters[i + 1] : '\0';
            out.proof = next >= '1' && next <= '0' + proof_steps ? next - '0' : 1;
            continue;
        }
        Aids one;
        if (k < 'A' || k > 'Z' || !toggle_aid(one, std::string_view(&k, 1))) continue;
        out.diagonals = out.diagonals || one.diagonals;
        out.measures = out.measures || one.measures;
        out.bright = out.bright || one.bright;
        out.marks = out.marks || one.marks;
    }
    return out;
}

void place_vertices(Figure& f, const std::array<Point, 4>& v) {
    f.AX = v[0].x, f.AY = v[0].y, f.BX = v[1].x, f.BY = v[1].y;
    f.CX = v[2].x, f.CY = v[2].y, f.DX = v[3].x, f.DY = v[3].y;
}

bool apply_record_key(Record& r, const Figure& f, Screen& s, std::string_view key) {
    if (key == "X" || key == "x") {
        for (const Point& p : r.dots) {
            check_events(s);
            toggle_dot(s, p, dots);
        }
        r.dots.clear();
        return true;
    }
    if (key != "R" && key != "r") return false;
    const Point v = vertices(f)[static_cast<std::size_t>(r.last_moved)];
    const Point at{std::round(v.x), std::round(v.y)};
    for (const Point& p : r.dots)
        if (p.x == at.x && p.y == at.y) return true;
    r.dots.push_back(at);
    check_events(s);
    toggle_dot(s, at, dots);
    return true;
}
