#!/bin/bash
# The program as a native Wayland client, under weston's headless backend
# (no display at all): it opens maximized, wholly inside the screen below
# weston's panel, and lays itself out, animates, and its corner buttons
# restore and maximize (through the compositor), minimize and close it. Driven through the accessibility bus,
# seen through weston's screenshots (kept with LV_E2E_KEEP=DIR).
# Exits 77 (skipped) when weston, Qt's Wayland plugin or a tool is missing.
set -u
export LIB=$(cd "$(dirname "$0")" && pwd)/lib
PROGRAM=${1:?program}
for tool in weston weston-screenshooter compare convert dbus-run-session; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool missing"; exit 77; }
done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "skipped: python3-pyatspi missing"; exit 77; }
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 || { echo "skipped: qt6-wayland missing"; exit 77; }

WORK=$(mktemp -d)
KEEP=${LV_E2E_KEEP:-}
WESTON_PID=""
trap '[ -n "$WESTON_PID" ] && kill $WESTON_PID 2>/dev/null; [ -n "$KEEP" ] && cp "$WORK"/shots/weston-*.png "$KEEP"/ 2>/dev/null; rm -rf "$WORK"' EXIT
# The compositor's socket lives in a private runtime folder.
export XDG_RUNTIME_DIR=$WORK/run
mkdir -m 700 "$XDG_RUNTIME_DIR" "$WORK/shots"
SOCKET=lavoisette-e2e
weston --backend=headless-backend.so --socket=$SOCKET --width=1600 --height=900 --use-pixman \
  --idle-time=0 --debug >"$WORK/weston.log" 2>&1 &
WESTON_PID=$!
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$SOCKET" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/$SOCKET" ] || { cat "$WORK/weston.log"; echo "FAIL: weston did not start"; exit 1; }
export WAYLAND_DISPLAY=$SOCKET QT_QPA_PLATFORM=wayland
unset DISPLAY

dbus-run-session -- bash -s "$PROGRAM" "$WORK" 2>"$WORK/session.log" <<'INNER'
set -u
PROGRAM=$1; WORK=$2
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
"$PROGRAM" >"$WORK/program.log" 2>&1 &
APP=$!
fail() { echo "FAIL: $*"; kill $APP 2>/dev/null; exit 1; }
shot() {  # weston writes its screenshot into the current folder
  (cd "$WORK/shots" && rm -f wayland-screenshot*.png && weston-screenshooter >/dev/null 2>&1 &&
    mv wayland-screenshot*.png "weston-$1.png")
}
differ() { compare -metric AE -crop "$3" "$WORK/shots/weston-$1.png" "$WORK/shots/weston-$2.png" null: 2>&1 | cut -d' ' -f1; }
# The share of the screen in the window's grey (229, 229, 229).
grey() {
  convert "$WORK/shots/weston-$1.png" -alpha off -fill white -opaque 'rgb(229,229,229)' -fill black +opaque white \
    -format '%[fx:mean]' info:
}
press() {  # presses the push button named $1 through the accessibility bus
  /usr/bin/python3 "$LIB/atspi.py" "${2:-press}" "$1"
}
BELOW_TITLE=1600x780+0+100  # the window's client area, whatever the compositor's panel
FIGURE=900x560+400+150

# Whether the window lies wholly on the screen, below the compositor's panel:
# the frame Qt draws round it (its title bar's colour) shows on the
# screen's last row, under the middle of the window.
inside() {
  local shot=$WORK/shots/weston-$1.png title bottom y=0
  # Below the panel, dark.
  while [ $y -lt 200 ] && convert "$shot" -format "%[fx:p{800,$y}.intensity < 0.5]" info: | grep -q 1; do
    y=$((y + 1))
  done
  title=$(convert "$shot" -format "%[pixel:p{800,$((y + 2))}]" info:)
  bottom=$(convert "$shot" -format '%[pixel:p{800,899}]' info:)
  echo "$1: the window from row $y, its title bar $title, the screen's last row $bottom"
  [ "$title" = "$bottom" ]
}

# The window, found on the accessibility bus: then it has been laid out.
# A window as large as the screen opens maximized, in the room the
# compositor gives it, from its first frame.
press "Restaurer" look || fail "the program is not there, or does not open maximized"
sleep 1
shot start
G=$(grey start)
echo "share of the screen in the window's grey: $G"
awk "BEGIN { exit !($G > 0.6) }" || fail "the window does not cover the screen"
inside start || fail "the window runs past the screen"

press "Restaurer" || fail "no restore button"
sleep 1.5; shot restored
inside restored || fail "the restored window runs past the screen"
press "Agrandir" || fail "no maximize button (named « Agrandir » once restored)"
sleep 1.5; shot maximized
BACK=$(differ start maximized $BELOW_TITLE)
echo "pixels that differ from the start once maximized again: $BACK"
[ "${BACK:-1}" -lt 50 ] || fail "maximize did not give back the window it opened as"

press "Voir l'animation" || fail "mode button not found"
sleep 3; shot a
sleep 2; shot b
MOVED=$(differ a b $FIGURE)
echo "pixels changed in the figure in 2 s of animation: $MOVED"
[ "${MOVED:-0}" -gt 500 ] || fail "the pieces did not move"
press "Faire l'activité" || fail "the caption did not become « Faire / l'activité »"

press "Réduire" || fail "no minimize button"
sleep 1.5; shot minimized
G=$(grey minimized)
echo "share of the screen in the window's grey once minimized: $G"
awk "BEGIN { exit !($G < 0.1) }" || fail "the window is still shown"

press "Quitter" || fail "no close button"
for _ in $(seq 50); do kill -0 $APP 2>/dev/null || break; sleep 0.1; done
kill -0 $APP 2>/dev/null && fail "the program did not end"
echo "passed"
INNER
