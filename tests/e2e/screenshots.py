#!/usr/bin/env python3
"""The README's screenshots: taken from the real program after scripted keys, or checked against it.

  screenshots.py --out DIR -- COMMAND...     writes DIR/NAME.png for every shot
  screenshots.py --check DIR -- COMMAND...   fails when a DIR/NAME.png is not what the program shows now

Run it inside an X server (xvfb-run). The pictures are the 640x400 plane, read at whatever whole
scale the window has; PNG files are compared by their pixels, not their bytes.
"""
import argparse
import os
import struct
import sys
import tempfile
import zlib

from x11_window import H, W, Program

# Each shot is taken after its keys, pressed after those of the shots before it.
SHOTS = [
    ("start", []),
    # C moved up and left, inside the triangle ABD: ABCD is no longer convex, EFGH is still a parallelogram.
    ("concave", ["1"] * 15 + ["5"] * 20),
    ("prompt", ["0"]),
    # 9 starts again; C moved up past D: the sides BC and DA cross, EFGH is still a parallelogram.
    ("crossed", ["9"] + ["5"] * 30),
]


def png_bytes(plane):
    raw = b"".join(b"\0" + bytes(v for c in row for v in c) for row in plane)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def png_pixels(path):
    """Rows of (r, g, b) of an 8-bit RGB or RGBA PNG, any filters; None when it is not one."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    at, idat, head = 8, b"", None
    while at < len(data):
        n, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + n]
        if kind == b"IHDR":
            head = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + n
    width, height, depth, colour, _, _, interlace = head
    if depth != 8 or colour not in (2, 6) or interlace:
        return None
    step = 3 if colour == 2 else 4
    raw, stride, rows, prev = zlib.decompress(idat), width * step, [], bytearray(width * step)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b, c = prev[i], prev[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * step:x * step + 3]) for x in range(width)])
        prev = line
    return rows


def main():
    parser = argparse.ArgumentParser()
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--out", help="the folder to write the screenshots into")
    mode.add_argument("--check", help="the folder of the committed screenshots")
    parser.add_argument("--window-class", default="midpoints")
    parser.add_argument("--start-timeout", type=float, default=10.0)
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()

    program = Program(args.command, args.window_class, args.start_timeout)
    taken = []
    for name, keys in SHOTS:
        for key in keys:
            if not program.press(key):
                raise SystemExit("the picture did not change after %s on the way to %s" % (key, name))
        plane, _, crisp, _ = program.plane()
        if not crisp:
            raise SystemExit("the window does not show the plane at a whole scale for %s" % name)
        taken.append((name, plane))
    program.proc.kill()
    program.wait_exit()

    if args.out:
        os.makedirs(args.out, exist_ok=True)
        for name, plane in taken:
            with open(os.path.join(args.out, name + ".png"), "wb") as f:
                f.write(png_bytes(plane))
            print("wrote", os.path.join(args.out, name + ".png"))
        return 0

    stale, fresh = [], tempfile.mkdtemp(prefix="midpoints-screenshots-")
    for name, plane in taken:
        path = os.path.join(args.check, name + ".png")
        committed = png_pixels(path) if os.path.exists(path) else None
        same = committed == plane
        print(("ok   " if same else "FAIL ") + path + ("" if same else " is not what the program shows now"))
        if not same:
            stale.append(name)
            with open(os.path.join(fresh, name + ".png"), "wb") as f:
                f.write(png_bytes(plane))
    if stale:
        print("The program's pictures are in %s; bash tools/screenshots renews docs/." % fresh)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
