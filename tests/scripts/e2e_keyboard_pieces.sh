#!/bin/bash
# End to end, as a pupil who cannot see the screen nor hold a mouse: under
# Xvfb with no window manager, from the start, with the keyboard alone and
# guided only by what the program tells a screen reader through AT-SPI (the
# name and description of each object the focus lands on, each notification
# shown), the five pieces are laid into the square on the hypotenuse and
# the completion message comes. The keys are counted (at most 100). Then a
# screen reader's focus request on the figure gives the arrows a point.
# Exits 77 (skipped) when Xvfb or the tools it needs are not there.
set -u
export LIB=$(cd "$(dirname "$0")" && pwd)/lib
PROGRAM=${1:?program}
for tool in Xvfb xdotool dbus-run-session; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool missing"; exit 77; }
done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "skipped: python3-pyatspi missing"; exit 77; }

WORK=$(mktemp -d)
trap 'kill $XVFB_PID 2>/dev/null; rm -rf "$WORK"' EXIT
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
WIN=$(timeout 30 xdotool search --sync --onlyvisible --limit 1 --name '^Lavoisette \.\.\. \(1\)$' 2>/dev/null) || {
  echo "FAIL: no window"; kill $APP; exit 1; }
sleep 1
xdotool windowfocus --sync "$WIN"
/usr/bin/python3 - <<'PY'
import os, subprocess, sys, time
import pyatspi
from gi.repository import GLib
sys.path.insert(0, os.environ["LIB"])
from atspi import find, walk
from pupil import Lost, lay

DONE = "Les 5 pièces recouvrent le carré de l'hypoténuse"

def fail(what):
    print("FAIL:", what)
    sys.exit(1)

if find("canvas", "Figure") is None:
    fail("no figure on the accessibility bus")

# What a screen reader is handed: the object the focus lands on, with its
# name and description, and each notification that shows.
heard = []
def on_focus(e):
    try:
        if e.detail1:
            heard.append("%s, %s" % (e.source.name, e.source.description))
    except Exception:
        pass
def on_showing(e):
    try:
        if e.detail1 and e.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            heard.append(e.source.name)
    except Exception:
        pass  # gone already: a later one says more
pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")

def serve(seconds):
    end = time.time() + seconds
    while time.time() < end:
        GLib.MainContext.default().iteration(False)
        time.sleep(0.01)

def press(key):
    """Presses a key and waits for what it makes said; returns it."""
    start = len(heard)
    subprocess.run(["xdotool", "key", key], check=True)
    for _ in range(300):
        serve(0.01)
        if len(heard) > start:
            break
    # What comes after it: a message is told once it has stood 0.3 s.
    while True:
        count = len(heard)
        serve(0.45)
        if len(heard) == count:
            return heard[start:]

try:
    keys = lay(press, lambda new: next((l for l in reversed(new) if l.startswith("pièce")), new[-1]), DONE)
except Lost as lost:
    fail("lost the way: %s" % lost.args[0])
print("keys:", keys)
if keys > 100:
    fail("%d keys to lay the five pieces" % keys)

# Out of the figure, then a screen reader's focus request on it: a point
# for the arrows.
subprocess.run(["xdotool", "key", "r"] + ["shift+Tab"] * 10, check=True)
serve(0.5)
figure = find("canvas", "Figure")
figure.queryComponent().grabFocus()
serve(0.5)
focused = [n for n in walk(figure) if n.getState().contains(pyatspi.STATE_FOCUSED) and n is not figure]
if not focused:
    fail("the figure's focus request selected no point")
before = focused[-1].description
subprocess.run(["xdotool", "key", "Right"], check=True)
for _ in range(40):
    serve(0.05)
    if focused[-1].description != before:
        break
else:
    fail("Right after the focus request moved nothing")
print("after a focus request, Right moved", focused[-1].name, ":", before, "->", focused[-1].description)
print("passed")
PY
STATUS=$?
kill $APP 2>/dev/null
exit $STATUS
INNER
