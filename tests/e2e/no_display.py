#!/usr/bin/env python3
"""Without a display the Linux build says so on one line of stderr, in Japanese and English, and exits
with a non-zero code within a second; a driver named in SDL_VIDEODRIVER is still used.

  no_display.py COMMAND...
"""
import os
import subprocess
import sys
import time

failures = 0


def check(ok, what):
    global failures
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    failures += not ok


def run(env, what):
    start = time.monotonic()
    try:
        p = subprocess.run(sys.argv[1:], env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=5)
    except subprocess.TimeoutExpired:
        check(False, what + ": ends by itself")
        return
    took = time.monotonic() - start
    lines = p.stderr.splitlines()
    check(p.returncode != 0, "%s: exit code %d is not 0" % (what, p.returncode))
    check(took < 1.0, "%s: ends within a second (%.2f s)" % (what, took))
    check(len(lines) == 1 and "画面が見つかりません" in lines[0] and "no display found" in lines[0],
          "%s: says why on one line (%r)" % (what, p.stderr))


def main():
    base = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    run(base, "no DISPLAY and no WAYLAND_DISPLAY")
    run(dict(base, DISPLAY=":987"), "a DISPLAY with no server")
    without_runtime = {k: v for k, v in base.items() if k != "XDG_RUNTIME_DIR"}
    run(without_runtime, "no display and no XDG_RUNTIME_DIR")

    # A driver asked for by name is used as it is: the invisible one runs until it is stopped.
    p = subprocess.Popen(sys.argv[1:], env=dict(base, SDL_VIDEODRIVER="offscreen"), stdin=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    time.sleep(1.5)
    check(p.poll() is None, "SDL_VIDEODRIVER=offscreen is used: the program runs")
    p.kill()
    p.wait()
    print("%d failed" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
