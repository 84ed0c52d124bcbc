#!/bin/bash
# Run inside the fresh Debian root by clean_root.sh, as root: installs the
# package with apt (its dependencies from the archive, nothing recommended),
# then uses what it installed as a school's PC would. Writes its pictures
# into /tmp/out.
set -euo pipefail
IN=/tmp/in
OUT=/tmp/out
mkdir -p "$OUT"
fail() { echo "FAIL: $*"; exit 1; }
step() { echo "== $*"; }
export DEBIAN_FRONTEND=noninteractive

step "apt-get install the package"
apt-get install -y -q --no-install-recommends "$IN"/lavoisette_*.deb >"$OUT/apt.log" 2>&1 || { cat "$OUT/apt.log"; fail "apt-get install"; }
tail -n 3 "$OUT/apt.log"
version=$(dpkg-query -W -f='${Version}' lavoisette)
EXAMPLE=/usr/share/doc/lavoisette/examples/perigal.fig

step "lavoisette --version, with no display"
got=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM lavoisette --version) || fail "lavoisette --version: exit $?"
echo "$got"
[ "$(echo "$got" | head -n 1)" = "lavoisette $version" ] || fail "version is not the package's ($version)"

step "lavoisette-figure --check on the installed example"
got=$(lavoisette-figure --check "$EXAMPLE") || fail "--check: exit $?"
echo "$got"
[ "$(echo "$got" | head -n 1)" = "$EXAMPLE: figure correcte" ] || fail "the example is not correct"

# A program that starts stays up until it is stopped: timeout's 124. One
# that lacks a library or a plugin stops at once; what Qt says of a plugin
# it could not load is a failure too.
stays_up() {
  local name=$1 log=$OUT/$1.log rc=0
  shift
  timeout 4 env XDG_RUNTIME_DIR=/tmp/run "$@" >"$log" 2>&1 || rc=$?
  cat "$log"
  [ "$rc" = 124 ] || fail "$name stopped (exit $rc) instead of staying up"
  if grep -E -i 'cannot open shared object|could not load|cannot load library|failed to load' "$log"; then
    fail "$name: a library or a plugin is missing"
  fi
}
mkdir -p -m 700 /tmp/run
step "the activity under QT_QPA_PLATFORM=offscreen"
stays_up activity-offscreen env QT_QPA_PLATFORM=offscreen lavoisette
step "the player on the example under QT_QPA_PLATFORM=offscreen"
stays_up player-offscreen env QT_QPA_PLATFORM=offscreen lavoisette-figure "$EXAMPLE"

step "the thumbnailer, as a file manager runs it, with no display"
entry=/usr/share/thumbnailers/lavoisette-figure.thumbnailer
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ -n "$exec_line" ] || fail "no Exec line in $entry"
command=${exec_line//%i/$EXAMPLE}
command=${command//%o/$OUT/thumbnail.png}
command=${command//%s/256}
echo "$command"
# shellcheck disable=SC2086
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR=/tmp/run $command || fail "thumbnailer: exit $?"
[ "$(head -c 8 "$OUT/thumbnail.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the thumbnail is not a PNG"

step "the desktop's tools (installed after the package, so they lend it nothing)"
apt-get install -y -q --no-install-recommends xdg-utils libfile-mimeinfo-perl desktop-file-utils \
  xvfb x11-utils x11-apps >"$OUT/apt-tools.log" 2>&1 || { cat "$OUT/apt-tools.log"; fail "apt-get install the tools"; }
# As on a desktop that has these tools already: installing the package again
# sets off their triggers, which take its figure type and desktop entries in.
apt-get install -y -q --no-install-recommends --reinstall "$IN"/lavoisette_*.deb >"$OUT/apt-again.log" 2>&1 ||
  { cat "$OUT/apt-again.log"; fail "apt-get install --reinstall"; }
for trigger in shared-mime-info desktop-file-utils; do
  grep -q "Processing triggers for $trigger" "$OUT/apt-again.log" || { cat "$OUT/apt-again.log"; fail "no $trigger trigger"; }
done

step "xdg-mime: the example's type and what opens it"
type=$(xdg-mime query filetype "$EXAMPLE")
echo "$type"
[ "$type" = application/x-lavoisette-figure ] || fail "the example is $type"
opener=$(xdg-mime query default application/x-lavoisette-figure)
echo "$opener"
[ "$opener" = org.lavoisette.Lavoisette.Figure.desktop ] || fail "figures open with '$opener'"

step "the activity under Xvfb"
# shellcheck source=../scripts/lib/xvfb.sh
. "$IN/xvfb.sh"
start_xvfb 1280x800x24 "$OUT/xvfb.log"
export DISPLAY=:$DISPLAY_NUM
XDG_RUNTIME_DIR=/tmp/run lavoisette >"$OUT/activity-x11.log" 2>&1 &
app=$!
shown=""
for _ in $(seq 100); do
  if xwininfo -root -tree | grep -q '"Lavoisette'; then shown=1; break; fi
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
sleep 1
kill -0 "$app" 2>/dev/null || { cat "$OUT/activity-x11.log"; fail "the activity stopped under Xvfb"; }
[ -n "$shown" ] || fail "no window of the activity under Xvfb"
xwd -root -silent >"$OUT/activity.xwd"
kill "$app"
wait "$app" 2>/dev/null || true
kill "$XVFB_PID"
cat "$OUT/activity-x11.log"
echo "in the root: all good"
