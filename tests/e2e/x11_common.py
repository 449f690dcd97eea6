"""What the end-to-end tests share: starting the program, pressing keys, capturing and judging the window."""
import argparse
import struct
import subprocess
import sys
import tempfile
import time

parser = argparse.ArgumentParser()
parser.add_argument("--render", required=True, help="render_frame: the headless frame for a key script")
parser.add_argument("--poke", required=True, help="x11_poke: close, cover, steal focus")
parser.add_argument("--window-class", default="midpoints")
parser.add_argument("--start-timeout", type=float, default=10.0)
parser.add_argument("--wine", action="store_true", help="the program runs under Wine")
parser.add_argument("command", nargs="+")
ARGS = parser.parse_args()
RENDER, POKE = ARGS.render, ARGS.poke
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
    assert bpp in (24, 32), "expects a true-colour visual, got %d bits a pixel" % bpp
    start = header_size + ncolors * 12
    step = bpp // 8
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    order = "little" if byte_order == 0 else "big"
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
        vals = [int.from_bytes(line[i:i + step], order) for i in range(0, width * step, step)]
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


class App:
    def __init__(self):
        def windows():
            return set(subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", ARGS.window_class],
                                      capture_output=True, text=True).stdout.split())

        before = windows()
        self.proc = subprocess.Popen(ARGS.command, stdin=subprocess.DEVNULL)
        end = time.time() + ARGS.start_timeout
        found = set()
        while not found and time.time() < end:
            found = windows() - before
            time.sleep(0.05)
        if not found:
            self.proc.kill()
            raise SystemExit("no window of class %s appeared" % ARGS.window_class)
        self.wid = sorted(found)[0]
        self.last = None
        self.wait_change(first=True)

    def focus(self):
        """Gives the window the keyboard focus explicitly, so windows over it do not take the keys."""
        xdotool("windowfocus", "--sync", self.wid)

    def quit(self):
        """0 then 0; returns the exit code, or None (and ends the process) when it does not end."""
        self.press("0")
        xdotool("key", "0")
        return self.wait_exit()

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




def poke(*args):
    subprocess.run([POKE, *[str(a) for a in args]], check=True)


def finish():
    print("%d passed, %d failed" % (len(passes), len(failures)))
    return 1 if failures else 0
