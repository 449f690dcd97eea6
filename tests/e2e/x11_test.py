#!/usr/bin/env python3
"""End-to-end test of a real window under an X server (run it inside xvfb-run).

It starts the program, presses keys through the X server with xdotool (XTest), captures the window
with xwd and checks: the picture is, pixel for pixel, the frame the headless build renders for the
same keys, scaled to the window by the tests' own reference of the scaling rule, also after the
window is resized; the window's icon is the one drawn at build time; 0 shows the prompt, 9 restarts, 0 then 0 ends
with code 0; the close button ends it.
The Linux and the Windows (under Wine) builds are both held to the same headless frames.

  x11_test.py --render RENDER_FRAME --scaled SCALED_FRAME --poke X11_POKE [--window-class CLASS] [--icon-png PATTERN] -- COMMAND...
"""
import sys
import time

from key_texts import KEY
from x11_common import ARGS, App, H, W, check, finish, frame_matches, icon_is_drawn, poke, xdotool
from x11_window import picture_in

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
    shot = app.shot()
    frame_matches(shot, "", "the first frame is the headless frame, scaled to the %dx%d window" % (shot.width, shot.height))
    if ARGS.icon_png:
        icon_is_drawn(app.wid)

    keys = ""
    for name, text in SCRIPT:
        app.press(name, expect_change=bool(text))
        keys += text
    frame_matches(app.shot(), keys, "after the moves the window shows the headless frame")

    # Resized as a teacher would: the picture takes the largest 16:10 size of the new window.
    xdotool("windowsize", app.wid, "1200", "700")
    app.wait_change()
    shot = app.shot()
    frame_matches(shot, keys, "resized to %dx%d, the window shows the picture at the size that fits" % (shot.width, shot.height))

    app.press("0")
    frame_matches(app.shot(), keys + "0", "0 shows the quit prompt")
    app.press("y", expect_change=False)
    app.press("Return", expect_change=False)
    app.press("9")
    frame_matches(app.shot(), "", "9 restarts with the first screen")

    # A mouse drag moves a vertex exactly as its keys do: C from (500, 350) by about (+62, -41) plane
    # pixels, which rounds to six steps right and four up.
    shot = app.shot()
    left, top, w, h = picture_in(shot.width, shot.height)
    at = lambda px, py: (str(int(left + px * w / W)), str(int(top + py * h / H)))
    xdotool("mousemove", "--window", app.wid, *at(502, 349), "mousedown", "1")
    xdotool("mousemove", "--window", app.wid, *at(502 + 62, 349 - 41))
    xdotool("mouseup", "1")
    app.wait_change()
    frame_matches(app.shot(), "333333" + "5555", "a mouse drag moves C as six presses of 3 and four of 5 do")
    # A press far from every vertex moves nothing.
    xdotool("mousemove", "--window", app.wid, *at(300, 200), "mousedown", "1")
    xdotool("mousemove", "--window", app.wid, *at(400, 250))
    xdotool("mouseup", "1")
    time.sleep(0.3)
    frame_matches(app.shot(), "333333" + "5555", "a drag far from every vertex changes nothing")
    # The lesson aids, each by its key: the diagonals, lengths and areas in row 24, bright-room colours.
    keys = "333333" + "5555"
    for key, what in (("t", "T draws the diagonals"), ("s", "S writes lengths and areas in row 24"),
                      ("l", "L turns the bright-room colours"), ("m", "M draws the marks of equal and parallel sides"),
                      ("r", "R leaves a dot at C, the vertex moved last"), ("x", "X clears the dots"),
                      ("p", "P shows the proof's first step, its rows and its emphasis"), ("p", "P again: the second step")):
        app.press(key)
        keys += key
        frame_matches(app.shot(), keys, what)
    for key in "TSLMPP":
        app.press(key)
    frame_matches(app.shot(), "333333" + "5555",
                  "T, S, L and M again, and P past the last step, turn every aid off: the frame of the moves alone")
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
