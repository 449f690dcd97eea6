"""Driving a real window under an X server: starting the program, pressing keys with xdotool (XTest),
capturing the window with xwd and reading the plane out of the scaled picture."""
import struct
import subprocess
import time

W, H = 640, 400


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


class Program:
    """The program started with COMMAND, and the first new visible window of its class."""

    def __init__(self, command, window_class, start_timeout):
        def windows():
            return set(subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", window_class],
                                      capture_output=True, text=True).stdout.split())

        before = windows()
        self.proc = subprocess.Popen(command, stdin=subprocess.DEVNULL)
        end = time.time() + start_timeout
        found = set()
        while not found and time.time() < end:
            found = windows() - before
            time.sleep(0.05)
        if not found:
            self.proc.kill()
            raise SystemExit("no window of class %s appeared" % window_class)
        self.wid = sorted(found)[0]
        self.last = None
        self.wait_change(first=True)

    def focus(self):
        """Gives the window the keyboard focus explicitly, so windows over it do not take the keys."""
        xdotool("windowfocus", "--sync", self.wid)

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
        """Presses KEY; with EXPECT_CHANGE, waits for the picture to change and says whether it did."""
        xdotool("key", key)
        return self.wait_change() if expect_change else True

    def plane(self):
        return to_plane(capture(self.wid))

    def wait_exit(self, timeout=5.0):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            return None


def window_icons(wid):
    """The window's _NET_WM_ICON images as {side: rows of (r, g, b)}; empty when it has none."""
    out = subprocess.run(["xprop", "-id", wid, "-notype", "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"],
                         capture_output=True, text=True).stdout
    if "=" not in out:
        return {}
    values = [int(v) for v in out.split("=", 1)[1].replace(",", " ").split()]
    icons, at = {}, 0
    while at + 2 <= len(values):
        width, height = values[at], values[at + 1]
        pixels = values[at + 2:at + 2 + width * height]
        if width != height or len(pixels) != width * height:
            break
        icons[width] = [[((p >> 16) & 255, (p >> 8) & 255, p & 255) for p in pixels[y * width:(y + 1) * width]]
                        for y in range(height)]
        at += 2 + width * height
    return icons
