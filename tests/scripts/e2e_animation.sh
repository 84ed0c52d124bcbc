#!/bin/bash
# End to end, as a pupil would: start the program under Xvfb with no window
# manager, check where the window lies, click the mode button, watch the
# pieces move, click back, and find the figure as it was at the start.
# Exits 77 (skipped) when Xvfb or the tools it needs are not there.
set -u
PROGRAM=${1:?program}
for tool in Xvfb xdotool import compare dbus-run-session; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool missing"; exit 77; }
done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "skipped: python3-pyatspi missing"; exit 77; }

WORK=$(mktemp -d)
KEEP=${LV_E2E_KEEP:-}
trap 'kill $XVFB_PID 2>/dev/null; [ -n "$KEEP" ] && cp "$WORK"/*.png "$KEEP"/; rm -rf "$WORK"' EXIT
# Xvfb takes a free display number itself and writes it once it is ready:
# runs side by side never share a screen.
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
DISPLAY_NUM=$(head -n1 "$WORK/display")
[ -n "$DISPLAY_NUM" ] || { cat "$WORK/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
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
  /usr/bin/python3 - "$1" <<'PY'
import sys, time, pyatspi
name = sys.argv[1]
def find(node):
    if node is None:
        return None
    try:
        if node.getRoleName() == "push button" and node.name == name:
            return node
        for i in range(node.childCount):
            hit = find(node.getChildAtIndex(i))
            if hit is not None:
                return hit
    except Exception:
        pass
    return None
for _ in range(50):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name and "lavoisette" in app.name.lower():
            b = find(app)
            if b is not None:
                b.queryAction().doAction(0)
                sys.exit(0)
    time.sleep(0.2)
sys.exit("no push button named %r" % name)
PY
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
