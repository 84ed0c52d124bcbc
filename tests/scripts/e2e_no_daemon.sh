#!/bin/bash
# Started outside a desktop session (a display, no session bus), the program
# launches no bus of its own: when it has gone, no process it started is left
# and nothing was written under its home folder. Exits 77 (skipped) when
# Xvfb or dbus-launch (which would launch the bus) is not there.
set -u
export LIB=$(cd "$(dirname "$0")" && pwd)/lib
PROGRAM=${1:?program}
for tool in Xvfb xdotool dbus-launch; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool missing"; exit 77; }
done

WORK=$(mktemp -d)
HOME_DIR="$WORK/home"
mkdir "$HOME_DIR"
trap 'kill $XVFB_PID 2>/dev/null; rm -rf "$WORK"' EXIT
. "$LIB/xvfb.sh"
start_xvfb 1280x800x24 "$WORK/xvfb.log"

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
