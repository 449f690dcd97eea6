#include "present.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "backend.h"
#include "screen.h"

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

void present_whole(Presenter& p) { p.whole = true; }

void set_pixel_format(Presenter& p, const PixelFormat& f) {
    if (f == p.colours.format) return;
    p.colours = device_colours(f, *p.shown_colours);
    p.whole = true;
}

const std::vector<Rect>& present(Presenter& p, Screen& s, const Target& t) {
    p.changed.rects.clear();
    p.changed.runs.clear();
    p.blits.clear();
    // Nothing can be shown: the damage stays with the screen and the next real present is whole.
    if (t.width <= 0 || t.height <= 0) {
        p.whole = true;
        return p.blits;
    }
    Damage damage = take_dirty(s);
    // Other colours change every pixel's device colour, the codes staying as they are.
    if (s.colours != p.shown_colours) {
        p.shown_colours = s.colours;
        p.colours = device_colours(p.colours.format, *s.colours);
        p.whole = true;
    }
    const Fit fit = fit_plane(t.width, t.height);
    const Fit& was = p.scaler.fit;
    if (fit.left != was.left || fit.top != was.top || fit.width != was.width || fit.height != was.height) {
        p.scaler = make_scaler(fit);
        p.whole = true;  // a new size shows the whole picture anew, whether or not the back end said so
    }
    const Rect bounds{0, 0, t.width, t.height};
    if (p.whole) {
        // Every pixel is made anew: shown takes the whole frame, no difference is looked for.
        frame_codes(s, full_rect(), p.shown.codes);
        fill_border(t, fit, p.colours.packed[0]);
        compose(p.shown.codes, full_rect(), t, p.scaler, p.colours);
        p.blits.push_back(bounds);
        p.whole = false;
        return p.blits;
    }
    // Shown holds the frame everywhere once it is up to date where it was damaged: the rest has not changed.
    find_changes(p.shown, s, damage, p.changed);
    // Only the device pixels of changed plane pixels are composed; blits go by the coarser rectangles.
    compose_runs(p.shown.codes, p.changed.runs, t, p.scaler, p.colours);
    for (const Rect& r : p.changed.rects) {
        const Rect out = intersect(device_area(fit, r), bounds);
        if (!is_empty(out)) p.blits.push_back(out);
    }
    return p.blits;
}

void join_blits(std::vector<Rect>& rects, long long overhead) {
    const auto area = [](const Rect& r) { return static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0); };
    const auto join = [&](std::size_t a, std::size_t b) {
        const Rect u = unite(rects[a], rects[b]);
        if (area(u) > area(rects[a]) + area(rects[b]) + overhead) return false;
        rects[a] = u;
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(b));
        return true;
    };
    // The pair joined is always the first that may be, in the order of (i, j) with i < j. No pair
    // whose first lies before i may be joined, so after a join only the pairs of the grown rectangle
    // are looked at again: an earlier one that may join it is the next join, else its row once more.
    for (std::size_t i = 0; i < rects.size();) {
        bool grew = false;
        for (std::size_t j = i + 1; j < rects.size() && !grew; ++j) grew = join(i, j);
        if (!grew) {
            ++i;
            continue;
        }
        for (std::size_t a = 0; a < i;) {
            if (join(a, i)) {
                i = a;
                a = 0;
            } else {
                ++a;
            }
        }
    }
}

void pointer_input(Screen& s, const Presenter& p, const PointerEvent& e) { pointer_input(s, p.scaler.fit, e); }
