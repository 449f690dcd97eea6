// Win32 window: presents finished frames of the screen through a DIB section and feeds key texts into its queue. Never draws.
//  [x] close button ends the program      [x] fullscreen with F11 and Alt+Enter
//  [x] icon (resource 1)                  [x] per-monitor DPI, follows WM_DPICHANGED
//  [x] pointers: the mouse's left button, and every finger and pen on its own (WM_POINTER), through
//      the core's pointer_input at the window's dpi
//  [x] repeats of held keys flagged (bit 30 of lParam)
//  [x] Ctrl+C puts the picture, twice the plane's size, on the clipboard as CF_DIB; where another
//      program holds the clipboard, tried again on a timer for half a second, then said in the title
//  [x] timed waits (a replay's steps)
//  [x] a line after the title for three seconds (an unknown task on the command line)
#pragma once

struct Backend;

// Opens the window at the largest 16:10 size that fits the work area. Returns null
// when no window can be had. The title is UTF-8.
Backend* open_win32_window(const char* title);

// Says a line after the title for three seconds (UTF-8).
void say_in_window_title(Backend& w, const char* utf8);
