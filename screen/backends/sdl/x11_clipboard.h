// The picture on X11's CLIPBOARD as image/png, from a connection and window of its own, so that SDL's
// own clipboard handling never answers for it.
#pragma once

#include <cstdint>

struct X11Clipboard;

// A connection to the display named by DISPLAY, or null.
X11Clipboard* x11_clipboard_open();
// Offers xrgb pixels (width x height, rows top down) as a PNG, taking the CLIPBOARD selection.
void x11_clipboard_offer_png(X11Clipboard& c, const std::uint32_t* xrgb, int width, int height);
// Whether a picture is offered still (no other program took the clipboard since).
bool x11_clipboard_offering(const X11Clipboard& c);
// Answers a few of the requests other programs made of the clipboard meanwhile: its targets, the
// time it was taken, or the PNG; a request for anything else, or that fails, is refused.
void x11_clipboard_serve(X11Clipboard& c);
// Whether more requests wait.
bool x11_clipboard_pending(X11Clipboard& c);
// Closes the connection; a picture still offered is first handed to the clipboard manager, where one
// runs, within 100 ms.
void x11_clipboard_close(X11Clipboard* c);
