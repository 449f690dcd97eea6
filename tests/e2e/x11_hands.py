#!/usr/bin/env python3
"""Classroom hands on a real window under an X server (run it inside xvfb-run): a key held at the quit
prompt answers nothing, and a drag released outside the window leaves its vertex on the plane.

First it shows that the keyboard repeats here at all: a 5 held for a second moves C several steps.
Then 0 held for 2 s shows the prompt and the program goes on waiting, and a fresh 0 ends it; a 9 held
at the prompt restarts, and D does not move; C dragged below the window stops at y 390.

  x11_hands.py --render RENDER_FRAME --scaled SCALED_FRAME --poke X11_POKE [--window-class CLASS] -- COMMAND...
"""
import sys
import time

from x11_common import App, H, W, check, finish, frame_matches, reference, diff_count, xdotool
from x11_window import picture_in


def hold(key, seconds):
    xdotool("keydown", key)
    time.sleep(seconds)
    xdotool("keyup", key)


def main():
    app = App()
    app.focus()
    hold("5", 1.0)
    app.wait_change()
    shot = app.shot()
    moved = next((n for n in range(1, 60) if diff_count(shot, reference("5" * n, shot.width, shot.height)) == 0), 0)
    check(moved >= 2, "a 5 held for a second moves C %d steps: the keyboard repeats here" % moved)
    keys = "5" * moved

    hold("0", 2.0)
    app.wait_change()
    time.sleep(0.3)
    check(app.proc.poll() is None, "0 held for 2 s: the program still runs")
    frame_matches(app.shot(), keys + "0", "0 held for 2 s shows the prompt and waits")
    xdotool("key", "0")
    check(app.wait_exit() == 0, "a fresh 0 at the prompt ends with exit code 0")

    app = App()
    app.focus()
    app.press("0")
    hold("9", 2.0)
    app.wait_change()
    time.sleep(0.3)
    frame_matches(app.shot(), "", "9 held at the prompt restarts, and D does not move")

    # C at (500, 350) pulled 300 plane pixels down, out of the window, and let go there.
    shot = app.shot()
    left, top, w, h = picture_in(shot.width, shot.height)
    at = lambda px, py: (str(int(left + px * w / W)), str(int(top + py * h / H)))
    xdotool("mousemove", "--window", app.wid, *at(502, 349), "mousedown", "1")
    for y in (400, 500, 650):
        xdotool("mousemove", "--window", app.wid, *at(502, y))
    xdotool("mouseup", "1")
    app.wait_change()
    time.sleep(0.3)
    frame_matches(app.shot(), "2222", "a drag released below the window leaves C on the plane, at y 390")
    check(app.quit() == 0, "0 then 0 ends with exit code 0")
    return finish()


if __name__ == "__main__":
    sys.exit(main())
