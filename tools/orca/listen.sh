#!/bin/bash
# What Orca says of the activity, without a screen or a sound card: Xvfb,
# a private D-Bus session with AT-SPI, Orca with its speech off but its
# debug log on (every "SPEECH OUTPUT" line is what it would say), and the
# program driven with the mouse to lay the five pieces. Prints what Orca
# said. Needs Debian's orca, xvfb, xdotool and python3-pyatspi.
#   tools/orca/listen.sh build/lavoisette
set -u
PROGRAM=$(readlink -f "${1:?program}")
HERE=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool dbus-run-session orca; do
  command -v "$tool" >/dev/null 2>&1 || { echo "missing: $tool"; exit 2; }
done
WORK=$(mktemp -d)
export HOME=$WORK XDG_RUNTIME_DIR=$WORK/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
for n in $(seq 191 240); do
  [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { DISPLAY_NUM=$n; break; }
done
Xvfb :$DISPLAY_NUM -screen 0 1600x900x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
trap 'kill $XVFB_PID 2>/dev/null' EXIT
for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$DISPLAY_NUM ] && break; sleep 0.1; done
export DISPLAY=:$DISPLAY_NUM
dbus-run-session -- bash -s "$PROGRAM" "$WORK" "$HERE" <<'INNER'
PROGRAM=$1; WORK=$2; HERE=$3
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
sleep 1
gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled true 2>/dev/null
# No braille display is there: BrlAPI is pointed at a closed local port so
# that it gives up at once.
BRLAPI_HOST=127.0.0.1:61 /usr/bin/python3 "$HERE/orca_linebuffered.py" -d speech -d braille \
  -d braille-monitor --debug-file="$WORK/orca.log" >"$WORK/orca.out" 2>&1 &
ORCA=$!
sleep 6
"$PROGRAM" >"$WORK/program.log" 2>&1 &
APP=$!
WIN=$(timeout 30 xdotool search --sync --onlyvisible --limit 1 --name '^Lavoisette')
sleep 3
xdotool windowfocus --sync "$WIN"
sleep 3
/usr/bin/python3 "$HERE/lay_pieces.py"
sleep 8
kill $APP
sleep 1
kill $ORCA
for f in $(find "$WORK" -name '*.pid'); do kill "$(cat "$f")" 2>/dev/null; done
INNER
echo "--- what Orca said:"
sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)'{.*}$/\1/p" "$WORK/orca.log"
rm -rf "$WORK"
