#!/usr/bin/env python3
"""On a high-DPI screen (run it inside an X server of 3840x2160 at 192 dots per inch; for Wine, in a
prefix set to 192 dots per inch) the window opens at the largest whole scale of the real pixels that
fits, every plane pixel is one sharp block, the picture stays exact after keys, and the window's
icon is one drawn at build time, in the larger size such a screen asks for.

  x11_high_dpi.py --render RENDER_FRAME --poke X11_POKE [--icon-png PATTERN] [--wine] -- COMMAND...
"""
import subprocess
import sys

from key_texts import KEY
from x11_common import ARGS, App, H, W, capture, check, finish, frame_matches, icon_is_drawn, to_plane

# Room left for the window's frame and the desktop's panels when the window picks its size.
FRAME = 80


def screen_size():
    info = subprocess.run(["xwininfo", "-root"], capture_output=True, text=True).stdout
    fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
    return int(fields["Width"]), int(fields["Height"])


def main():
    sw, sh = screen_size()
    want = min(sw // W, (sh - FRAME) // H)
    app = App()
    plane, scale, crisp, border = to_plane(capture(app.wid))
    check(scale == want, "on %dx%d the window opens at scale %d (wanted %d)" % (sw, sh, scale, want))
    check(crisp and border, "every plane pixel is a sharp %dx%d block, outside is black" % (scale, scale))
    frame_matches(plane, "", "the first frame is exact")
    if ARGS.icon_png:
        icon_is_drawn(app.wid)
    for key in ("KP_5", "Right"):
        app.press(key)
    frame_matches(to_plane(capture(app.wid))[0], "5" + KEY["right"], "after keys the picture is exact")
    check(app.quit() == 0, "0 then 0 ends with exit code 0")
    return finish()


if __name__ == "__main__":
    sys.exit(main())
