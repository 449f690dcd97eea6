#!/usr/bin/env python3
"""Ctrl+C in a real window under an X server (run it inside xvfb-run): the picture on the clipboard is
the headless frame of the same keys at twice its size, each pixel a 2x2 block, in the colours shown;
at the quit prompt too, where Ctrl+C answers nothing.

  x11_clipboard.py --render RENDER_FRAME --scaled SCALED_FRAME --poke X11_POKE [--clipboard-probe PROBE.exe] -- COMMAND...

The clipboard is read with xclip as image/png, or under Wine by the probe, a Windows program reading CF_DIB.
"""
import os
import subprocess
import sys
import tempfile
import time

from png_file import png_pixels
from x11_common import ARGS, App, RENDER, check, finish, frame_matches, xdotool


def frame_rgb(keys):
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([RENDER, tmp + "/f.ppm", keys], check=True)
        data = open(tmp + "/f.ppm", "rb").read()
        return data[data.index(b"255\n") + 4:]


def clipboard(probe):
    """The clipboard's picture as (width, height, rgb bytes), or None."""
    with tempfile.TemporaryDirectory() as tmp:
        if probe:
            r = subprocess.run(["wine", probe, tmp + "/c.ppm"], capture_output=True)
            if r.returncode:
                return None
            data = open(tmp + "/c.ppm", "rb").read()
            head = data.split(b"\n", 3)
            w, h = map(int, head[1].split())
            return w, h, head[3]
        r = subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-o"], capture_output=True, timeout=10)
        if r.returncode:
            return None
        open(tmp + "/c.png", "wb").write(r.stdout)
        rows = png_pixels(tmp + "/c.png")
        return (len(rows[0]), len(rows), b"".join(bytes(v for p in row for v in p) for row in rows)) if rows else None


def doubled_matches(got, keys, what):
    frame = frame_rgb(keys)
    if not got or got[0] != 1280 or got[1] != 800:
        check(False, what + " (no 1280x800 picture: %s)" % (got[:2] if got else None))
        return
    rgb = got[2]
    wrong = 0
    for y in range(0, 800):
        row = rgb[y * 1280 * 3:(y + 1) * 1280 * 3]
        src = frame[(y // 2) * 640 * 3:((y // 2) + 1) * 640 * 3]
        expect = b"".join(src[i:i + 3] * 2 for i in range(0, len(src), 3))
        if row != expect:
            wrong += sum(1 for x in range(1280) if row[x * 3:x * 3 + 3] != expect[x * 3:x * 3 + 3])
    check(wrong == 0, what + " (%d pixels differ)" % wrong)


def main():
    probe = ARGS.clipboard_probe
    app = App()
    app.focus()
    app.press("5")
    app.press("l")
    xdotool("key", "ctrl+c")
    time.sleep(1.0)
    doubled_matches(clipboard(probe), "5l", "Ctrl+C puts the picture on the clipboard, doubled, in the colours shown")
    frame_matches(app.shot(), "5l", "Ctrl+C moves nothing")
    keys = "5l"
    if not probe:
        # Pastes that their programs cut off, and requests of a hostile client's making: the owner answers
        # none of them that it should not, and none ends it.
        for _ in range(20):
            subprocess.run(["timeout", "-s", "KILL", "0.05", "xclip", "-o", "-selection", "clipboard", "-t", "image/png"],
                           capture_output=True)
        check(app.proc.poll() is None, "twenty pastes killed midway do not end the program")
        check(subprocess.run([ARGS.poke, "ask-gone"]).returncode == 0 and app.proc.poll() is None,
              "a request into a window that does not exist does not end it")
        check(subprocess.run([ARGS.poke, "ask-primary"]).returncode == 0, "a request for PRIMARY, which it does not own, is not answered")
        app.press("5")
        keys += "5"
        frame_matches(app.shot(), keys, "the keys still move the figure")
        doubled_matches(clipboard(probe), "5l", "and the picture is still on the clipboard")
        # A flood of requests, as fast as a client can send them: the keys still move the figure meanwhile.
        flood = subprocess.Popen([ARGS.poke, "flood", "3000"], stdout=subprocess.PIPE)
        time.sleep(0.5)
        app.press("2")
        keys += "2"
        frame_matches(app.shot(), keys, "during a flood of clipboard requests a key moves the figure")
        asked = int(flood.communicate()[0] or b"0")
        check(asked > 1000 and app.proc.poll() is None, "the flood (%d requests) ends nothing" % asked)
        # Once the flood's backlog is served (its window's id may be a new client's by then), a paste
        # gets the picture again.
        time.sleep(2.0)
        doubled_matches(clipboard(probe), "5l", "after the flood a paste gets the picture")
    if probe:
        # Another program holds the clipboard open for a moment: the copy is tried again and lands once it
        # lets go; held for longer, the window's title says the copy failed, for three seconds.
        def hold(ms):
            holder = subprocess.Popen(["wine", probe, "hold", str(ms)], stdout=subprocess.PIPE)
            holder.stdout.readline()
            return holder
        app.press("2")
        keys += "2"
        holder = hold(300)
        xdotool("key", "ctrl+c")
        holder.wait()
        time.sleep(0.5)
        doubled_matches(clipboard(probe), keys, "a copy while another program holds the clipboard lands once it lets go")
        title = lambda: subprocess.run(["xdotool", "getwindowname", str(app.wid)], capture_output=True, text=True).stdout
        holder = hold(1500)
        xdotool("key", "ctrl+c")
        time.sleep(1.0)
        check("画像をコピーできませんでした" in title(), "held for longer, the title says the copy failed (%s)" % title().strip())
        holder.wait()
        time.sleep(3.0)
        check("画像をコピーできませんでした" not in title(), "and says it no more three seconds later (%s)" % title().strip())
        check(app.proc.poll() is None, "the window went on meanwhile")
    app.press("0")
    xdotool("key", "ctrl+c")
    time.sleep(1.0)
    doubled_matches(clipboard(probe), keys + "0", "at the quit prompt Ctrl+C copies the picture too")
    check(app.proc.poll() is None, "and answers nothing: the program still asks")
    app.press("9")
    frame_matches(app.shot(), keys + "09", "9 then restarts, the bright colours kept")
    if probe:
        check(app.quit() == 0, "0 then 0 ends with exit code 0")
        return finish()
    # A clipboard manager runs: at the end the picture is handed to it, and the program still ends at once.
    with tempfile.TemporaryDirectory() as tmp:
        manager = subprocess.Popen([ARGS.poke, "manager", tmp + "/kept.png", "10000"], stdout=subprocess.PIPE)
        manager.stdout.readline()
        started = time.monotonic()
        check(app.quit() == 0, "0 then 0 ends with exit code 0, a clipboard manager running")
        took = time.monotonic() - started
        check(manager.wait(timeout=10) == 0, "the clipboard manager was handed the picture at the end")
        rows = png_pixels(tmp + "/kept.png") if os.path.exists(tmp + "/kept.png") else None
        got = (len(rows[0]), len(rows), b"".join(bytes(v for p in row for v in p) for row in rows)) if rows else None
        doubled_matches(got, keys + "0", "the kept picture is the one copied last")
        check(took < 2.0, "quitting with the hand-over took %.2f s" % took)
    return finish()


if __name__ == "__main__":
    sys.exit(main())
