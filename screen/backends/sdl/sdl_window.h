// SDL2 window: presents finished frames of the screen and feeds key texts into its queue. Never draws.
//  [x] close button ends the program      [x] fullscreen with F11 and Alt+Enter
//  [x] window icon                        [x] high DPI: the surface is in real pixels
//  [x] the layout's typed characters, read from the X key event, with no input method in between
//  [x] a clear error and a quick exit without a display
//  [x] pointers: the left button, and every finger on its own (SDL's mouse events made of touches
//      are left out), through the core's pointer_input
//  [x] repeats of held keys flagged, the X character taking the flag of its SDL key event
//  [x] Ctrl+C offers the picture, twice the plane's size, as image/png on X11's CLIPBOARD, and hands
//      it to the clipboard manager at the end
//  [x] the quit prompt's exit code stays 0 when X errors of the just-destroyed window arrive late
//  [x] timed waits (a replay's steps), the clipboard served meanwhile
#pragma once

struct Backend;

// Opens the window at the largest 16:10 size that fits the desktop, with the icon given
// as icon_side x icon_side RGB pixels. Returns null, with the reason on stderr, when no window can be had.
Backend* open_sdl_window(const char* title, const unsigned char* icon_rgb, int icon_side);
