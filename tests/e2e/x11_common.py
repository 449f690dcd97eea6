"""What the end-to-end tests share: their options, the program under test, and judging what its window shows."""
import argparse
import os
import subprocess
import tempfile

from png_file import png_pixels
from x11_window import H, W, Program, Shot, capture, to_plane, whole_scale, window_icons, xdotool

parser = argparse.ArgumentParser()
parser.add_argument("--render", required=True, help="render_frame: the headless frame for a key script")
parser.add_argument("--scaled", required=True, help="scaled_frame: that frame as a window of some size must show it")
parser.add_argument("--poke", required=True, help="x11_poke: close, cover, steal focus")
parser.add_argument("--window-class", default="midpoints")
parser.add_argument("--start-timeout", type=float, default=10.0)
parser.add_argument("--wine", action="store_true", help="the program runs under Wine")
parser.add_argument("--icon-png", help="the drawn icons, {n} standing for the side: the window's icon must be one")
parser.add_argument("--clipboard-probe", help="under Wine: the Windows program that reads the clipboard's CF_DIB")
parser.add_argument("command", nargs="+")
ARGS = parser.parse_args()
RENDER, SCALED, POKE = ARGS.render, ARGS.scaled, ARGS.poke
failures = []
passes = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    (passes if ok else failures).append(what)


def _ppm_body(path):
    data = open(path, "rb").read()
    return data[data.index(b"255\n") + 4:]


def reference(keys, width, height, task=None):
    """What a window of width x height must show after the key script (started with the task given):
    the headless frame, scaled by the tests' own reference of the scaling rule. A Shot."""
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([RENDER] + (["--task", task] if task else []) + [tmp + "/frame.ppm", keys], check=True)
        subprocess.run([SCALED, tmp + "/frame.ppm", str(width), str(height), tmp + "/scaled.ppm"], check=True)
        return Shot(width, height, _ppm_body(tmp + "/scaled.ppm"))


def diff_count(a, b):
    """Pixels in which two shots of one size differ."""
    if a.rgb == b.rgb:
        return 0
    return sum(1 for i in range(0, len(a.rgb), 3) if a.rgb[i:i + 3] != b.rgb[i:i + 3])


def save_ppm(shot, path):
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (shot.width, shot.height))
        f.write(shot.rgb)


def crop(shot, x0, y0, width, height):
    rows = [shot.rgb[((y0 + y) * shot.width + x0) * 3:((y0 + y) * shot.width + x0 + width) * 3] for y in range(height)]
    return Shot(width, height, b"".join(rows))


def visible_part(wid):
    """The window's size and where its captured part begins in it: xwd leaves out what lies off the screen."""
    info = subprocess.run(["xwininfo", "-id", wid], capture_output=True, text=True).stdout
    fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
    x, y = int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"])
    return int(fields["Width"]), int(fields["Height"]), max(0, -x), max(0, -y)


def frame_matches(shot, keys, what, window=None, task=None):
    """Compares a window's shot with the reference of its size; on a difference writes actual, expected
    and diff images. window: (width, height, x, y) when the shot is only the part of it from (x, y) on."""
    if window and window[:2] != (shot.width, shot.height):
        expect = crop(reference(keys, window[0], window[1], task), window[2], window[3], shot.width, shot.height)
    else:
        expect = reference(keys, shot.width, shot.height, task)
    d = diff_count(shot, expect)
    if d:
        out = tempfile.mkdtemp(prefix="midpoints-e2e-")
        save_ppm(shot, out + "/actual.ppm")
        save_ppm(expect, out + "/expected.ppm")
        marks = bytearray(len(shot.rgb))
        for i in range(0, len(shot.rgb), 3):
            if shot.rgb[i:i + 3] != expect.rgb[i:i + 3]:
                marks[i] = 255
        save_ppm(Shot(shot.width, shot.height, marks), out + "/diff.ppm")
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
