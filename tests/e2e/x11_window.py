"""Driving a real window under an X server: starting the program, pressing keys with xdotool (XTest),
capturing the window with xwd, and at whole scales reading the plane out of the scaled picture."""
import struct
import subprocess
import time

W, H = 640, 400


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout


class Shot:
    """A window's pixels: width, height and rgb, 3 bytes a pixel, rows top to bottom."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, bytes(rgb)

    def pixel(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.rgb[at:at + 3])


def capture(wid):
    """The window's pixels as a Shot."""
    data = subprocess.run(["xwd", "-id", wid, "-silent"], check=True, capture_output=True).stdout
    f = struct.unpack(">25I", data[:100])
    header_size, width, height = f[0], f[4], f[5]
    byte_order, bpp, bytes_per_line = f[7], f[11], f[12]
    masks, ncolors = f[14:17], f[19]
    assert bpp in (24, 32), "expects a true-colour visual, got %d bits a pixel" % bpp
    start = header_size + ncolors * 12
    step = bpp // 8
    rgb = bytearray(width * height * 3)
    if byte_order == 0 and masks == (0xFF0000, 0xFF00, 0xFF):
        for y in range(height):  # little-endian B, G, R(, X)
            line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
            row = bytearray(width * 3)
            row[0::3], row[1::3], row[2::3] = line[2::step], line[1::step], line[0::step]
            rgb[y * width * 3:(y + 1) * width * 3] = row
    else:
        shifts = [(m & -m).bit_length() - 1 for m in masks]
        order = "little" if byte_order == 0 else "big"
        for y in range(height):
            line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
            for x in range(width):
                v = int.from_bytes(line[x * step:(x + 1) * step], order)
                rgb[(y * width + x) * 3:(y * width + x) * 3 + 3] = bytes((v & m) >> s for m, s in zip(masks, shifts))
    return Shot(width, height, rgb)


def picture_in(width, height):
    """Where the picture lies in a window: (left, top, w, h), the largest 16:10 size, centred."""
    if width * H <= height * W:
        w, h = width, (2 * width * H + W) // (2 * W)
    else:
        w, h = (2 * height * W + H) // (2 * H), height
    return (width - w) // 2, (height - h) // 2, w, h


def whole_scale(shot):
    """The whole number the window scales the plane by, or 0 when it is not a whole number."""
    _, _, w, h = picture_in(shot.width, shot.height)
    return w // W if w % W == 0 and h == w // W * H else 0


def to_plane(shot):
    """At a whole scale: the plane sampled from the picture, rows of (r, g, b), and whether every plane
    pixel is one uniform block and the border black. Returns (plane, scale, crisp, border); at other
    scales (None, 0, False, False)."""
    k = whole_scale(shot)
    if not k:
        return None, 0, False, False
    left, top, w, h = picture_in(shot.width, shot.height)
    stride = shot.width * 3
    plane, crisp = [], True
    for y in range(H):
        at = (top + y * k) * stride + left * 3
        line = shot.rgb[at:at + w * 3]
        pixels = [line[x * 3 * k:x * 3 * k + 3] for x in range(W)]
        plane.append([tuple(p) for p in pixels])
        if crisp:
            block_row = b"".join(p * k for p in pixels)
            crisp = all(shot.rgb[(top + y * k + dy) * stride + left * 3:(top + y * k + dy) * stride + left * 3 + w * 3]
                        == block_row for dy in range(k))
    border = all(shot.pixel(x, y) == (0, 0, 0) for y in (0, shot.height - 1) for x in range(shot.width)
                 if not (left <= x < left + w and top <= y < top + h))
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

    def shot(self):
        return capture(self.wid)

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
