#include "x11_clipboard.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "png_writer.h"

// XCB, not Xlib: Xlib reads all the connection holds into its queue whenever it looks, so a flood of
// requests would be held in memory whole; XCB reads a buffer at a time, only as events are taken.
// Errors of another program's making (a requestor window that has gone) come as events, and are
// dropped like any event not ours.
struct X11Clipboard {
    xcb_connection_t* conn = nullptr;
    xcb_window_t owner = 0;
    xcb_atom_t clipboard = 0, targets = 0, timestamp = 0, png = 0, stamp = 0, atom = 0, integer = 0;
    xcb_timestamp_t taken = XCB_CURRENT_TIME;  // when the selection was taken, for TIMESTAMP
    std::vector<unsigned char> data;           // the PNG; empty when nothing is offered
    std::size_t most = 0;                      // the largest property one request carries, in bytes
    xcb_generic_event_t* held = nullptr;       // an event taken to see whether one waits, not yet handled
    bool flooded = false;                      // given up for a flood, to be taken again flood_pause after
    std::chrono::steady_clock::time_point flooded_at{};
};

namespace {

xcb_atom_t atom_of(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// The window and atoms of a fresh connection; false where there is no display.
bool connect(X11Clipboard& c) {
    int screen_number = 0;
    c.conn = xcb_connect(nullptr, &screen_number);
    if (xcb_connection_has_error(c.conn)) {
        xcb_disconnect(c.conn);
        c.conn = nullptr;
        return false;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c.conn));
    for (int i = 0; i < screen_number && it.rem; ++i) xcb_screen_next(&it);
    c.owner = xcb_generate_id(c.conn);
    const std::uint32_t mask[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_create_window(c.conn, XCB_COPY_FROM_PARENT, c.owner, it.data->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, mask);
    // Asked before the clipboard is taken: waiting for a reply reads all the connection holds, which
    // under a flood of requests is without end.
    c.most = static_cast<std::size_t>(xcb_get_maximum_request_length(c.conn)) * 4 - 256;
    // Atoms are the server's: a connection made again keeps those of the first.
    if (!c.clipboard) {
        c.clipboard = atom_of(c.conn, "CLIPBOARD");
        c.targets = atom_of(c.conn, "TARGETS");
        c.timestamp = atom_of(c.conn, "TIMESTAMP");
        c.png = atom_of(c.conn, "image/png");
        c.stamp = atom_of(c.conn, "_MIDPOINTS_STAMP");
        c.atom = XCB_ATOM_ATOM;
        c.integer = XCB_ATOM_INTEGER;
    }
    return true;
}

void disconnect(X11Clipboard& c) {
    std::free(c.held);
    c.held = nullptr;
    xcb_disconnect(c.conn);
    c.conn = nullptr;
}

// The next event, reading at most one buffer of the connection for it; null when none has come.
xcb_generic_event_t* next_event(X11Clipboard& c) {
    if (xcb_generic_event_t* e = c.held) {
        c.held = nullptr;
        return e;
    }
    return xcb_poll_for_event(c.conn);
}

// The server's time now: the time of a property change of our own. Requests that come meanwhile are
// handled as they come.
void answer(X11Clipboard& c, const xcb_selection_request_event_t& r);
xcb_timestamp_t server_time(X11Clipboard& c) {
    xcb_change_property(c.conn, XCB_PROP_MODE_REPLACE, c.owner, c.stamp, c.integer, 8, 0, nullptr);
    xcb_flush(c.conn);
    for (;;) {
        xcb_generic_event_t* e = c.held ? next_event(c) : xcb_wait_for_event(c.conn);
        if (!e) return XCB_CURRENT_TIME;  // the connection broke
        const int type = e->response_type & 0x7F;
        xcb_timestamp_t at = XCB_CURRENT_TIME;
        bool got = false;
        if (type == XCB_PROPERTY_NOTIFY) {
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
            got = p->window == c.owner && p->atom == c.stamp;
            at = p->time;
        } else if (type == XCB_SELECTION_REQUEST) {
            answer(c, *reinterpret_cast<const xcb_selection_request_event_t*>(e));
        }
        std::free(e);
        if (got) return at;
    }
}

// Takes the CLIPBOARD for the picture held; the picture is let go where another program keeps it.
void take(X11Clipboard& c) {
    c.taken = server_time(c);
    xcb_set_selection_owner(c.conn, c.owner, c.clipboard, c.taken);
    xcb_get_selection_owner_reply_t* r =
        xcb_get_selection_owner_reply(c.conn, xcb_get_selection_owner(c.conn, c.clipboard), nullptr);
    if (!r || r->owner != c.owner) c.data.clear();
    std::free(r);
}

// Answers one request of another program's, trusting nothing of it: only for the selection we own,
// by our window, with a requestor, and only TARGETS, TIMESTAMP and the PNG. A request whose window has
// gone, or that fails otherwise, comes back as an error event and is dropped.
void answer(X11Clipboard& c, const xcb_selection_request_event_t& r) {
    if (r.owner != c.owner || r.selection != c.clipboard || r.requestor == XCB_WINDOW_NONE) return;
    xcb_selection_notify_event_t reply{};
    reply.response_type = XCB_SELECTION_NOTIFY;
    reply.requestor = r.requestor;
    reply.selection = r.selection;
    reply.target = r.target;
    reply.time = r.time;
    reply.property = XCB_ATOM_NONE;
    // An obsolete client names no property: the target is the property then.
    const xcb_atom_t property = r.property != XCB_ATOM_NONE ? r.property : r.target;
    // One property holds at most what one request can carry; a larger picture is refused, not cut.
    if (!c.data.empty() && r.target == c.targets) {
        const xcb_atom_t offered[] = {c.targets, c.timestamp, c.png};
        xcb_change_property(c.conn, XCB_PROP_MODE_REPLACE, r.requestor, property, c.atom, 32, 3, offered);
        reply.property = property;
    } else if (!c.data.empty() && r.target == c.timestamp) {
        const std::uint32_t at = c.taken;
        xcb_change_property(c.conn, XCB_PROP_MODE_REPLACE, r.requestor, property, c.integer, 32, 1, &at);
        reply.property = property;
    } else if (!c.data.empty() && r.target == c.png && c.data.size() <= c.most) {
        xcb_change_property(c.conn, XCB_PROP_MODE_REPLACE, r.requestor, property, c.png, 8,
                            static_cast<std::uint32_t>(c.data.size()), c.data.data());
        reply.property = property;
    }
    xcb_send_event(c.conn, 0, r.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&reply));
}

// One event of the clipboard's connection: the selection lost, or a request.
void handle(X11Clipboard& c, const xcb_generic_event_t* e, bool answering) {
    const int type = e->response_type & 0x7F;
    if (type == XCB_SELECTION_CLEAR) {
        const auto* s = reinterpret_cast<const xcb_selection_clear_event_t*>(e);
        if (s->owner == c.owner && s->selection == c.clipboard) c.data.clear();  // another program owns it now
    } else if (type == XCB_SELECTION_REQUEST && answering) {
        answer(c, *reinterpret_cast<const xcb_selection_request_event_t*>(e));
    }
}

}  // namespace

