#!/bin/bash
# End to end, as a teacher tries a figure: lavoisette-figure opens Perigal's
# dissection under Xvfb with no window manager and then under openbox; each
# of the five pieces dragged with the mouse to near its place in the square
# on the hypotenuse snaps into it (a screen reader hears it in its place),
# the message shows once all five are there, key R puts everything back as
# it was; a broken file opens the list of its errors, and once mended on
# disk the window shows the figure. Screens kept with LV_E2E_KEEP=DIR. Exits 77 (skipped) when Xvfb or
# the tools it needs are missing.
set -u
export LIB=$(cd "$(dirname "$0")/../scripts" && pwd)/lib
. "$LIB/xvfb.sh"
PLAYER=${1:?player}
FIGURE=${2:?figure}
for tool in Xvfb xdotool import compare dbus-run-session; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool missing"; exit 77; }
done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "skipped: python3-pyatspi missing"; exit 77; }
MANAGERS=none
command -v openbox >/dev/null 2>&1 && MANAGERS="none openbox"

WORK=$(mktemp -d)
KEEP=${LV_E2E_KEEP:-}
XVFB_PID=""
trap '[ -n "$XVFB_PID" ] && kill $XVFB_PID 2>/dev/null; [ -n "$KEEP" ] && cp "$WORK"/*.png "$KEEP"/ 2>/dev/null; rm -rf "$WORK"' EXIT
printf 'Figure Essai\n\nA point libre\n   Objet libre A, coordonnées: 1,5, 2\nB milieu de [A,Q]\n\nFin de la figure\n' >"$WORK/cassee.fig"
cp "$WORK/cassee.fig" "$WORK/cassee.orig"

for wm in $MANAGERS; do
  start_xvfb 1600x900x24 "$WORK/xvfb-$wm.log"
  echo "== $wm on :$DISPLAY_NUM"
  DISPLAY=:$DISPLAY_NUM dbus-run-session -- bash -s "$wm" "$PLAYER" "$FIGURE" "$WORK" 2>"$WORK/session-$wm.log" <<'INNER'
set -u
WM=$1; PLAYER=$2; FIGURE=$3; WORK=$4
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
WM_PID=""
if [ "$WM" = openbox ]; then
  openbox >"$WORK/openbox.log" 2>&1 &
  WM_PID=$!
  . "$LIB/xvfb.sh"
  wait_for_wm 120 || { echo "FAIL ($WM): the window manager did not start"; exit 1; }
fi
fail() { echo "FAIL ($WM): $*"; kill $APP $WM_PID 2>/dev/null; exit 1; }
"$PLAYER" "$FIGURE" >"$WORK/player-$WM.log" 2>&1 &
APP=$!
WIN=$(timeout 30 xdotool search --sync --onlyvisible --limit 1 --name '^Perigal — perigal\.fig$' 2>/dev/null) ||
  fail "no window"
sleep 1.5
xdotool windowfocus --sync "$WIN" 2>/dev/null
import -window root "$WORK/$WM-start.png"
/usr/bin/python3 - "$WORK" "$WM" <<'PY' || fail "the piece did not snap"
import os, subprocess, sys, time
import pyatspi
sys.path.insert(0, os.environ["LIB"])
import atspi

work, wm = sys.argv[1], sys.argv[2]

def fail(what):
    print("FAIL:", what)
    sys.exit(1)

def figure():
    node = atspi.find("canvas", "Figure", tries=50)
    if node is None:
        fail("no figure on the accessibility bus")
    return node

