#!/bin/bash
# End to end through a screen reader: Orca under Xvfb (no window manager), in
# a private D-Bus session, its speech off but its debug log on (each "SPEECH
# OUTPUT" line is what it would say). From the start, with the keyboard
# alone, a pupil guided only by those lines (tests/scripts/lib/pupil.py)
# lays the five pieces into the square on the hypotenuse, until Orca says
# the completion message. Prints every line heard and the keys pressed (at
# most 100); keeps Orca's log and the screen at the end with LV_E2E_KEEP=DIR.
# Exits 77 (skipped) when Orca, Xvfb or the tools it needs are
# not there.
set -u
export LIB=$(cd "$(dirname "$0")" && pwd)/lib
ORCA_TOOLS=$(cd "$(dirname "$0")/../../tools/orca" && pwd)
PROGRAM=${1:?program}
for tool in Xvfb xdotool dbus-run-session orca; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool missing"; exit 77; }
done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "skipped: python3-pyatspi missing"; exit 77; }

WORK=$(mktemp -d)
KEEP=${LV_E2E_KEEP:-}
trap 'kill $XVFB_PID 2>/dev/null; [ -n "$KEEP" ] && cp "$WORK"/*.png "$WORK/orca.log" "$KEEP"/; rm -rf "$WORK"' EXIT
export HOME=$WORK XDG_RUNTIME_DIR=$WORK/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
. "$LIB/xvfb.sh"
start_xvfb 1600x900x24 "$WORK/xvfb.log"
export DISPLAY=:$DISPLAY_NUM
unset QT_QPA_PLATFORM

dbus-run-session -- bash -s "$PROGRAM" "$WORK" "$ORCA_TOOLS" <<'INNER'
set -u
PROGRAM=$1; WORK=$2; ORCA_TOOLS=$3
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled true 2>/dev/null
# No braille display is there: BrlAPI is pointed at a closed local port so
# that it gives up at once.
BRLAPI_HOST=127.0.0.1:61 /usr/bin/python3 "$ORCA_TOOLS/orca_linebuffered.py" -d speech -d braille \
  -d braille-monitor --debug-file="$WORK/orca.log" >"$WORK/orca.out" 2>&1 &
ORCA=$!
for _ in $(seq 100); do grep -q "SPEECH OUTPUT\|ORCA: Orca is ready\|Orca is ready" "$WORK/orca.log" 2>/dev/null && break; sleep 0.1; done
sleep 3
"$PROGRAM" >"$WORK/program.log" 2>&1 &
APP=$!
WIN=$(timeout 30 xdotool search --sync --onlyvisible --limit 1 --name '^Lavoisette \.\.\. \(1\)$' 2>/dev/null) || {
  echo "FAIL: no window"; kill $APP $ORCA; exit 1; }
sleep 2
xdotool windowfocus --sync "$WIN"
ORCA_LOG="$WORK/orca.log" /usr/bin/python3 - <<'PY'
import os, re, subprocess, sys, time
sys.path.insert(0, os.environ["LIB"])
from pupil import Lost, lay

DONE = "Les 5 pièces recouvrent le carré de l'hypoténuse"
# "SPEECH OUTPUT: 'text'" and, after it, the voice it is said in.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(?:\{.*\})?\s*$")
# Orca says each key pressed too (its key echo).
ECHO = {"tab", "left shift", "right shift", "shift", "left", "right", "up", "down"}

def fail(what):
    print("FAIL:", what)
    sys.exit(1)

log = open(os.environ["ORCA_LOG"], encoding="utf-8", errors="replace")
def spoken():
    """The lines Orca has said since the last call."""
    out = []
    for line in log.readlines():
        m = SPOKEN.search(line)
        if m and m.group(1).strip():
            out.append(m.group(1).strip())
    return out

# Orca has had its say on the window: the start is quiet.
time.sleep(3)
for line in spoken():
    print("    %-12s %s" % ("", line))

def press(key):
    """Presses a key; returns what Orca says for it."""
    subprocess.run(["xdotool", "key", key], check=True)
    new, quiet = [], 0
    for _ in range(100):
        time.sleep(0.05)
        got = spoken()
        new += got
        quiet = 0 if got else quiet + 1
        # Quiet for longer than a message takes to be told (0.3 s).
        if new and quiet >= 10:
            break
    return new

# What Orca said of the focus: a point's name ("… image.") is followed by
# its state; a notification is said whole; the key echo tells nothing.
def understood(lines):
    said, named = "", False
    for line in lines:
        line = line.rstrip(".")
        if line in ECHO:
            continue
        if line.startswith("notification "):
            said, named = line[len("notification "):], False
        elif line.endswith(" image"):
            said, named = line[: -len(" image")], True
        elif named:
            said, named = said + ", " + line, False
        else:
            said = line
    return said

try:
    keys = lay(press, understood, DONE)
except Lost as lost:
    fail("lost the way: %s" % lost.args[0])
print("keys:", keys)
if keys > 100:
    fail("%d keys to lay the five pieces" % keys)
print("passed")
PY
STATUS=$?
import -window root "$WORK/orca-complete.png" 2>/dev/null
kill $APP $ORCA 2>/dev/null
for f in $(find "$WORK" -name '*.pid'); do kill "$(cat "$f")" 2>/dev/null; done
exit $STATUS
INNER