X11Clipboard* x11_clipboard_open() {
    auto* c = new X11Clipboard;
    if (!connect(*c)) {
        delete c;
        return nullptr;
    }
    return c;
}

void x11_clipboard_offer_png(X11Clipboard& c, const std::uint32_t* xrgb, int width, int height) {
    c.flooded = false;
    if (!c.conn && !connect(c)) return;
    c.data = png_of_xrgb(xrgb, width, height);
    if (!c.data.empty()) take(c);
}

bool x11_clipboard_offering(const X11Clipboard& c) { return (c.conn || c.flooded) && !c.data.empty(); }

// A batch of requests a call, so that a flood of them keeps the program from its keys no longer than
// a batch. What else is waiting then is no paste but a flood: those requests are dropped unanswered, a
// bounded number a call. Where even that leaves more waiting, the flood outruns any answer: the
// clipboard is given up by closing its connection, with all the server holds for it, so that what is
// held stays bounded and the server itself refuses the flood meanwhile. flood_pause later a new
// connection takes it again, where no other program took it meanwhile; a flood still going gives it
// up again at once.
void x11_clipboard_serve(X11Clipboard& c) {
    constexpr int answered_a_call = 16, dropped_a_call = 4096;
    constexpr auto flood_pause = std::chrono::milliseconds(500);
    if (c.flooded) {
        if (std::chrono::steady_clock::now() - c.flooded_at < flood_pause) return;
        c.flooded = false;
        if (!connect(c)) return;
        xcb_get_selection_owner_reply_t* r =
            xcb_get_selection_owner_reply(c.conn, xcb_get_selection_owner(c.conn, c.clipboard), nullptr);
        const bool free = r && r->owner == XCB_WINDOW_NONE;
        std::free(r);
        if (!free)
            c.data.clear();  // another program took the clipboard meanwhile
        else
            xcb_set_selection_owner(c.conn, c.owner, c.clipboard, XCB_CURRENT_TIME);
        xcb_flush(c.conn);
        return;
    }
    if (!c.conn) return;
    for (int n = 0; n < answered_a_call + dropped_a_call; ++n) {
        xcb_generic_event_t* e = next_event(c);
        if (!e) break;
        handle(c, e, n < answered_a_call);
        std::free(e);
    }
    xcb_flush(c.conn);
    if (!x11_clipboard_pending(c)) return;
    disconnect(c);  // the server lets the selection go with the window
    c.flooded = true;
    c.flooded_at = std::chrono::steady_clock::now();
}