def centre(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (e.x + e.width / 2.0, e.y + e.height / 2.0)

def child(name):
    for i in range(fig.childCount):
        c = fig.getChildAtIndex(i)
        if c.name.startswith(name):
            return c
    fail("no %r in the figure" % name)

fig = figure()
print("figure:", [fig.getChildAtIndex(i).name for i in range(fig.childCount)])
# The view from two points of known places: A at (-2, 0), B at (2, 0).
(ax, ay), (bx, by) = centre(child("point A")), centre(child("point B"))
scale = (bx - ax) / 4.0
def pixels(x, y):
    return (ax + (x + 2) * scale, ay - y * scale)
# Each piece's handle where it starts, and its place in the square on the
# hypotenuse, for the triangle as it starts (examples/perigal.fig).
moves = [((8.5, 5), (-0.6875, 3.1875)), ((10.5, 2), (1.1875, 5.1875)), ((7.5, -1), (3.1875, 3.3125)),
         ((10.5, -2.5), (1.3125, 1.3125)), ((7, 2.5), (1.25, 3.25))]
def mouse(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)
def pieces():
    return [fig.getChildAtIndex(i) for i in range(fig.childCount) if fig.getChildAtIndex(i).name.startswith("pièce")]
for n, ((x0, y0), (x1, y1)) in enumerate(moves):
    hx, hy = pixels(x0, y0)
    gx, gy = pixels(x1, y1)
    piece = min(pieces(), key=lambda c: (centre(c)[0] - hx) ** 2 + (centre(c)[1] - hy) ** 2)
    print("dragging:", piece.name, "|", piece.description)
    if piece.description.startswith("à sa place"):
        fail("the piece starts in its place")
    # Let go a few pixels off the place: the snapping puts the piece there.
    mouse("mousemove", int(round(hx)), int(round(hy)))
    mouse("mousedown", 1)
    for t in range(1, 21):
        mouse("mousemove", int(round(hx + (gx + 4 - hx) * t / 20)), int(round(hy + (gy + 3 - hy) * t / 20)))
        time.sleep(0.02)
    mouse("mouseup", 1)
    for _ in range(40):
        if piece.description.startswith("à sa place"):
            break
        time.sleep(0.1)
    print("dropped:", piece.name, "|", piece.description)
    if not piece.description.startswith("à sa place"):
        fail("dropped within the snapping distance, the piece is not in its place")
    if n == 0:
        subprocess.run(["import", "-window", "root", "%s/%s-placed.png" % (work, wm)], check=True)
message = "Les 5 pièces recouvrent le carré de l'hypoténuse"
for _ in range(40):
    if any(fig.getChildAtIndex(i).name == message for i in range(fig.childCount)):
        break
    time.sleep(0.1)
else:
    fail("no message once the five pieces are in place")
print("message:", message)
PY
import -window root "$WORK/$WM-complete.png"
xdotool key r
sleep 1
import -window root "$WORK/$WM-reset.png"
MOVED=$(compare -metric AE "$WORK/$WM-start.png" "$WORK/$WM-placed.png" null: 2>&1 | cut -d' ' -f1)
BACK=$(compare -metric AE "$WORK/$WM-start.png" "$WORK/$WM-reset.png" null: 2>&1 | cut -d' ' -f1)
echo "pixels changed by the drop: $MOVED; left after key R: $BACK"
[ "${MOVED%.*}" -gt 1000 ] 2>/dev/null || fail "the drop changed nothing on the screen"
[ "${BACK%.*}" -lt 50 ] 2>/dev/null || fail "key R did not put the figure back"
kill $APP 2>/dev/null
wait $APP 2>/dev/null

# A broken file: its errors on the standard error and in a window.
cp "$WORK/cassee.orig" "$WORK/cassee.fig"
"$PLAYER" "$WORK/cassee.fig" >"$WORK/broken-$WM.log" 2>&1 &
APP=$!
timeout 30 xdotool search --sync --onlyvisible --limit 1 --name '^cassee\.fig — figure incorrecte$' >/dev/null 2>&1 ||
  fail "no window for the broken file"
sleep 1
import -window root "$WORK/$WM-errors.png"
# Mended as an editor saves it, beside and renamed over: the window shows the
# figure within a second, and stays.
printf 'Figure Essai\n\nA point libre\n   Objet libre A, coordonnées: 1.5, 2\nB milieu de [A,A]\n\nFin de la figure\n' >"$WORK/.cassee.fig.new"
mv "$WORK/.cassee.fig.new" "$WORK/cassee.fig"
timeout 10 xdotool search --sync --onlyvisible --limit 1 --name '^Essai — cassee\.fig$' >/dev/null 2>&1 ||
  fail "the mended file is not shown"
import -window root "$WORK/$WM-mended.png"
kill -0 $APP 2>/dev/null || fail "the player left"
kill $APP 2>/dev/null
wait $APP 2>/dev/null
grep -q "cassee.fig:4:33: virgule décimale dans « 1,5 »: écrire 1.5 avec un point" "$WORK/broken-$WM.log" ||
  fail "the decimal comma is not said"
grep -q "cassee.fig:5:16: point inconnu: Q" "$WORK/broken-$WM.log" || fail "the unknown point is not said"
kill $WM_PID 2>/dev/null
echo "passed ($WM)"
INNER
  STATUS=$?
  kill $XVFB_PID 2>/dev/null
  wait $XVFB_PID 2>/dev/null
  XVFB_PID=""
  [ $STATUS -eq 0 ] || { cat "$WORK/session-$wm.log" | tail -20; exit $STATUS; }
done
echo "ok"
