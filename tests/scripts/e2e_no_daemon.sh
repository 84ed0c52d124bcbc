#!/bin/bash
# Started outside a desktop session (a display, no session bus), the program
# launches no bus of its own: when it has gone, no process it started is left
# and nothing was written under its home folder. Exits 77 (skipped) when
# Xvfb or dbus-launch (which would launch the bus) is not there.
set -u
PROGRAM=${1:?program}
for tool in Xvfb xdotool dbus-launch; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool missing"; exit 77; }
done

WORK=$(mktemp -d)
HOME_DIR="$WORK/home"
mkdir "$HOME_DIR"
trap 'kill $XVFB_PID 2>/dev/null; rm -rf "$WORK"' EXIT
# Xvfb takes a free display number itself and writes it once it is ready:
# runs side by side never share a screen.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
DISPLAY_NUM=$(head -n1 "$WORK/display")
[ -n "$DISPLAY_NUM" ] || { cat "$WORK/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }

env -u DBUS_SESSION_BUS_ADDRESS -u QT_QPA_PLATFORM -u AT_SPI_BUS_ADDRESS HOME="$HOME_DIR" \
  DISPLAY=:$DISPLAY_NUM "$PROGRAM" >"$WORK/program.log" 2>&1 &
APP=$!
DISPLAY=:$DISPLAY_NUM timeout 30 xdotool search --sync --limit 1 --name '^Lavoisette' >/dev/null 2>&1 ||
  { echo "FAIL: no window"; kill $APP; cat "$WORK/program.log"; exit 1; }
sleep 1
kill $APP
wait $APP 2>/dev/null
sleep 0.5

status=0
# A bus launched for it would carry its home folder in its environment.
for pid in $(pgrep -x dbus-daemon); do
  if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "HOME=$HOME_DIR"; then
    echo "FAIL: dbus-daemon $pid left behind"
    kill "$pid"
    status=1
  fi
done
left=$(find "$HOME_DIR" -mindepth 1)
[ -z "$left" ] || { echo "FAIL: written under the home folder:"; echo "$left"; status=1; }
[ $status = 0 ] && echo "no daemon, no file"
exit $status
