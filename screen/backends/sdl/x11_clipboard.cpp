#include "x11_clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <chrono>
#include <vector>

#include "png_writer.h"
#include "x11_errors.h"

struct X11Clipboard {
    Display* display = nullptr;
    Window owner = 0;
    Atom clipboard = 0, targets = 0, timestamp = 0, png = 0, stamp = 0;
    Time taken = CurrentTime;         // when the selection was taken, for TIMESTAMP
    std::vector<unsigned char> data;  // the PNG; empty when nothing is offered
};

namespace {

// The server's time now: the time of a property change of our own.
Time server_time(X11Clipboard& c) {
    const unsigned char none = 0;
    XChangeProperty(c.display, c.owner, c.stamp, XA_INTEGER, 8, PropModeReplace, &none, 0);
    XEvent e;
    XWindowEvent(c.display, c.owner, PropertyChangeMask, &e);
    return e.xproperty.time;
}

// Answers one request of another program's, trusting nothing of it: only for the selection we own,
// by our window, with a requestor, and only TARGETS, TIMESTAMP and the PNG. Called inside an error
// trap: a request whose window has gone, or that fails otherwise, is refused without a word.
void answer(X11Clipboard& c, const XSelectionRequestEvent& r) {
    if (r.owner != c.owner || r.selection != c.clipboard || r.requestor == None) return;
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = r.display;
    reply.requestor = r.requestor;
    reply.selection = r.selection;
    reply.target = r.target;
    reply.time = r.time;
    reply.property = None;
    // An obsolete client names no property: the target is the property then.
    const Atom property = r.property != None ? r.property : r.target;
    // One property holds at most what one request can carry; a larger picture is refused, not cut.
    const std::size_t most = static_cast<std::size_t>(XMaxRequestSize(c.display)) * 4 - 256;
    if (!c.data.empty() && r.target == c.targets) {
        const Atom offered[] = {c.targets, c.timestamp, c.png};
        XChangeProperty(c.display, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), 3);
        reply.property = property;
    } else if (!c.data.empty() && r.target == c.timestamp) {
        const long at = static_cast<long>(c.taken);
        XChangeProperty(c.display, r.requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&at), 1);
        reply.property = property;
    } else if (!c.data.empty() && r.target == c.png && c.data.size() <= most) {
        XChangeProperty(c.display, r.requestor, property, c.png, 8, PropModeReplace, c.data.data(),
                        static_cast<int>(c.data.size()));
        reply.property = property;
    }
    XSendEvent(c.display, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
}

}  // namespace

X11Clipboard* x11_clipboard_open() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return nullptr;
    auto* c = new X11Clipboard;
    c->display = d;
    c->owner = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d, c->owner, PropertyChangeMask);
    c->clipboard = XInternAtom(d, "CLIPBOARD", False);
    c->targets = XInternAtom(d, "TARGETS", False);
    c->timestamp = XInternAtom(d, "TIMESTAMP", False);
    c->png = XInternAtom(d, "image/png", False);
    c->stamp = XInternAtom(d, "_MIDPOINTS_STAMP", False);
    return c;
}

void x11_clipboard_offer_png(X11Clipboard& c, const std::uint32_t* xrgb, int width, int height) {
    c.data = png_of_xrgb(xrgb, width, height);
    if (c.data.empty()) return;
    c.taken = server_time(c);
    XSetSelectionOwner(c.display, c.clipboard, c.owner, c.taken);
    if (XGetSelectionOwner(c.display, c.clipboard) != c.owner) c.data.clear();
}

bool x11_clipboard_offering(const X11Clipboard& c) { return !c.data.empty(); }

// A batch of requests a call, under one error trap, so that a flood of them keeps the program from
// its keys no longer than a batch. What else is waiting then is no paste but a flood: those requests
// are dropped unanswered (a bounded number a call), so that a request made after it is answered at once.
void x11_clipboard_serve(X11Clipboard& c) {
    constexpr int answered_a_call = 64, dropped_a_call = 4096;
    if (!XPending(c.display)) return;
    x11_trap_errors(c.display);
    for (int n = 0; n < answered_a_call + dropped_a_call && XEventsQueued(c.display, QueuedAfterReading) > 0; ++n) {
        XEvent e;
        XNextEvent(c.display, &e);
        if (e.type == SelectionClear && e.xselectionclear.window == c.owner && e.xselectionclear.selection == c.clipboard) {
            c.data.clear();  // another program owns the clipboard now
        } else if (e.type == SelectionRequest && n < answered_a_call) {
            answer(c, e.xselectionrequest);
        }
    }
    x11_untrap_errors(c.display);
}

// Whether requests wait to be answered.
bool x11_clipboard_pending(X11Clipboard& c) { return XPending(c.display) > 0; }

namespace {

// At the end: where a clipboard manager runs, it is asked to keep the picture (SAVE_TARGETS) and is
// served its requests for it, for at most the given time; where none runs, nothing is waited for.
void hand_over(X11Clipboard& c, int most_ms) {
    Display* d = c.display;
    const Atom manager = XInternAtom(d, "CLIPBOARD_MANAGER", False), save = XInternAtom(d, "SAVE_TARGETS", False);
    if (c.data.empty() || XGetSelectionOwner(d, manager) == None || XGetSelectionOwner(d, c.clipboard) != c.owner) return;
    const Atom saved = XInternAtom(d, "_MIDPOINTS_SAVED", False);
    XConvertSelection(d, manager, save, saved, c.owner, c.taken);
    XFlush(d);
    using clock = std::chrono::steady_clock;
    const auto until = clock::now() + std::chrono::milliseconds(most_ms);
    for (;;) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == SelectionNotify && e.xselection.selection == manager) return;  // kept, or refused
            if (e.type == SelectionRequest) {
                x11_trap_errors(d);
                answer(c, e.xselectionrequest);
                x11_untrap_errors(d);
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - clock::now()).count();
        if (left <= 0) return;
        pollfd fd{ConnectionNumber(d), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
}

}  // namespace

void x11_clipboard_close(X11Clipboard* c) {
    hand_over(*c, 100);
    XCloseDisplay(c->display);
    delete c;
}
