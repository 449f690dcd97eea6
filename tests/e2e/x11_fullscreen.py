#!/usr/bin/env python3
"""F11, Alt+Enter and Alt with the keypad's Enter toggle fullscreen, on a real window under an X server with a window manager
(openbox, started here). Fullscreen shows the plane at the largest whole scale, centred on black, and
the keys give the program nothing: the next key still moves exactly once.

  x11_fullscreen.py --render RENDER_FRAME --poke X11_POKE [--window-class CLASS] [--wine] -- COMMAND...
"""
import subprocess
import sys
import time

from x11_common import App, capture, check, finish, frame_matches, to_plane, xdotool

wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
time.sleep(0.5)


def size_of(wid):
    info = subprocess.run(["xwininfo", "-id", wid], capture_output=True, text=True).stdout
    fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
    return int(fields["Width"]), int(fields["Height"])


def toggle(app, key, want_full):
    app.focus()
    xdotool("key", key)
    end = time.time() + 5
    while time.time() < end and (size_of(app.wid) == (1920, 1080)) != want_full:
        time.sleep(0.05)
    time.sleep(0.4)


try:
    app = App()
    keys = ""
    for key, full in (("F11", True), ("alt+Return", False), ("alt+Return", True), ("F11", False),
                      ("alt+KP_Enter", True), ("alt+KP_Enter", False)):
        toggle(app, key, full)
        w, h = size_of(app.wid)
        plane, scale, crisp, border = to_plane(capture(app.wid))
        what = "%s %s fullscreen: %dx%d" % (key, "into" if full else "out of", w, h)
        check(((w, h) == (1920, 1080)) == full and scale == 2 and crisp and border, what + ", scale %d, crisp, black border" % scale)
        frame_matches(plane, keys, what + ", the picture is exact")
        app.focus()
        app.last = app.raw()
        app.press("5")
        keys += "5"
        frame_matches(to_plane(capture(app.wid))[0], keys, what + ", the next key moves once")
    check(app.quit() == 0, "0 then 0 still ends")
finally:
    wm.kill()
sys.exit(finish())
