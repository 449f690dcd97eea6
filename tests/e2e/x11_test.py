#!/usr/bin/env python3
"""End-to-end test of a real window under an X server (run it inside xvfb-run).

It starts the program, presses keys through the X server with xdotool (XTest), captures the window
with xwd and checks: the picture is the plane scaled by a whole number, pixel for pixel the frame
the headless build renders for the same keys; the labels sit where the move table puts the
vertices; 0 shows the prompt, 9 restarts, 0 then 0 ends with code 0; the close button ends it.
The Linux and the Windows (under Wine) builds are both held to the same headless frames.

  x11_test.py --render RENDER_FRAME --close X11_CLOSE --window-class CLASS -- COMMAND...
"""
import argparse
import struct
import subprocess
import sys
import tempfile
import time

parser = argparse.ArgumentParser()
parser.add_argument("--render", required=True)
parser.add_argument("--close", required=True)
parser.add_argument("--window-class", default="midpoints")
parser.add_argument("--start-timeout", type=float, default=10.0)
parser.add_argument("command", nargs="+")
ARGS = parser.parse_args()
RENDER, CLOSE = ARGS.render, ARGS.close
W, H = 640, 400
failures = []
passes = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    (passes if ok else failures).append(what)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout


def capture(wid):
    """The window's pixels as (width, height, rows of (r, g, b) tuples)."""
    data = subprocess.run(["xwd", "-id", wid, "-silent"], check=True, capture_output=True).stdout
    f = struct.unpack(">25I", data[:100])
    header_size, width, height = f[0], f[4], f[5]
    byte_order, bpp, bytes_per_line = f[7], f[11], f[12]
    masks, ncolors = f[14:17], f[19]
    assert bpp == 32, "expects a 24-bit visual"
    start = header_size + ncolors * 12
    fmt = "<I" if byte_order == 0 else ">I"
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        vals = struct.unpack(fmt[0] + "%dI" % width, line)
        rows.append([tuple((v & m) >> s for m, s in zip(masks, shifts)) for v in vals])
    return width, height, rows


