#!/usr/bin/env bash
# Packs the .deb, installs it, checks the files it puts in place and runs the installed program
# through the end-to-end test under Xvfb, then removes it again. Needs root (as CI has); skips otherwise.
#   deb_test.sh BUILD_DIR RENDER_FRAME SCALED_FRAME X11_POKE
set -euo pipefail
build=$1 render=$2 scaled=$3 poke=$4
here=$(cd "$(dirname "$0")" && pwd)
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: installing a package needs root"
  exit 77
fi
# Packing builds what the package holds, not every test and benchmark of the tree first.
if grep -q '^preinstall: all' "$build/Makefile"; then
  echo "FAIL packing the .deb would build the whole tree"
  exit 1
fi
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/midpoints_*.deb | head -1)
dpkg -i "$deb" >/dev/null
trap 'dpkg -r midpoints >/dev/null' EXIT
for f in /usr/bin/midpoints /usr/share/applications/midpoints.desktop /usr/share/icons/hicolor/{16,32,48,64,128,256}x*/apps/midpoints.png; do
  [ -f "$f" ] || { echo "FAIL the package has no $f"; exit 1; }
done
grep -q '^Name\[ja\]=中点四角形$' /usr/share/applications/midpoints.desktop || { echo "FAIL no Japanese name"; exit 1; }
desktop-file-validate /usr/share/applications/midpoints.desktop || { echo "FAIL the menu entry is not valid"; exit 1; }
xvfb-run -a -n 200 -s "-screen 0 1920x1080x24 -noreset" python3 "$here/x11_test.py" --render "$render" --scaled "$scaled" --poke "$poke" \
  --icon-png "/usr/share/icons/hicolor/{n}x{n}/apps/midpoints.png" -- /usr/bin/midpoints
