#!/usr/bin/env python3
"""The Linux window under several keyboard layouts (run it inside xvfb-run): "/" and "1" typed as each
layout types them must move the figure exactly as the US keys do, and the keypad gives its digits
whatever the layout. xdotool is given keys the layout has, so it does not remap a keycode.

  x11_layouts.py --render RENDER_FRAME --scaled SCALED_FRAME --poke X11_POKE -- COMMAND...
"""
import subprocess
import sys

from x11_common import App, check, finish, frame_matches

# How each layout types "/" and "1" on the main block.
LAYOUTS = [
    ("us", ["slash", "1"]),
    ("de", ["shift+7", "1"]),                     # "/" is Shift+7
    ("fr", ["shift+colon", "shift+ampersand"]),  # AZERTY: "/" is Shift+":", "1" is Shift+"&"
    ("jp", ["slash", "1"]),
]


def main():
    for layout, keys in LAYOUTS:
        subprocess.run(["setxkbmap", layout], check=True)
        app = App()
        for key in keys:
            app.press(key)
        expect = "/1"
        frame_matches(app.shot(), expect, "%s layout: %s give %r" % (layout, " and ".join(keys), expect))
        app.press("KP_5")
        frame_matches(app.shot(), expect + "5", "%s layout: the keypad gives its digit" % layout)
        check(app.quit() == 0, "%s layout: 0 then 0 ends" % layout)
    subprocess.run(["setxkbmap", "us"], check=True)
    return finish()


if __name__ == "__main__":
    sys.exit(main())
