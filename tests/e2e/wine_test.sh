#!/usr/bin/env bash
# Runs the Windows build under Wine, in a fresh prefix made for this run and removed after it, through
# the same end-to-end, window-fault and fullscreen tests as the Linux build. With --high-dpi the prefix
# is set to 192 dots per inch and the high-DPI test runs instead; with --fullscreen only the fullscreen
# test runs. Run it inside xvfb-run.
#   wine_test.sh [--high-dpi | --fullscreen] MIDPOINTS_EXE RENDER_FRAME SCALED_FRAME X11_POKE ICON_PNG_PATTERN RESOURCE_PROBE [CLIPBOARD_PROBE]
# Given the clipboard probe, Ctrl+C's picture is read back from the clipboard too.
set -euo pipefail
scripts=(x11_test.py x11_faults.py x11_fullscreen.py x11_hands.py x11_task.py)
high_dpi=false
if [ "$1" = --high-dpi ]; then
  high_dpi=true scripts=(x11_high_dpi.py)
  shift
elif [ "$1" = --fullscreen ]; then
  scripts=(x11_fullscreen.py)
  shift
fi
exe=$1 render=$2 scaled=$3 poke=$4 icons=$5 probe=$6 clipboard_probe=${7:-}
here=$(cd "$(dirname "$0")" && pwd)
WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"' EXIT
wineboot -i >/dev/null 2>&1
if $high_dpi; then
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1
fi
wineserver -w
status=0
# The exe declares itself aware of each monitor's DPI, so that Windows does not stretch it blurrily,
# and gives Explorer and Task Manager its Japanese name.
wine "$probe" "$exe" || status=1
for script in "${scripts[@]}"; do
  python3 "$here/$script" --render "$render" --scaled "$scaled" --poke "$poke" --window-class midpoints.exe \
    --start-timeout 60 --wine --icon-png "$icons" -- wine "$exe" || status=1
done
if [ -n "$clipboard_probe" ]; then
  python3 "$here/x11_clipboard.py" --render "$render" --scaled "$scaled" --poke "$poke" --window-class midpoints.exe \
    --start-timeout 60 --wine --clipboard-probe "$clipboard_probe" -- wine "$exe" || status=1
fi
exit $status
