#include "x11_clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <zlib.h>

#include <vector>

struct X11Clipboard {
    Display* display = nullptr;
    ::Window owner = 0;
    Atom clipboard = 0, targets = 0, png = 0;
    std::vector<unsigned char> data;  // the PNG; empty when nothing is offered
};

namespace {

void put32(std::vector<unsigned char>& v, std::uint32_t x) {
    for (int k = 24; k >= 0; k -= 8) v.push_back(static_cast<unsigned char>(x >> k));
}

// xrgb pixels as an 8-bit RGB PNG, compressed by zlib.
std::vector<unsigned char> png_of(const std::uint32_t* xrgb, int width, int height) {
    std::vector<unsigned char> raw;
    raw.reserve(static_cast<std::size_t>(width * 3 + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = xrgb[static_cast<std::size_t>(y) * width + x];
            raw.insert(raw.end(), {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8), static_cast<unsigned char>(p)});
        }
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> z(size);
    if (compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return {};
    z.resize(size);
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto chunk = [&](const char* type, const std::vector<unsigned char>& body) {
        put32(png, static_cast<std::uint32_t>(body.size()));
        const std::size_t at = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), body.begin(), body.end());
        put32(png, static_cast<std::uint32_t>(crc32(0, png.data() + at, static_cast<uInt>(png.size() - at))));
    };
    std::vector<unsigned char> header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    chunk("IHDR", header);
    chunk("IDAT", z);
    chunk("IEND", {});
    return png;
}

}  // namespace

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
    c.data = png_of(xrgb, width, height);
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
