#include "frame.h"

#include <bit>
#include <cstring>

#include "fit.h"
#include "screen.h"

void frame_codes(const Screen& s, Rect area, PlaneCodes& codes) {
    area = intersect(area, full_rect());
    for (int y = area.y0; y < area.y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * Plane::width;
        int x = area.x0;
        for (; x + 8 <= area.x1; x += 8) {
            std::uint64_t text, plane;
            std::memcpy(&text, &s.text.layer[row + x], 8);
            std::memcpy(&plane, &s.plane.px[row + x], 8);
            const std::uint64_t shown = shown_eight(text, plane);
            std::memcpy(&codes[row + x], &shown, 8);
        }
        for (; x < area.x1; ++x)
            codes[row + x] = static_cast<std::uint8_t>(shown_eight(s.text.layer[row + x], s.plane.px[row + x]));
    }
}

void find_changes(Shown& shown, const Screen& s, const Damage& damage, Changes& out) {
    constexpr int band = 16, join = 32, join_run = 3;
    for (int b0 = 0; b0 < Plane::height; b0 += band) {
        const int b1 = b0 + band;
        std::uint32_t blocks = 0;
        for (int y = b0; y < b1; ++y) blocks |= blocks_of_row(damage, y);
        if (!blocks) continue;
        std::uint64_t changed[Plane::width / 64] = {};  // the band's columns that changed, a bit each
        int top = -1, bottom = -1;                      // the rows of the band that changed
        for (int y = b0; y < b1; ++y) {
            const std::uint8_t* plane = &s.plane.px[y * Plane::width];
            const std::uint8_t* text = &s.text.layer[y * Plane::width];
            std::uint8_t* seen = &shown.codes[y * Plane::width];
            Rect run{-1, y, -1, y + 1};
            for (std::uint32_t left = blocks_of_row(damage, y); left; left &= left - 1) {
                const int from = std::countr_zero(left) * Damage::block, to = from + Damage::block;
                const bool ink = !see_through(s.text, from, to, y);
                // Eight pixels a word: most of what was damaged shows what it showed.
                for (int x = from; x < to; x += 8) {
                    std::uint64_t t = 0, p, was;
                    if (ink) std::memcpy(&t, text + x, 8);
                    std::memcpy(&p, plane + x, 8);
                    std::memcpy(&was, seen + x, 8);
                    const std::uint64_t now = shown_eight(t, p), differ = nonzero_bytes(now ^ was);
                    if (!differ) continue;
                    std::memcpy(seen + x, &now, 8);
                    if (top < 0) top = y;
                    bottom = y + 1;
                    for (std::uint64_t m = differ; m; m &= m - 1) {
                        const int at = x + std::countr_zero(m) / 8;
                        changed[at / 64] |= std::uint64_t{1} << (at % 64);
                        if (run.x0 >= 0 && at - run.x1 >= join_run) {
                            out.runs.push_back(run);
                            run.x0 = -1;
                        }
                        if (run.x0 < 0) run.x0 = at;
                        run.x1 = at + 1;
                    }
                }
            }
            if (run.x0 >= 0) out.runs.push_back(run);
        }
        if (top < 0) continue;
        int run_start = -1, run_end = -1;
        for (int k = 0; k < Plane::width / 64; ++k) {
            for (std::uint64_t m = changed[k]; m; m &= m - 1) {
                const int x = k * 64 + std::countr_zero(m);
                if (run_start >= 0 && x - run_end > join) {
                    out.rects.push_back({run_start, top, run_end, bottom});
                    run_start = -1;
                }
                if (run_start < 0) run_start = x;
                run_end = x + 1;
            }
        }
        out.rects.push_back({run_start, top, run_end, bottom});
    }
}

const std::array<Rgb, 16>& frame_colours(const Screen& s) { return *s.colours; }

void compose_frame(const Screen& s, const Target& t, const PixelFormat& f) {
    Scaler scaler = make_scaler(fit_plane(t.width, t.height));
    PlaneCodes codes(Plane::width * Plane::height);
    frame_codes(s, full_rect(), codes);
    const DeviceColours colours = device_colours(f, *s.colours);
    fill_border(t, scaler.fit, colours.packed[0]);
    compose(codes, full_rect(), t, scaler, colours);
}

std::vector<std::uint32_t> compose_picture(const Screen& s, const PixelFormat& f) {
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(picture_width) * picture_height);
    compose_frame(s, {picture.data(), picture_width, picture_width, picture_height}, f);
    return picture;
}
