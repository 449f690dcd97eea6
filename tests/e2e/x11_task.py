#!/usr/bin/env python3
"""The task a teacher sets on the program's command line, in a real window (run it inside xvfb-run).

--task rhombus starts with row 22 giving the task; the keys that make EFGH a rhombus bring the row that
says it is met; 0 then 9 starts again with the task kept. Every frame is the headless frame of the same
task and keys. An unknown name starts without a task and is said: on standard error on Linux, in the
window's title for three seconds under Wine.

  x11_task.py --render RENDER_FRAME --scaled SCALED_FRAME --poke X11_POKE [--wine] -- COMMAND...
"""
import os
import subprocess
import sys
import tempfile
import time

from x11_common import ARGS, check, finish, frame_matches, xdotool
from x11_window import Program


def started(extra, stderr_to=None):
    command = ARGS.command + extra
    if stderr_to:
        command = ["sh", "-c", 'exec "$@" 2>"$0"', stderr_to] + command
    app = Program(command, ARGS.window_class, ARGS.start_timeout)
    app.focus()
    return app


def title(wid):
    return subprocess.run(["xdotool", "getwindowname", wid], capture_output=True, text=True).stdout.strip()


def ended(app):
    xdotool("key", "0")
    app.wait_change()
    xdotool("key", "0")
    return app.wait_exit()


def main():
    app = started(["--task", "rhombus"])
    frame_matches(app.shot(), "", "--task rhombus: the first frame gives the task on row 22", task="rhombus")
    # D from (600, 100) to (530, 160): EFGH a rhombus at the last 8.
    keys = "7" * 7 + "8" * 6
    for k in keys:
        app.press(k)
    frame_matches(app.shot(), keys, "the keys that make EFGH a rhombus: row 22 says the task is met", task="rhombus")
    app.press("0")
    app.press("9")
    frame_matches(app.shot(), keys + "09", "0 then 9: the first figure, the task kept", task="rhombus")
    check(ended(app) == 0, "0 then 0 ends the program")

    with tempfile.TemporaryDirectory() as tmp:
        err = os.path.join(tmp, "stderr.txt")
        app = started(["--task", "kite"], None if ARGS.wine else err)
        frame_matches(app.shot(), "", "--task kite: no such task, the first frame without one")
        if ARGS.wine:
            now = title(app.wid)
            check("課題「kite」はありません" in now, "under Wine the title says the task is unknown (%s)" % now)
            time.sleep(4)
            check(title(app.wid) == "中点四角形", "and after three seconds the title is its own again (%s)" % title(app.wid))
        else:
            said = open(err, encoding="utf-8").read()
            check("課題「kite」はありません" in said and "rhombus" in said, "on standard error the task is said unknown (%s)" % said.strip())
        check(ended(app) == 0, "0 then 0 ends the program")


if __name__ == "__main__":
    main()
    sys.exit(finish())
