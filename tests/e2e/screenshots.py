#!/usr/bin/env python3
"""The README's screenshots: taken from the real program after scripted keys, or checked against it.

  screenshots.py --out DIR -- COMMAND...     writes DIR/NAME.png for every shot
  screenshots.py --check DIR -- COMMAND...   fails when a DIR/NAME.png is not what the program shows now

Run it inside an X server (xvfb-run). The pictures are the 640x400 plane, read at whatever whole
scale the window has; PNG files are compared by their pixels, not their bytes.
"""
import argparse
import os
import sys
import tempfile

from png_file import png_bytes, png_pixels
from x11_window import Program

# Each shot is taken after its keys, pressed after those of the shots before it.
SHOTS = [
    ("start", []),
    # C moved up and left, inside the triangle ABD: ABCD is no longer convex, EFGH is still a parallelogram.
    ("concave", ["1"] * 15 + ["5"] * 20),
    ("prompt", ["0"]),
    # 9 starts again; C moved up past D: the sides BC and DA cross, EFGH is still a parallelogram.
    ("crossed", ["9"] + ["5"] * 30),
    # The lesson aids, from the first figure again (0, 9): the diagonals (T); then lengths and areas (S) with D moved
    # to (530, 160), where EFGH is a rhombus; then the bright-room colours (L).
    ("diagonals", ["0", "9", "t"]),
    ("measures", ["s"] + ["7"] * 7 + ["8"] * 6),
    ("bright", ["l"]),
    # The proof's three steps on the first figure again (the aids off, 0, 9), then its last step with C moved up
    # past D, where ABCD is crossed.
    ("proof1", ["l", "s", "t", "0", "9", "p"]),
    ("proof2", ["p"]),
    ("proof3", ["p"]),
    ("proof_crossed", ["p"] + ["5"] * 30 + ["p", "p", "p"]),
    # The marks with the diagonals, on the first figure.
    ("marks", ["p", "0", "9", "m", "t"]),
    # The locus of D where EFGH is a rectangle: D moved to (200, 100), (230, 60), (170, 140) and (140, 180), all
    # on the line through B perpendicular to AC, with a dot at each.
    ("locus", ["m", "t", "s"] + ["7"] * 40 + ["r"] + ["9"] * 3 + ["slash"] * 4 + ["r"] + ["7"] * 6 + ["8"] * 8 + ["r"]
     + ["7"] * 3 + ["8"] * 4 + ["r"]),
]


def save(folder, name, plane):
    path = os.path.join(folder, name + ".png")
    with open(path, "wb") as f:
        f.write(png_bytes(plane))
    return path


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
            print("wrote", save(args.out, name, plane))
        return 0

    stale, fresh = [], tempfile.mkdtemp(prefix="midpoints-screenshots-")
    for name, plane in taken:
        path = os.path.join(args.check, name + ".png")
        committed = png_pixels(path) if os.path.exists(path) else None
        same = committed == plane
        print(("ok   " if same else "FAIL ") + path + ("" if same else " is not what the program shows now"))
        if not same:
            stale.append(name)
            save(fresh, name, plane)
    if stale:
        print("The program's pictures are in %s; bash tools/screenshots renews docs/." % fresh)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
