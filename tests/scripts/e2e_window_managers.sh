#!/bin/bash
# The window under X11 window managers of Debian, as pupils and teachers run
# it on a desktop: openbox and xfwm4, each on its own Xvfb screen. The
# window-manager cases of the window's tests (tests/app/test_window_manager.cpp)
# run there against the real manager; then the program itself is started
# and its screen kept for a look (LV_E2E_KEEP=DIR). Exits 77 (skipped) when
# Xvfb, wmctrl, xprop or both managers are missing.
set -u
export LIB=$(cd "$(dirname "$0")" && pwd)/lib
. "$LIB/xvfb.sh"
PROGRAM=${1:?program}
TESTS=${2:?window test program}
for tool in Xvfb xprop wmctrl xdotool import dbus-run-session; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool missing"; exit 77; }
done
MANAGERS=""
command -v openbox >/dev/null 2>&1 && MANAGERS="$MANAGERS openbox"
command -v xfwm4 >/dev/null 2>&1 && MANAGERS="$MANAGERS xfwm4"
[ -n "$MANAGERS" ] || { echo "skipped: neither openbox nor xfwm4"; exit 77; }

WORK=$(mktemp -d)
KEEP=${LV_E2E_KEEP:-}
XVFB_PID=""
trap '[ -n "$XVFB_PID" ] && kill $XVFB_PID 2>/dev/null; [ -n "$KEEP" ] && cp "$WORK"/*.png "$KEEP"/ 2>/dev/null; rm -rf "$WORK"' EXIT

for wm in $MANAGERS; do
  start_xvfb 1600x900x24 "$WORK/xvfb-$wm.log"
  echo "== $wm on :$DISPLAY_NUM"
  DISPLAY=:$DISPLAY_NUM dbus-run-session -- bash -s "$wm" "$PROGRAM" "$TESTS" "$WORK" 2>"$WORK/session-$wm.log" <<'INNER'
set -u
WM=$1; PROGRAM=$2; TESTS=$3; WORK=$4
export QT_QPA_PLATFORM=xcb XDG_CURRENT_DESKTOP=
case $WM in
  openbox) openbox >"$WORK/$WM.log" 2>&1 & ;;
  xfwm4) xfwm4 --compositor=off --sm-client-disable >"$WORK/$WM.log" 2>&1 & ;;
esac
WM_PID=$!
. "$LIB/xvfb.sh"
fail() { echo "FAIL ($WM): $*"; kill $WM_PID ${APP:-} ${BUS:-} 2>/dev/null; exit 1; }
# However loaded the machine, no case starts before the manager is up; two
# minutes is only the bound of a manager that never comes.
wait_for_wm 120 || fail "the window manager did not start"
"$TESTS" --gtest_filter='WindowManager.*' >"$WORK/tests-$WM.log" 2>&1
RC=$?
grep -E '^\[ +(OK|FAILED|SKIPPED) +\]' "$WORK/tests-$WM.log"
[ $RC -eq 0 ] || { cat "$WORK/tests-$WM.log"; fail "window tests"; }
grep -q 'SKIPPED' "$WORK/tests-$WM.log" && fail "the window tests did not see the window manager"
grep -q '^\[       OK \]' "$WORK/tests-$WM.log" || fail "no window test ran"

# The program itself, for a look: as it starts, maximized by the window
# manager, then minimized from there by its drawn button and given back by
# the task bar's way (driven through the accessibility bus).
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
BUS=$!
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$PROGRAM" >"$WORK/program-$WM.log" 2>&1 &
APP=$!
WIN=$(timeout 30 xdotool search --sync --limit 1 --name '^Lavoisette \.\.\. \(1\)$' 2>/dev/null) || fail "no window"
# Each step waits for what the manager says of the window, as it says it.
watch_property 30 'window state: Normal' -id "$WIN" WM_STATE >/dev/null || fail "the window is not shown"
import -window root "$WORK/$WM-start.png"
wmctrl -i -r "$WIN" -b add,maximized_vert,maximized_horz
watch_property 30 MAXIMIZED_VERT -id "$WIN" _NET_WM_STATE >/dev/null || fail "the program's window is not maximized"
import -window root "$WORK/$WM-maximized.png"
if [ -x /usr/bin/python3 ] && /usr/bin/python3 -c "import pyatspi" 2>/dev/null; then
  /usr/bin/python3 "$LIB/atspi.py" press "Réduire" || fail "no minimize button"
  watch_property 30 'window state: Iconic' -id "$WIN" WM_STATE >/dev/null ||
    fail "the drawn minimize did not iconify the maximized window"
  wmctrl -i -a "$WIN"
  watch_property 30 'window state: Normal' -id "$WIN" WM_STATE >/dev/null || fail "the window did not come back"
  import -window root "$WORK/$WM-restored.png"
  xprop -id "$WIN" _NET_WM_STATE | grep -q MAXIMIZED_VERT || fail "the window came back un-maximized"
fi
kill $APP $BUS 2>/dev/null
kill $WM_PID 2>/dev/null
wait 2>/dev/null
exit 0
INNER
  RC=$?
  kill $XVFB_PID 2>/dev/null
  wait $XVFB_PID 2>/dev/null
  XVFB_PID=""
  [ $RC -eq 0 ] || exit 1
done
echo "passed"
