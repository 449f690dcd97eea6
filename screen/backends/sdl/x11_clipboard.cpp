#include "x11_clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

#include "png_writer.h"

struct X11Clipboard {
    Display* display = nullptr;
    Window owner = 0;
    Atom clipboard = 0, targets = 0, png = 0;
    std::vector<unsigned char> data;  // the PNG; empty when nothing is offered
};

X11Clipboard* x11_clipboard_open() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return nullptr;
    auto* c = new X11Clipboard;
    c->display = d;
    c->owner = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    c->clipboard = XInternAtom(d, "CLIPBOARD", False);
    c->targets = XInternAtom(d, "TARGETS", False);
    c->png = XInternAtom(d, "image/png", False);
    return c;
}

void x11_clipboard_offer_png(X11Clipboard& c, const std::uint32_t* xrgb, int width, int height) {
    c.data = png_of_xrgb(xrgb, width, height);
    if (c.data.empty()) return;
    XSetSelectionOwner(c.display, c.clipboard, c.owner, CurrentTime);
    XFlush(c.display);
}

bool x11_clipboard_offering(const X11Clipboard& c) { return !c.data.empty(); }

void x11_clipboard_serve(X11Clipboard& c) {
    while (XPending(c.display)) {
        XEvent e;
        XNextEvent(c.display, &e);
        if (e.type == SelectionClear) {
            c.data.clear();  // another program owns the clipboard now
            continue;
        }
        if (e.type != SelectionRequest) continue;
        const XSelectionRequestEvent& r = e.xselectionrequest;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = r.display;
        reply.requestor = r.requestor;
        reply.selection = r.selection;
        reply.target = r.target;
        reply.time = r.time;
        reply.property = None;
        const Atom property = r.property != None ? r.property : r.target;
        // One property holds at most what one request can carry; a larger picture is refused, not cut.
        const std::size_t most = static_cast<std::size_t>(XMaxRequestSize(c.display)) * 4 - 256;
        if (!c.data.empty() && r.target == c.targets) {
            const Atom offered[] = {c.targets, c.png};
            XChangeProperty(c.display, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), 2);
            reply.property = property;
        } else if (!c.data.empty() && r.target == c.png && c.data.size() <= most) {
            XChangeProperty(c.display, r.requestor, property, c.png, 8, PropModeReplace, c.data.data(),
                            static_cast<int>(c.data.size()));
            reply.property = property;
        }
        XSendEvent(c.display, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
        XFlush(c.display);
    }
}

void x11_clipboard_close(X11Clipboard* c) {
    XCloseDisplay(c->display);
    delete c;
}
