#include "drag.h"

#include <cmath>

namespace {

Drag* slot_of(Drags& d, long long pointer) {
    for (Drag& g : d.slots)
        if (g.point >= 0 && g.pointer == pointer) return &g;
    return nullptr;
}

void press(Drags& d, const DragSource& src, const Fit& fit, const PointerEvent& e) {
    if (slot_of(d, e.id)) return;  // a second press of one pointer, as some systems send
    Drag* free = nullptr;
    for (Drag& g : d.slots)
        if (g.point < 0 && !free) free = &g;
    if (!free) return;
    const auto points = src.points();
    const PlanePoint at = plane_point(fit, e.x, e.y);
    int best = -1;
    Distance2 best_d2 = -1;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        bool taken = false;
        for (const Drag& g : d.slots) taken = taken || g.point == i;
        if (taken) continue;
        const Distance2 d2 = grab_distance(fit, e.per96, at, points[i]);
        if (d2 >= 0 && (best < 0 || d2 < best_d2)) best = i, best_d2 = d2;
    }
    if (best < 0) return;
    *free = {e.id, best, true, e.x, e.y, 0, 0, 0, 0};
}

// Whether a step of dir from v keeps it in [0, limit], or brings it nearer from outside.
bool allowed(float v, int dir, int step, int limit) {
    const float to = v + static_cast<float>(dir * step);
    if (to >= 0 && to <= static_cast<float>(limit)) return true;
    return (v < 0 && dir > 0) || (v > static_cast<float>(limit) && dir < 0);
}

}  // namespace

void drag_pointer(Drags& d, const DragSource& src, const Fit& fit, const PointerEvent& e) {
    if (!src.points || !src.key) return;
    if (e.kind == PointerEvent::down) {
        press(d, src, fit, e);
        return;
    }
    Drag* g = slot_of(d, e.id);
    if (!g || !g->held) return;
    if (e.kind == PointerEvent::up) {
        g->held = false;
        return;
    }
    const Steps s = pointer_steps(fit, e.x - g->pressed_x, e.y - g->pressed_y, src.step);
    g->wanted_x = s.x;
    g->wanted_y = s.y;
}

char32_t drag_step(Drags& d, const DragSource& src) {
    if (!src.points || !src.key) return 0;
    const std::size_t n = d.slots.size();
    for (std::size_t k = 0; k < n; ++k) {
        Drag& g = d.slots[(d.next + k) % n];
        if (g.point < 0) continue;
        const Point at = src.points()[static_cast<std::size_t>(g.point)];
        char32_t key = 0;
        if (g.handed_x != g.wanted_x) {
            const int dir = g.wanted_x > g.handed_x ? 1 : -1;
            if (allowed(at.x, dir, src.step, Plane::width - src.step)) {
                g.handed_x += dir;
                key = src.key(g.point, dir, 0);
            } else {
                g.handed_x = g.wanted_x;
            }
        }
        if (!key && g.handed_y != g.wanted_y) {
            const int dir = g.wanted_y > g.handed_y ? 1 : -1;
            if (allowed(at.y, dir, src.step, Plane::height - src.step)) {
                g.handed_y += dir;
                key = src.key(g.point, 0, dir);
            } else {
                g.handed_y = g.wanted_y;
            }
        }
        if (!key && !g.held && g.handed_x == g.wanted_x && g.handed_y == g.wanted_y) g = Drag{};
        if (key) {
            d.next = (d.next + k + 1) % n;
            return key;
        }
    }
    return 0;
}

void drop_drags(Drags& d) { d = Drags{}; }