def to_plane(shot):
    """Samples the scaled plane; checks that every plane pixel is one uniform block and the border black."""
    width, height, rows = shot
    k = max(1, min(width // W, height // H))
    left, top = (width - W * k) // 2, (height - H * k) // 2
    plane, crisp, border = [], True, True
    for y in range(H):
        out = []
        for x in range(W):
            c = rows[top + y * k][left + x * k]
            out.append(c)
            if crisp and any(rows[top + y * k + dy][left + x * k + dx] != c for dy in range(k) for dx in range(k)):
                crisp = False
        plane.append(out)
    for y in (0, height - 1):
        for x in range(width):
            if not (left <= x < left + W * k and top <= y < top + H * k) and rows[y][x] != (0, 0, 0):
                border = False
    return plane, k, crisp, border


def render(keys):
    with tempfile.NamedTemporaryFile(suffix=".ppm") as tmp:
        subprocess.run([RENDER, tmp.name, keys], check=True)
        data = open(tmp.name, "rb").read()
    body = data[data.index(b"255\n") + 4:]
    return [[tuple(body[(y * W + x) * 3:(y * W + x) * 3 + 3]) for x in range(W)] for y in range(H)]


def diff_count(a, b):
    return sum(1 for y in range(H) for x in range(W) if a[y][x] != b[y][x])


class App:
    def __init__(self):
        self.proc = subprocess.Popen(ARGS.command, stdin=subprocess.DEVNULL)
        end = time.time() + ARGS.start_timeout
        found = ""
        while not found and time.time() < end:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", ARGS.window_class],
                                   capture_output=True, text=True).stdout.split()
            time.sleep(0.05)
        if not found:
            self.proc.kill()
            raise SystemExit("no window of class %s appeared" % ARGS.window_class)
        self.wid = found[0]
        self.last = None
        self.wait_change(first=True)

    def raw(self):
        return subprocess.run(["xwd", "-id", self.wid, "-silent"], check=True, capture_output=True).stdout

    def wait_change(self, first=False, timeout=5.0):
        """Waits until the picture differs from the last one seen (the first time: has any colour) and settles."""
        end = time.time() + timeout
        while time.time() < end:
            now = self.raw()
            changed = (now != self.last) if not first else any(now[i] for i in range(len(now) // 2, len(now), 997))
            if changed:
                time.sleep(0.05)
                again = self.raw()
                if again == now:
                    self.last = now
                    return True
            time.sleep(0.02)
        return False

    def press(self, key, expect_change=True):
        xdotool("key", key)
        if expect_change:
            if not self.wait_change():
                check(False, "picture changed after " + key)

    def plane(self):
        return to_plane(capture(self.wid))

    def wait_exit(self, timeout=5.0):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            return None


# Full-width A-H as the hex font gives them; label colours are palette codes 13 and 11.
LETTERS = [
    "0000008001400140022002200410041007F00808080808081004100400000000",
    "00000FE0081008080808080808100FE0081808040804080408080FF000000000",
    "000001E00618080408001000100010001000100008040804061801E000000000",
    "00000FC0083008080808080408040804080408040808080808300FC000000000",
    "00000FF8080008000800080008000FE0080008000800080008000FF800000000",
    "00000FF8080008000800080008000FE008000800080008000800080000000000",
    "000003C00C3010081000200020002000203C2004100410040C1803E000000000",
    "00001008100810081008100810081FF810081008100810081008100800000000",
]
MAGENTA, CYAN = (255, 85, 255), (85, 255, 255)


def labels_at(plane, corners):
    for i, (cx, cy) in enumerate(corners):
        colour = MAGENTA if i < 4 else CYAN
        ok = True
        for r in range(16):
            bits = int(LETTERS[i][r * 4:r * 4 + 4], 16)
            for c in range(16):
                if bits & (0x8000 >> c) and plane[cy + r][cx + c] != colour:
                    ok = False
        check(ok, "label %s at %d,%d" % ("ABCDEFGH"[i], cx, cy))


# Moves of every row of the move table, keypad keys with NumLock on and off, and where they lead.
SCRIPT = [
    ("Next", "\x14"), ("Next", "\x14"), ("Delete", "\x7f"), ("Home", "\x0b"), ("Home", "\x0b"), ("End", "\x15"),
    ("Right", "\x1c"), ("Right", "\x1c"), ("Left", "\x1d"), ("Up", "\x1e"), ("Down", "\x1f"), ("Down", "\x1f"),
    ("Down", "\x1f"),
    ("3", "3"), ("1", "1"), ("Num_Lock", ""), ("KP_3", "3"), ("KP_3", "3"),
    ("KP_5", "5"), ("KP_5", "5"), ("KP_5", "5"), ("KP_5", "5"), ("KP_5", "5"), ("2", "2"), ("KP_1", "1"),
    ("Num_Lock", ""), ("KP_2", "2"), ("5", "5"), ("5", "5"),
    ("9", "9"), ("KP_9", "9"), ("7", "7"), ("slash", "/"), ("KP_Divide", "/"), ("KP_Divide", "/"), ("KP_8", "8"),
]
# A (110,40) B (60,320) C (510,300) D (610,80); E (85,180) F (285,310) G (560,190) H (360,60).
MOVED_CORNERS = [(94, 32), (44, 312), (510, 292), (610, 72), (69, 172), (277, 312), (560, 190), (352, 44)]
INITIAL_CORNERS = [(84, 42), (34, 292), (500, 342), (600, 92), (59, 167), (267, 327), (550, 225), (342, 59)]


def main():
    app = App()
    plane, scale, crisp, border = app.plane()
    check(scale >= 1, "window shows the plane at whole scale %d" % scale)
    check(crisp, "every plane pixel is a uniform %dx%d block" % (scale, scale))
    check(border, "outside the plane is black")
    check(diff_count(plane, render("")) == 0, "first frame equals the headless frame")
    labels_at(plane, INITIAL_CORNERS)

    keys = ""
    for name, text in SCRIPT:
        app.press(name, expect_change=bool(text))
        keys += text
    plane = app.plane()[0]
    d = diff_count(plane, render(keys))
    check(d == 0, "after the moves the window equals the headless frame (%d pixels differ)" % d)
    labels_at(plane, MOVED_CORNERS)

    app.press("0")
    plane = app.plane()[0]
    check(diff_count(plane, render(keys + "0")) == 0, "0 shows the quit prompt")
    app.press("y", expect_change=False)
    app.press("Return", expect_change=False)
    app.press("9")
    check(diff_count(app.plane()[0], render("")) == 0, "9 restarts with the first screen")
    app.press("0")
    xdotool("key", "0")
    check(app.wait_exit() == 0, "0 then 0 ends with exit code 0")

    app = App()
    app.press("KP_5")
    subprocess.run([CLOSE, app.wid], check=True)
    check(app.wait_exit() == 0, "the close button in the move loop ends with exit code 0")

    app = App()
    app.press("0")
    subprocess.run([CLOSE, app.wid], check=True)
    check(app.wait_exit() == 0, "the close button at the prompt ends with exit code 0")

    print("%d passed, %d failed" % (len(passes), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
