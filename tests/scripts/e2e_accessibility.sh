#!/bin/bash
# End to end, as a screen reader finds the window: under Xvfb with no
# window manager, through the accessibility bus (AT-SPI), read the texts of
# the two boxes and the labels that name them, press the mode button and
# hear the observations change (and no passing message), then with the
# keyboard alone go into the figure, move a piece and put it back with key R.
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
sys.path.insert(0, os.environ["LIB"])
from atspi import applications, heard_during, walk

def fail(what):
    print("FAIL:", what)
    sys.exit(1)

def application():
    for _ in range(50):
        for app in applications():
            return app
        time.sleep(0.2)
    fail("the program is not on the accessibility bus")

app = application()

def find(role, name=None):
    for node in walk(app):
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
    fail("no %s named %r" % (role, name))

def text(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)

def settle(check, what, tries=40):
    for _ in range(tries):
        if check():
            return
        time.sleep(0.1)
    fail(what)

construction = find("paragraph", "Construction")
said = text(construction)
print("construction:", said)
for part in ("FOU est un triangle rectangle en O avec OU > OF", "Tu peux déplacer O, F et U"):
    if part not in said:
        fail("the construction box does not say %r" % part)
observations = find("paragraph", "Observations")
print("observations:", text(observations))
if not text(observations).startswith("En déplaçant les cinq pièces"):
    fail("the activity's observations are not read")
for name, box in (("Construction", construction), ("Observations", observations)):
    label = find("label", name)
    targets = [r.getTarget(0) for r in label.getRelationSet()
               if r.getRelationType() == pyatspi.RELATION_LABEL_FOR]
    if not targets or targets[0].name != box.name or targets[0].getRoleName() != "paragraph":
        fail("the label %r names no box" % name)
for button in ("Réduire", "Agrandir", "Quitter"):
    b = find("push button", button)
    if b.description != b.description.strip():
        fail("padding blanks in the description of %r" % button)

# The switch lays the pieces on the small squares for one step of the
# animation: no message comes to the reader for so short a time.
switch = find("push button", "Voir l'animation")
heard = heard_during(lambda: switch.queryAction().doAction(0), 1.5)
if ("object:children-changed:add", "notification") in heard:
    fail("a message came and went at the switch to the animation")
settle(lambda: text(observations).startswith("Les cinq pièces semblent"), "the observations did not follow the mode")
print("observations in the animation:", text(observations))
find("push button", "Faire l'activité").queryAction().doAction(0)
settle(lambda: text(observations).startswith("En déplaçant"), "the observations did not come back")

def focused():
    deepest = None
    for node in walk(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            deepest = node
    return deepest

def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "20", *keys], check=True)

find("push button", "Voir l'animation")  # back in the activity
subprocess.run(["xdotool", "key", "Tab"])  # from the logo to the mode button
settle(lambda: focused() is not None and focused().name == "Voir l'animation", "Tab from the logo missed the mode button")
key("Tab")
settle(lambda: focused() is not None and focused().name == "Construction", "no Tab stop on the construction box")
key("Tab")
settle(lambda: focused() is not None and focused().name == "point O", "Tab did not reach O")
key("Tab", "Tab", "Tab")
piece = focused()
print("focused:", piece.name, "|", piece.description)
if piece.name != "pièce vert pâle (triangle rectangle)":
    fail("the first piece is %r" % piece.name)
start = piece.description
key(*["shift+Left"] * 5)
settle(lambda: focused().description != start, "the arrows did not move the piece")
print("moved:", focused().description)
key("r")
settle(lambda: focused().description == start, "key R did not put the piece back")
figure = find("canvas", "Figure")
names = [figure.getChildAtIndex(i).name for i in range(figure.childCount)]
print("figure:", names)
if "k = 0" not in names and "k = 147" not in names:
    fail("the figure's k is not read")
print("passed")
PY
STATUS=$?
kill $APP 2>/dev/null
exit $STATUS
INNER
