#include "proof.h"

#include <cmath>

#include "figure.h"

namespace {

// Whether three vertices lie on one line, exactly: vertices stay on whole coordinates, so the cross
// product is taken in whole numbers.
bool on_one_line(float ax, float ay, float bx, float by, float cx, float cy) {
    using Big = __int128;
    const auto whole = [](float v) { return Big{std::llround(static_cast<double>(v))}; };
    const Big ux = whole(bx) - whole(ax), uy = whole(by) - whole(ay);
    const Big vx = whole(cx) - whole(ax), vy = whole(cy) - whole(ay);
    return ux * vy - uy * vx == 0;
}

bool flattened(const Figure& f) {
    // EF is (C - A) / 2 and EH is (D - B) / 2: EFGH is flat where AC and BD are parallel (or one is a point).
    return on_one_line(0, 0, f.CX - f.AX, f.CY - f.AY, f.DX - f.BX, f.DY - f.BY);
}

constexpr const char* ends_with_quit = "（終了＝0）";

}  // namespace

ProofRows proof_rows(const Figure& f, int step) {
    const bool abc = !on_one_line(f.AX, f.AY, f.BX, f.BY, f.CX, f.CY);
    const bool cda = !on_one_line(f.CX, f.CY, f.DX, f.DY, f.AX, f.AY);
    const std::string quit = ends_with_quit;
    switch (step) {
        case 1:
            if (!abc) return {"Ａ、Ｂ、Ｃが一直線上にあるので、△ＡＢＣはできません", quit};
            return {"△ＡＢＣで　Ｅ、Ｆは辺ＡＢ、ＢＣの中点だから", "ＥＦ∥ＡＣ、ＥＦ＝１／２ＡＣ　" + quit};
        case 2:
            if (!cda) return {"Ｃ、Ｄ、Ａが一直線上にあるので、△ＣＤＡはできません", quit};
            return {"△ＣＤＡで　Ｇ、Ｈは辺ＣＤ、ＤＡの中点だから", "ＨＧ∥ＡＣ、ＨＧ＝１／２ＡＣ　" + quit};
        case 3:
            if (!abc || !cda) return {"この証明には△ＡＢＣと△ＣＤＡの両方が必要です", quit};
            if (flattened(f))
                return {"よって　ＥＦ∥ＨＧ、ＥＦ＝ＨＧは成り立ちますが",
                        "ＥＦＧＨはつぶれて線分か点になっています" + quit};
            return {"よって　ＥＦ∥ＨＧ、ＥＦ＝ＨＧ",
                    "１組の対辺が平行でその長さが等しいから、四角形ＥＦＧＨは平行四辺形" + quit};
        default: return {};
    }
}

// Emphasis rule: a side from S to T (length L > 0, unit normal n) is doubled by the lines from S + 2n
// to T + 2n and from S - 2n to T - 2n, their end points in double rounded half away from zero; a side
// of length zero is not doubled.
std::vector<Point> emphasis_ends(const Figure& f, int step) {
    struct Side {
        float sx, sy, tx, ty;
    };
    std::vector<Side> sides;
    if (step == 1) sides = {{f.AX, f.AY, f.BX, f.BY}, {f.BX, f.BY, f.CX, f.CY}, {f.CX, f.CY, f.AX, f.AY}};
    if (step == 2) sides = {{f.CX, f.CY, f.DX, f.DY}, {f.DX, f.DY, f.AX, f.AY}, {f.AX, f.AY, f.CX, f.CY}};
    if (step == 3) sides = {{f.EX, f.EY, f.FX, f.FY}, {f.HX, f.HY, f.GX, f.GY}};
    std::vector<Point> out;
    for (const Side& s : sides) {
        const double dx = double(s.tx) - s.sx, dy = double(s.ty) - s.sy, length = std::sqrt(dx * dx + dy * dy);
        if (!(length > 0) || !std::isfinite(length)) continue;
        const double nx = -dy / length * 2, ny = dx / length * 2;
        for (const double k : {1.0, -1.0}) {
            out.push_back(
                {static_cast<float>(std::round(s.sx + k * nx)), static_cast<float>(std::round(s.sy + k * ny))});
            out.push_back(
                {static_cast<float>(std::round(s.tx + k * nx)), static_cast<float>(std::round(s.ty + k * ny))});
        }
    }
    return out;
}
