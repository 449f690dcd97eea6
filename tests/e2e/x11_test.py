#!/usr/bin/env python3
"""End-to-end test of a real window under an X server (run it inside xvfb-run).

It starts the program, presses keys through the X server with xdotool (XTest), captures the window
with xwd and checks: the picture is the plane scaled by a whole number, pixel for pixel the frame
the headless build renders for the same keys; the window's icon is the one drawn at build time; 0 shows the prompt, 9 restarts, 0 then 0 ends
with code 0; the close button ends it.
The Linux and the Windows (under Wine) builds are both held to the same headless frames.

  x11_test.py --render RENDER_FRAME --poke X11_POKE [--window-class CLASS] [--icon-png PATTERN] -- COMMAND...
"""
import sys

from key_texts import KEY
from x11_common import ARGS, App, check, diff_count, finish, icon_is_drawn, poke, render, xdotool

# Moves of every row of the move table, keypad keys with NumLock on and off, and where they lead.
SCRIPT = [
    ("Next", KEY["page_down"]), ("Next", KEY["page_down"]), ("Delete", KEY["delete"]), ("Home", KEY["home"]),
    ("Home", KEY["home"]), ("End", KEY["end"]), ("Right", KEY["right"]), ("Right", KEY["right"]), ("Left", KEY["left"]),
    ("Up", KEY["up"]), ("Down", KEY["down"]), ("Down", KEY["down"]), ("Down", KEY["down"]),
    ("3", "3"), ("1", "1"), ("Num_Lock", ""), ("KP_3", "3"), ("KP_3", "3"),
    ("KP_5", "5"), ("KP_5", "5"), ("KP_5", "5"), ("KP_5", "5"), ("KP_5", "5"), ("2", "2"), ("KP_1", "1"),
    ("Num_Lock", ""), ("KP_2", "2"), ("5", "5"), ("5", "5"),
    ("9", "9"), ("KP_9", "9"), ("7", "7"), ("slash", "/"), ("KP_Divide", "/"), ("KP_Divide", "/"), ("KP_8", "8"),
]


def main():
    app = App()
    plane, scale, crisp, border = app.plane()
    check(scale >= 1, "window shows the plane at whole scale %d" % scale)
    check(crisp, "every plane pixel is a uniform %dx%d block" % (scale, scale))
    check(border, "outside the plane is black")
    check(diff_count(plane, render("")) == 0, "first frame equals the headless frame")
    if ARGS.icon_png:
        icon_is_drawn(app.wid)

    keys = ""
    for name, text in SCRIPT:
        app.press(name, expect_change=bool(text))
        keys += text
    plane = app.plane()[0]
    d = diff_count(plane, render(keys))
    check(d == 0, "after the moves the window equals the headless frame (%d pixels differ)" % d)

    app.press("0")
    plane = app.plane()[0]
    check(diff_count(plane, render(keys + "0")) == 0, "0 shows the quit prompt")
    app.press("y", expect_change=False)
    app.press("Return", expect_change=False)
    app.press("9")
    check(diff_count(app.plane()[0], render("")) == 0, "9 restarts with the first screen")
    check(app.quit() == 0, "0 then 0 ends with exit code 0")

    app = App()
    app.press("KP_5")
    poke("close", app.wid)
    check(app.wait_exit() == 0, "the close button in the move loop ends with exit code 0")

    app = App()
    app.press("0")
    poke("close", app.wid)
    check(app.wait_exit() == 0, "the close button at the prompt ends with exit code 0")

    return finish()


if __name__ == "__main__":
    sys.exit(main())
