#include "present.h"

#include <algorithm>
#include <utility>

#include "backend.h"
#include "frame.h"

void present_whole(Presenter& p) { p.whole = true; }

void set_pixel_format(Presenter& p, const PixelFormat& f) {
    if (f == p.colours.format) return;
    p.colours = device_colours(f, *p.shown_colours);
    p.whole = true;
}

namespace {

// The whole target from what p shows, border included.
void compose_whole(const Presenter& p, const Target& t, Scaler& scaler) {
    fill_border(t, scaler.fit, p.colours.packed[0]);
    compose(p.shown.codes, full_rect(), t, scaler, p.colours);
}

}  // namespace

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
    p.took_damage = !is_empty(damage);
    // Other colours change every pixel's device colour, the codes staying as they are.
    if (const auto* now = &frame_colours(s); now != p.shown_colours) {
        p.shown_colours = now;
        p.colours = device_colours(p.colours.format, *now);
        p.whole = true;
        p.took_damage = true;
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
        compose_whole(p, t, p.scaler);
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

Scaler compose_shown(const Presenter& p, const Target& t) {
    Scaler scaler = make_scaler(fit_plane(t.width, t.height));
    compose_whole(p, t, scaler);
    return scaler;
}

Scaler take_size(Presenter& p, Scaler scaler) { return std::exchange(p.scaler, std::move(scaler)); }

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
