// Where the 640x400 picture goes in a target of device pixels, and what a device pixel under a
// pointer means on the plane. Written once here; back ends and the page ask, they never compute it.
#pragma once

#include "plane.h"

// The picture's place in a target of width x height device pixels: with s = min(width / 640,
// height / 400), it is w = round(640 s) by h = round(400 s) pixels, halves rounded up, its top-left at
// ((width - w) / 2, (height - h) / 2) rounded down. scale is s where s is a whole number, else 0.
struct Fit {
    int left, top, width, height;
    int scale;
};
Fit fit_plane(int width, int height);

struct Size {
    int width, height;
};
// The size of a new window on a desktop whose usable room is width x height: the largest 16:10
// picture that fits, and never less than the plane.
Size window_size(int width, int height);

// A plane position as exact fractions: x_num / x_den, y_num / y_den plane pixels.
struct PlanePoint {
    long long x_num, x_den, y_num, y_den;
};

// The plane position under the centre of device pixel (x, y) of a target with this fit; exact.
PlanePoint plane_point(const Fit& fit, int x, int y);

// Squared distances from one pressed point, comparable exactly: plane pixels squared times
// (x_den * y_den) squared.
using Distance2 = __int128;

// The squared distance from p to the plane point v, or -1 when v is too far to grab: beyond 16
// plane pixels or 22 CSS pixels, whichever is larger, Euclidean, the bound included; per96 is the
// target's device pixels per CSS pixel in 96ths (96 at 96 dpi). Exact: no float decides the bound.
Distance2 grab_distance(const Fit& fit, int per96, const PlanePoint& p, Point v);

// How many whole steps of `step` plane pixels a pointer moved by dx, dy device pixels stands for,
// each axis rounded to the nearest whole step, halves away from zero; exact.
struct Steps {
    int x, y;
};
Steps pointer_steps(const Fit& fit, int dx, int dy, int step);

// The device pixels (target coordinates, not cut to the target) whose colour depends on the plane area.
Rect device_area(const Fit& fit, Rect area);

// Device column (row) edges of plane edge p: the first device pixel at or after it, and the end of
// those before it. Device pixel d overlaps plane pixel i where d * plane < (i + 1) * device and
// i * device < (d + 1) * plane.
int device_edge_from(int p, int device, int plane);
int device_edge_to(int p, int device, int plane);
