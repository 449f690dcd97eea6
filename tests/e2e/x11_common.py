"""What the end-to-end tests share: their options, the program under test, and judging what its window shows."""
import argparse
import os
import subprocess
import tempfile

from png_file import png_pixels
from x11_window import H, W, Program, capture, to_plane, window_icons, xdotool

parser = argparse.ArgumentParser()
parser.add_argument("--render", required=True, help="render_frame: the headless frame for a key script")
parser.add_argument("--poke", required=True, help="x11_poke: close, cover, steal focus")
parser.add_argument("--window-class", default="midpoints")
parser.add_argument("--start-timeout", type=float, default=10.0)
parser.add_argument("--wine", action="store_true", help="the program runs under Wine")
parser.add_argument("--icon-png", help="the drawn icons, {n} standing for the side: the window's icon must be one")
parser.add_argument("command", nargs="+")
ARGS = parser.parse_args()
RENDER, POKE = ARGS.render, ARGS.poke
failures = []
passes = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    (passes if ok else failures).append(what)


def render(keys):
    with tempfile.NamedTemporaryFile(suffix=".ppm") as tmp:
        subprocess.run([RENDER, tmp.name, keys], check=True)
        data = open(tmp.name, "rb").read()
    body = data[data.index(b"255\n") + 4:]
    return [[tuple(body[(y * W + x) * 3:(y * W + x) * 3 + 3]) for x in range(W)] for y in range(H)]


def diff_count(a, b):
    return sum(1 for y in range(H) for x in range(W) if a[y][x] != b[y][x])


def save_ppm(plane, path):
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (W, H))
        f.write(bytes(v for row in plane for c in row for v in c))


def frame_matches(plane, keys, what):
    """Compares with the headless frame; on a difference writes actual, expected and diff images."""
    expect = render(keys)
    d = diff_count(plane, expect)
    if d:
        out = tempfile.mkdtemp(prefix="midpoints-e2e-")
        save_ppm(plane, out + "/actual.ppm")
        save_ppm(expect, out + "/expected.ppm")
        save_ppm([[(255, 0, 0) if plane[y][x] != expect[y][x] else (0, 0, 0) for x in range(W)] for y in range(H)],
                 out + "/diff.ppm")
        what += " (%d pixels differ; images in %s)" % (d, out)
    check(d == 0, what)
    return d == 0


class App(Program):
    def __init__(self):
        super().__init__(ARGS.command, ARGS.window_class, ARGS.start_timeout)

    def press(self, key, expect_change=True):
        if not super().press(key, expect_change):
            check(False, "picture changed after " + key)

    def quit(self):
        """0 then 0; returns the exit code, or None (and ends the process) when it does not end."""
        self.press("0")
        xdotool("key", "0")
        return self.wait_exit()


def icon_is_drawn(wid):
    """The window's icon images are the drawn icons of their sizes (needs --icon-png)."""
    icons = window_icons(wid)
    check(bool(icons), "the window has an icon")
    for side, rows in sorted(icons.items()):
        path = ARGS.icon_png.replace("{n}", str(side))
        check(os.path.exists(path) and png_pixels(path) == rows, "the window's %dx%d icon is %s" % (side, side, path))


def poke(*args):
    subprocess.run([POKE, *[str(a) for a in args]], check=True)


def finish():
    print("%d passed, %d failed" % (len(passes), len(failures)))
    return 1 if failures else 0
