#!/usr/bin/env python3
"""F11, Alt+Enter and Alt with the keypad's Enter toggle fullscreen, on a real window under an X server
with a window manager (openbox, started here), on a screen of any size. Fullscreen covers the screen
with the picture at the largest 16:10 size, centred on black, exactly as the tests' own reference of
the scaling rule has it, and the keys give the program nothing: the next key still moves exactly once.

  x11_fullscreen.py --render RENDER_FRAME --scaled SCALED_FRAME --poke X11_POKE [--window-class CLASS] [--wine] -- COMMAND...
"""
import subprocess
import sys
import time

from x11_common import ARGS, App, capture, check, finish, frame_matches, visible_part, xdotool
from x11_window import picture_in

wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
time.sleep(0.5)


def size_of(wid):
    """The size of a window, or of the screen for "root"."""
    info = subprocess.run(["xwininfo", "-root"] if wid == "root" else ["xwininfo", "-id", wid],
                          capture_output=True, text=True).stdout
    fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
    return int(fields["Width"]), int(fields["Height"])


def press_and_settle(app, key, want_full, screen):
    app.focus()
    xdotool("key", key)
    end = time.time() + 5
    while time.time() < end and (size_of(app.wid) == screen) != want_full:
        time.sleep(0.05)
    # The window manager may still adjust the size once more, and the picture follows it.
    size = None
    while time.time() < end and size != size_of(app.wid):
        size = size_of(app.wid)
        time.sleep(0.4)


def resize_lost(wid, screen):
    """Wine's race under load: the window manager has made the frameless window fullscreen, but a stale
    configure event of Wine's own put the old size back. Windows itself has no such step."""
    info = subprocess.run(["xprop", "-id", wid, "_NET_WM_STATE", "_NET_FRAME_EXTENTS"], capture_output=True, text=True).stdout
    return ("_NET_WM_STATE_FULLSCREEN" in info and "= 0, 0, 0, 0" in info and size_of(wid) != screen)


def toggle(app, key, want_full, screen):
    press_and_settle(app, key, want_full, screen)
    if ARGS.wine and want_full and resize_lost(app.wid, screen):
        # The program did its part (frame off, the monitor's rectangle asked for); out and in once more.
        print("note: Wine lost the resize into fullscreen after %s; out and in again" % key, flush=True)
        press_and_settle(app, key, False, screen)
        press_and_settle(app, key, True, screen)


try:
    screen = size_of("root")
    app = App()
    # It opens at the largest 16:10 size that fits the desktop, less its frame.
    w, h = size_of(app.wid)
    if ARGS.wine:
        opens = abs(w * 400 - h * 640) <= 640 and h >= screen[1] - 120
    else:
        opens = (w, h) == tuple(picture_in(screen[0], screen[1] - 40)[2:])
    check(opens, "on %dx%d the window opens at %dx%d" % (screen + (w, h)))
    keys = ""
    for key, full in (("F11", True), ("alt+Return", False), ("alt+Return", True), ("F11", False),
                      ("alt+KP_Enter", True), ("alt+KP_Enter", False)):
        toggle(app, key, full, screen)
        w, h = size_of(app.wid)
        what = "%s %s fullscreen: %dx%d" % (key, "into" if full else "out of", w, h)
        check(((w, h) == screen) == full, what + (", the whole screen" if full else ", a window again"))
        frame_matches(capture(app.wid), keys, what + ", the picture is exact", visible_part(app.wid))
        app.focus()
        app.last = app.raw()
        app.press("5")
        keys += "5"
        frame_matches(capture(app.wid), keys, what + ", the next key moves once", visible_part(app.wid))
    check(app.quit() == 0, "0 then 0 still ends")
finally:
    wm.kill()
sys.exit(finish())
