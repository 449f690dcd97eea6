#!/usr/bin/env python3
"""Window faults a class can cause, on a real window under an X server (run it inside xvfb-run).

Each fault is one named check: the close button ends the program with code 0 within 200 ms in the
move loop, in the middle of redraws and at the prompt; resizing, hiding and showing again, and
storms of exposures while keys arrive leave the picture exact; losing the focus while a key is
held leaves no stuck key and no endless repeats.

  x11_faults.py --render RENDER_FRAME --scaled SCALED_FRAME --poke X11_POKE [--window-class CLASS] -- COMMAND...
"""
import subprocess
import sys
import threading
import time

from key_texts import KEY
from x11_common import (ARGS, POKE, App, capture, check, diff_count, finish, frame_matches, poke, reference,
                        xdotool)


def window_exists(wid):
    return subprocess.run(["xwininfo", "-id", wid], capture_output=True).returncode == 0


def close_within(app, limit, what):
    """The close button: the window goes and the process ends with code 0, both within the limit.
    Under Wine the process itself takes Wine's own teardown time after the window has gone."""
    start = time.monotonic()
    poke("close", app.wid)
    while window_exists(app.wid) and time.monotonic() - start < 5.0:
        time.sleep(0.002)
    gone = time.monotonic() - start
    code = app.wait_exit(timeout=5.0)
    ended = time.monotonic() - start
    took = gone if ARGS.wine else ended
    check(code == 0 and took <= limit,
          "%s: window gone after %.0f ms, exit code %s after %.0f ms" % (what, gone * 1000, code, ended * 1000))


def close_button():
    app = App()
    close_within(app, 0.2, "close_in_move_loop")

    app = App()
    spam = subprocess.Popen(["xdotool", "key", "--delay", "1", "--repeat", "400", "5", "2"])
    time.sleep(0.3)
    close_within(app, 0.2, "close_during_redraws")
    spam.kill()
    spam.wait()
    # Killed between a press and its release, xdotool leaves that key down in the X server, and the
    # next press of it would be a repeat of a held key; release both.
    xdotool("keyup", "5", "2")

    app = App()
    app.press("0")
    close_within(app, 0.2, "close_at_prompt")


def resize_hide_expose():
    app = App()
    keys = ""

    def key(name, text, storming=False):
        # A key pressed while the last one is still being drawn is dropped by design, so each waits
        # for the picture to change; while windows cover it, pictures cannot be read, so it waits long.
        nonlocal keys
        keys += text
        if storming:
            xdotool("key", name)
            time.sleep(0.3)
        else:
            app.last = app.raw()
            app.press(name)

    stop = threading.Event()

    def storm():
        while not stop.is_set():
            poke("cover", app.wid, 5)

    app.focus()
    for size in ((900, 600), (1300, 850), (700, 450)):
        xdotool("windowsize", app.wid, *map(str, size))
        time.sleep(0.3)  # let the resize settle before the picture is read
        app.focus()
        key("5", "5")
    # Hidden and shown again, as minimise and restore do; a hidden window gets no keys. Wine has no
    # way to learn of an unmap done behind its back without a window manager, so it is left out there.
    if not ARGS.wine:
        xdotool("windowunmap", "--sync", app.wid)
        time.sleep(0.2)
        xdotool("windowmap", "--sync", app.wid)
        app.focus()
        time.sleep(0.3)
    key("Up", KEY["up"])
    stormer = threading.Thread(target=storm)
    stormer.start()
    for name, text in (("KP_9", "9"), ("Home", KEY["home"]), ("slash", "/"), ("Left", KEY["left"])):
        key(name, text, storming=True)
    stop.set()
    stormer.join()
    xdotool("windowsize", app.wid, "1300", "850")
    time.sleep(0.5)
    frame_matches(capture(app.wid), keys, "resize_hide_show_expose_storm: picture exact")
    check(app.quit() == 0, "resize_hide_show_expose_storm: 0 then 0 still ends")


def focus_lost_while_held():
    app = App()
    app.focus()
    xdotool("keydown", "5")
    time.sleep(1.2)  # past the X server's repeat delay
    # The other window holds the focus until after the key is released, as when a learner clicks away.
    thief = subprocess.Popen([POKE, "steal-focus", "8000"])
    time.sleep(0.5)
    first = capture(app.wid)
    time.sleep(0.8)
    second = capture(app.wid)
    xdotool("keyup", "5")
    thief.wait()
    presses = next((n for n in range(1, 120) if diff_count(first, reference("5" * n, first.width, first.height)) == 0), None)
    later = next((n for n in range(1, 120) if diff_count(second, reference("5" * n, second.width, second.height)) == 0), None)
    check(diff_count(first, second) == 0, "focus_lost_while_key_held: no repeats after the focus left (%s, then %s)" % (presses, later))
    check(presses is not None, "focus_lost_while_key_held: the picture is exact after %s repeats" % presses)
    time.sleep(0.3)
    app.focus()
    app.press("2")
    ok = presses is not None and diff_count(app.shot(), reference("5" * presses + "2", first.width, first.height)) == 0
    check(ok, "focus_lost_while_key_held: the next key moves once, nothing is stuck")
    check(app.quit() == 0, "focus_lost_while_key_held: 0 then 0 still ends")


if __name__ == "__main__":
    close_button()
    resize_hide_expose()
    # Without a window manager, Wine does not take the focus back from a window of another client.
    if not ARGS.wine:
        focus_lost_while_held()
    sys.exit(finish())
