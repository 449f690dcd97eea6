// Does to a window what a window manager or another program would, for the end-to-end tests.
//   x11_poke close WINDOW        the close button: sends WM_DELETE_WINDOW
//   x11_poke cover WINDOW MS     maps a window over it for MS milliseconds, then unmaps it (exposes it)
//   x11_poke steal-focus MS      maps a window of its own and holds the keyboard focus for MS milliseconds
//   x11_poke ask-primary         asks the owner of CLIPBOARD, by a request of its own making, for PRIMARY as
//                                image/png into a window of its own; exits 0 when nothing was written there
//   x11_poke ask-gone            asks the owner of CLIPBOARD for image/png into a window that does not exist
//   x11_poke flood MS            asks for CLIPBOARD's targets as fast as the server takes the requests, for MS ms
//   x11_poke manager OUT MS      a clipboard manager: takes CLIPBOARD_MANAGER, prints a line, and at the first
//                                SAVE_TARGETS within MS ms keeps CLIPBOARD's image/png in OUT; exits 1 without one
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

void sleep_ms(long ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

Window map_window(Display* d, int x, int y, unsigned w, unsigned h, bool override_redirect) {
    XSetWindowAttributes a{};
    a.override_redirect = override_redirect;
    a.background_pixel = WhitePixel(d, DefaultScreen(d));
    a.event_mask = StructureNotifyMask;
    Window win = XCreateWindow(d, DefaultRootWindow(d), x, y, w, h, 0, CopyFromParent, InputOutput, CopyFromParent,
                               CWOverrideRedirect | CWBackPixel | CWEventMask, &a);
    XMapRaised(d, win);
    for (XEvent e;;) {
        XNextEvent(d, &e);
        if (e.type == MapNotify) break;
    }
    return win;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 && !(argc == 2 && std::strncmp(argv[1], "ask-", 4) == 0)) {
        std::fprintf(
            stderr,
            "usage: x11_poke close WINDOW | cover WINDOW MS | steal-focus MS | ask-primary | ask-gone | flood MS\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 1;
    if (std::strcmp(argv[1], "close") == 0) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = std::strtoul(argv[2], nullptr, 0);
        e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, e.xclient.window, False, NoEventMask, &e);
    } else if (std::strcmp(argv[1], "cover") == 0 && argc == 4) {
        XWindowAttributes wa;
        const Window target = std::strtoul(argv[2], nullptr, 0);
        if (!XGetWindowAttributes(d, target, &wa)) return 1;
        int x, y;
        Window child;
        XTranslateCoordinates(d, target, wa.root, 0, 0, &x, &y, &child);
        const Window over = map_window(d, x, y, wa.width, wa.height, true);
        sleep_ms(std::atol(argv[3]));
        XDestroyWindow(d, over);
    } else if (std::strcmp(argv[1], "steal-focus") == 0) {
        const Window own = map_window(d, 0, 0, 50, 50, false);
        XSetInputFocus(d, own, RevertToPointerRoot, CurrentTime);
        XSync(d, False);
        sleep_ms(std::atol(argv[2]));
        XDestroyWindow(d, own);
    } else if (std::strcmp(argv[1], "ask-primary") == 0 || std::strcmp(argv[1], "ask-gone") == 0) {
        const bool gone = std::strcmp(argv[1], "ask-gone") == 0;
        const Window owner = XGetSelectionOwner(d, XInternAtom(d, "CLIPBOARD", False));
        if (owner == None) return 3;
        const Window own = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        const Atom property = XInternAtom(d, "_POKE", False);
        XEvent e{};
        e.xselectionrequest.type = SelectionRequest;
        e.xselectionrequest.owner = owner;
        // A window id no client has: the server's ids of a client are its base with low bits set.
        e.xselectionrequest.requestor = gone ? own + 0x1000 : own;
        e.xselectionrequest.selection = gone ? XInternAtom(d, "CLIPBOARD", False) : XA_PRIMARY;
        e.xselectionrequest.target = XInternAtom(d, "image/png", False);
        e.xselectionrequest.property = property;
        e.xselectionrequest.time = CurrentTime;
        XSendEvent(d, owner, False, NoEventMask, &e);
        XSync(d, False);
        sleep_ms(300);
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(d, own, property, 0, 1, False, AnyPropertyType, &type, &format, &items, &after, &data);
        if (data) XFree(data);
        if (!gone && type != None) return 1;
    } else if (std::strcmp(argv[1], "manager") == 0 && argc == 4) {
        const Window own = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        const Atom manager = XInternAtom(d, "CLIPBOARD_MANAGER", False), save = XInternAtom(d, "SAVE_TARGETS", False);
        const Atom clipboard = XInternAtom(d, "CLIPBOARD", False), png = XInternAtom(d, "image/png", False);
        const Atom kept = XInternAtom(d, "_POKE_KEPT", False);
        XSetSelectionOwner(d, manager, own, CurrentTime);
        XSync(d, False);
        std::printf("ready\n");
        std::fflush(stdout);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atol(argv[3]));
        while (std::chrono::steady_clock::now() < end) {
            if (!XPending(d)) {
                sleep_ms(2);
                continue;
            }
            XEvent e;
            XNextEvent(d, &e);
            if (e.type != SelectionRequest || e.xselectionrequest.target != save) continue;
            const XSelectionRequestEvent r = e.xselectionrequest;
            // Keeps the picture: asks the owner for it, as a manager does, while the owner waits.
            XConvertSelection(d, clipboard, png, kept, own, CurrentTime);
            bool got = false;
            while (!got && std::chrono::steady_clock::now() < end) {
                XNextEvent(d, &e);
                got = e.type == SelectionNotify && e.xselection.selection == clipboard;
            }
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            if (got && e.xselection.property != None)
                XGetWindowProperty(d, own, kept, 0, 64 << 20, False, AnyPropertyType, &type, &format, &items, &after,
                                   &data);
            XSelectionEvent reply{};
            reply.type = SelectionNotify;
            reply.requestor = r.requestor;
            reply.selection = r.selection;
            reply.target = r.target;
            reply.property = r.property;
            reply.time = r.time;
            XSendEvent(d, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
            XSync(d, False);
            if (!data || type != png) return 1;
            FILE* f = std::fopen(argv[2], "wb");
            if (!f) return 1;
            std::fwrite(data, 1, items, f);
            std::fclose(f);
            XFree(data);
            XCloseDisplay(d);
            return 0;
        }
        return 1;
    } else if (std::strcmp(argv[1], "flood") == 0) {
        const Window own = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        const Atom clipboard = XInternAtom(d, "CLIPBOARD", False), targets = XInternAtom(d, "TARGETS", False);
        const Atom property = XInternAtom(d, "_POKE", False);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atol(argv[2]));
        long asked = 0;
        while (std::chrono::steady_clock::now() < end) {
            // As fast as the connection takes them, not waiting for the server between batches.
            for (int k = 0; k < 1024; ++k, ++asked)
                XConvertSelection(d, clipboard, targets, property, own, CurrentTime);
            XFlush(d);
            while (XPending(d)) {
                XEvent e;
                XNextEvent(d, &e);
            }
        }
        std::printf("%ld\n", asked);
    } else {
        return 2;
    }
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
}
