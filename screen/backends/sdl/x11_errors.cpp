#include "x11_errors.h"

#include <X11/Xlib.h>

namespace {

// Xlib's handler takes no context of ours, so what it needs lives here, set once each.
XErrorHandler xlib_handler = nullptr;
bool dropping = false;

// Installed only once xlib_handler holds the handler it replaced.
int handle(Display* d, XErrorEvent* e) { return dropping ? 0 : xlib_handler(d, e); }

}  // namespace

void x11_watch_errors() {
    const XErrorHandler before = XSetErrorHandler(handle);
    if (before != handle) xlib_handler = before;
}

void x11_drop_late_errors() { dropping = true; }
