// Baseline for key latency: a bare Xlib window of the demonstration's size that shows a given frame
// and, at every key press, repaints a rectangle of as many device pixels as the demonstration sends
// for one key, starting where the probe watches the label of C, then waits for 0 twice.
//   bare_xlib FRAME.ppm PIXELS
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ppm.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    if (!read_ppm(argv[1], w, h, rgb)) return 1;
    const long pixels = std::atol(argv[2]);

    Display* d = XOpenDisplay(nullptr);
    if (!d) return 1;
    const int screen = DefaultScreen(d);
    Visual* visual = DefaultVisual(d, screen);
    if (DefaultDepth(d, screen) != 24) return 1;
    const Window win = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, w, h, 0, 0, 0);
    XSelectInput(d, win, ExposureMask | KeyPressMask);
    XMapWindow(d, win);
    const GC gc = XCreateGC(d, win, 0, nullptr);

    std::vector<std::uint32_t> frame(static_cast<std::size_t>(w) * h);
    for (std::size_t k = 0; k < frame.size(); ++k)
        frame[k] = (std::uint32_t{rgb[k * 3]} << 16) | (std::uint32_t{rgb[k * 3 + 1]} << 8) | rgb[k * 3 + 2];
    XImage* image = XCreateImage(d, visual, 24, ZPixmap, 0, reinterpret_cast<char*>(frame.data()), w, h, 32, 0);

    // The repainted rectangle: half the width, as many rows as make up the pixels, from the label of C.
    const double s = std::min(w / 640.0, h / 400.0);
    const int x0 = static_cast<int>((w - 640 * s) / 2 + 490 * s), y0 = static_cast<int>((h - 400 * s) / 2 + 325 * s);
    const int rw = std::min(w - x0, w / 2), rh = static_cast<int>(std::min<long>(h - y0, pixels / rw + 1));
    int zeros = 0, presses = 0;
    for (XEvent e; zeros < 2;) {
        XNextEvent(d, &e);
        if (e.type == Expose && e.xexpose.count == 0) {
            XPutImage(d, win, gc, image, 0, 0, 0, 0, w, h);
        } else if (e.type == KeyPress) {
            if (XLookupKeysym(&e.xkey, 0) == XK_0) ++zeros;
            const std::uint32_t fill = ++presses % 2 ? 0xFFFFFF : 0x000000;
            for (int y = y0; y < y0 + rh; ++y) std::fill_n(&frame[static_cast<std::size_t>(y) * w + x0], rw, fill);
            XPutImage(d, win, gc, image, x0, y0, x0, y0, rw, rh);
            XFlush(d);
        }
    }
    image->data = nullptr;
    XDestroyImage(image);
    XCloseDisplay(d);
    return 0;
}
