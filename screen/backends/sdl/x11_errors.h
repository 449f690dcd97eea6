// What becomes of X errors once the window has gone. Apart from sdl_window.cpp, because the X11
// headers have a Screen of their own.
#pragma once

// Before SDL_Init: X errors go to Xlib's own handler (which ends the program) until
// x11_drop_late_errors. SDL keeps the handler it finds and puts it back before it closes its
// connections, so this one must be in place first.
void x11_watch_errors();

// SDL wakes its own wait with a message sent to the window over a second connection. One sent as the
// last key arrives can reach the server after the window has been destroyed, and Xlib's handler would
// then end the program with code 1 when SDL_Quit closes that connection. From this call on, X errors
// are dropped: nothing is drawn or read any more.
void x11_drop_late_errors();
