#!/bin/bash
# End to end, as a pupil would: start the program under Xvfb with no window
# manager, check where the window lies, click the mode button, watch the
# pieces move, click back, and find the figure as it was at the start.
# Exits 77 (skipped) when Xvfb or the tools it needs are not there.
set -u
export LIB=$(cd "$(dirname "$0")" && pwd)/lib
PROGRAM=${1:?program}
for tool in Xvfb xdotool import compare dbus-run-session; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool missing"; exit 77; }
done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "skipped: python3-pyatspi missing"; exit 77; }

WORK=$(mktemp -d)
KEEP=${LV_E2E_KEEP:-}
trap 'kill $XVFB_PID 2>/dev/null; [ -n "$KEEP" ] && cp "$WORK"/*.png "$KEEP"/; rm -rf "$WORK"' EXIT
. "$LIB/xvfb.sh"
start_xvfb 1600x900x24 "$WORK/xvfb.log"
export DISPLAY=:$DISPLAY_NUM
unset QT_QPA_PLATFORM

dbus-run-session -- bash -s "$PROGRAM" "$WORK" <<'INNER'
set -u
PROGRAM=$1; WORK=$2
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
"$PROGRAM" >"$WORK/program.log" 2>&1 &
APP=$!
fail() { echo "FAIL: $*"; kill $APP 2>/dev/null; exit 1; }
WIN=$(timeout 30 xdotool search --sync --limit 1 --name '^Lavoisette \.\.\. \(1\)$' 2>/dev/null) || fail "no window"
sleep 2
GEOM=$(xdotool getwindowgeometry "$WIN" | tr -d ' ')
echo "$GEOM"
echo "$GEOM" | grep -q "Position:0,0" || fail "window not at (0, 0)"
echo "$GEOM" | grep -q "Geometry:1600x899" || fail "window not 1600 x 899"
shot() { import -window root "$WORK/$1.png"; }
differ() { compare -metric AE -crop "$3" "$WORK/$1.png" "$WORK/$2.png" null: 2>&1 | cut -d' ' -f1; }
FIGURE=900x560+400+110   # the figure's part of the screen

press() {  # presses the push button named $1 through the accessibility bus
  /usr/bin/python3 "$LIB/atspi.py" "${2:-press}" "$1"
}

shot start
press "Voir l'animation" || fail "mode button not found"
sleep 3; shot a
sleep 2; shot b
MOVED=$(differ a b $FIGURE)
echo "pixels changed in the figure in 2 s of animation: $MOVED"
[ "${MOVED:-0}" -gt 500 ] || fail "the pieces did not move"
press "Faire l'activité" || fail "the caption did not become « Faire / l'activité »"
# The way back is at once; a loaded machine may take a moment to show it.
for _ in $(seq 20); do
  sleep 0.5; shot back
  BACK=$(differ start back $FIGURE)
  [ "${BACK:-1}" -eq 0 ] && break
done
echo "pixels that differ in the figure from the start after going back: $BACK"
[ "${BACK:-1}" -eq 0 ] || fail "the figure is not back at its start"
TEXTS=$(differ start back 1600x160+0+740)
echo "pixels that differ in the observation texts from the start: $TEXTS"
[ "${TEXTS:-1}" -eq 0 ] || fail "the activity's texts are not shown"
press "Voir l'animation" || fail "the caption did not come back"
kill $APP 2>/dev/null
echo "passed"
INNER