bool x11_clipboard_pending(X11Clipboard& c) {
    if (!c.conn) return false;
    if (!c.held) c.held = xcb_poll_for_event(c.conn);
    return c.held != nullptr;
}

namespace {

// At the end: where a clipboard manager runs, it is asked to keep the picture (SAVE_TARGETS) and is
// served its requests for it, for at most the given time; where none runs, nothing is waited for.
void hand_over(X11Clipboard& c, int most_ms) {
    if (c.data.empty()) return;
    const xcb_atom_t manager = atom_of(c.conn, "CLIPBOARD_MANAGER"), save = atom_of(c.conn, "SAVE_TARGETS");
    const auto owner_of = [&c](xcb_atom_t selection) {
        xcb_get_selection_owner_reply_t* r =
            xcb_get_selection_owner_reply(c.conn, xcb_get_selection_owner(c.conn, selection), nullptr);
        const xcb_window_t w = r ? r->owner : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
        std::free(r);
        return w;
    };
    if (owner_of(manager) == XCB_WINDOW_NONE || owner_of(c.clipboard) != c.owner) return;
    const xcb_atom_t saved = atom_of(c.conn, "_MIDPOINTS_SAVED");
    xcb_convert_selection(c.conn, c.owner, manager, save, saved, c.taken);
    xcb_flush(c.conn);
    using clock = std::chrono::steady_clock;
    const auto until = clock::now() + std::chrono::milliseconds(most_ms);
    for (;;) {
        while (xcb_generic_event_t* e = next_event(c)) {
            const int type = e->response_type & 0x7F;
            const bool done = type == XCB_SELECTION_NOTIFY &&
                              reinterpret_cast<const xcb_selection_notify_event_t*>(e)->selection == manager;
            if (!done) handle(c, e, true);
            std::free(e);
            if (done) return;  // kept, or refused
        }
        xcb_flush(c.conn);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(c.conn)) return;
        pollfd fd{xcb_get_file_descriptor(c.conn), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
}

}  // namespace

void x11_clipboard_close(X11Clipboard* c) {
    if (c->conn) {
        hand_over(*c, 100);
        disconnect(*c);
    }
    delete c;
}
