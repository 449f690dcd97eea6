#include "fit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

Fit fit_plane(int width, int height) {
    if (width <= 0 || height <= 0) return {0, 0, 0, 0, 0};
    // s = width / 640 when width * 400 <= height * 640, else height / 400; w and h rounded half up.
    int w, h;
    if (static_cast<long long>(width) * Plane::height <= static_cast<long long>(height) * Plane::width) {
        w = width;
        h = static_cast<int>((2LL * width * Plane::height + Plane::width) / (2 * Plane::width));
    } else {
        h = height;
        w = static_cast<int>((2LL * height * Plane::width + Plane::height) / (2 * Plane::height));
    }
    const bool whole = w % Plane::width == 0 && h == w / Plane::width * Plane::height;
    return {(width - w) / 2, (height - h) / 2, w, h, whole ? w / Plane::width : 0};
}

Size window_size(int width, int height) {
    const Fit fit = fit_plane(std::max(width, Plane::width), std::max(height, Plane::height));
    return {fit.width, fit.height};
}

PlanePoint plane_point(const Fit& fit, int x, int y) {
    // The centre of device pixel x is x + 1/2; the plane spans fit.width device pixels from fit.left.
    return {(2LL * x + 1 - 2LL * fit.left) * Plane::width, 2LL * fit.width,
            (2LL * y + 1 - 2LL * fit.top) * Plane::height, 2LL * fit.height};
}

Distance2 grab_distance(const Fit& fit, int per96, const PlanePoint& p, Point v) {
    if (fit.width <= 0 || fit.height <= 0 || !std::isfinite(v.x) || !std::isfinite(v.y)) return -1;
    // Vertices stand on whole pixels; far-off ones are too far before any product could overflow.
    constexpr float far = 1e7f;
    if (std::fabs(v.x) > far || std::fabs(v.y) > far) return -1;
    const long long dx = p.x_num - static_cast<long long>(v.x) * p.x_den;
    const long long dy = p.y_num - static_cast<long long>(v.y) * p.y_den;
    // The reach is r_num / r_den plane pixels: 16, or 22 CSS pixels = 22 * per96 / 96 * 640 / width.
    long long r_num = 16, r_den = 1;
    if (22LL * per96 * Plane::width > 16LL * 96 * fit.width)
        r_num = 22LL * per96 * Plane::width, r_den = 96LL * fit.width;
    // Clearly beyond reach (by more than a pixel): rejected before exact products that could overflow.
    const long double reach = static_cast<long double>(r_num) / r_den + 1;
    if (std::fabs(static_cast<long double>(dx) / p.x_den) > reach ||
        std::fabs(static_cast<long double>(dy) / p.y_den) > reach)
        return -1;
    const Distance2 d2 = Distance2{dx} * dx * p.y_den * p.y_den + Distance2{dy} * dy * p.x_den * p.x_den;
    const Distance2 bound = Distance2{r_num} * r_num * p.x_den * p.x_den * p.y_den * p.y_den;
    return d2 * r_den * r_den <= bound ? d2 : -1;
}

Steps pointer_steps(const Fit& fit, int dx, int dy, int step) {
    const auto rounded = [step](long long device, int plane, int span) {
        if (span <= 0 || step <= 0) return 0;
        // device * plane / span plane pixels, over step: n / d whole steps, halves away from zero.
        const long long n = device * plane, d = static_cast<long long>(span) * step;
        const long long steps = (2 * std::llabs(n) + d) / (2 * d);
        return static_cast<int>(n < 0 ? -steps : steps);
    };
    return {rounded(dx, Plane::width, fit.width), rounded(dy, Plane::height, fit.height)};
}

int device_edge_from(int p, int device, int plane) {
    return static_cast<int>(static_cast<long long>(p) * device / plane);
}

int device_edge_to(int p, int device, int plane) {
    return static_cast<int>((static_cast<long long>(p) * device + plane - 1) / plane);
}

Rect device_area(const Fit& fit, Rect area) {
    return {fit.left + device_edge_from(area.x0, fit.width, Plane::width),
            fit.top + device_edge_from(area.y0, fit.height, Plane::height),
            fit.left + device_edge_to(area.x1, fit.width, Plane::width),
            fit.top + device_edge_to(area.y1, fit.height, Plane::height)};
}
