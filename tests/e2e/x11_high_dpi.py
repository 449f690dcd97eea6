#!/usr/bin/env python3
"""On a high-DPI screen (run it inside an X server of 3840x2160 at 192 dots per inch; for Wine, in a
prefix set to 192 dots per inch) the window opens in real pixels at the largest 16:10 size that fits,
the picture is exactly the reference's for its size before and after keys, and the window's icon is
one drawn at build time, in the larger size such a screen asks for.

  x11_high_dpi.py --render RENDER_FRAME --scaled SCALED_FRAME --poke X11_POKE [--icon-png PATTERN] [--wine] -- COMMAND...
"""
import subprocess
import sys

from key_texts import KEY
from x11_common import ARGS, App, H, W, capture, check, finish, frame_matches, icon_is_drawn

# Room left for the window's frame and the desktop's panels when the window picks its size.
FRAME = 80


def screen_size():
    info = subprocess.run(["xwininfo", "-root"], capture_output=True, text=True).stdout
    fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
    return int(fields["Width"]), int(fields["Height"])


def main():
    sw, sh = screen_size()
    want = min(sw / W, (sh - FRAME) / H)
    app = App()
    shot = capture(app.wid)
    scale = min(shot.width / W, shot.height / H)
    check(want <= scale <= sh / H, "on %dx%d the window opens at %dx%d, scale %.2f (at least %.2f): real pixels"
          % (sw, sh, shot.width, shot.height, scale, want))
    frame_matches(shot, "", "the first frame is exact")
    if ARGS.icon_png:
        icon_is_drawn(app.wid)
    for key in ("KP_5", "Right"):
        app.press(key)
    frame_matches(capture(app.wid), "5" + KEY["right"], "after keys the picture is exact")
    check(app.quit() == 0, "0 then 0 ends with exit code 0")
    return finish()


if __name__ == "__main__":
    sys.exit(main())
