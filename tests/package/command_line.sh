#!/bin/bash
# What both programs answer before any window, with no display: --version
# (the project's version, as the package and the metainfo have it) and
# --help; an output that cannot be written is a failure; started with no
# display to open a window on, one line that says so. Each option the
# help lists is in the program's manual page, and the pages render without
# a warning from man.
#   command_line.sh ACTIVITY PLAYER VERSION SOURCE_DIR MANUAL_PAGE...
set -u
ACTIVITY=${1:?activity} PLAYER=${2:?player} VERSION=${3:?version} SOURCE=${4:?source}
shift 4
fail() { echo "FAIL: $*"; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }

for program in "$ACTIVITY" "$PLAYER"; do
  name=$(basename "$program")
  for option in --version --help; do
    nodisplay "$program" "$option" >"$WORK/out" 2>"$WORK/err"
    rc=$?
    [ $rc = 0 ] || { cat "$WORK/err"; fail "$name $option: exit $rc"; }
    [ -s "$WORK/err" ] && { cat "$WORK/err"; fail "$name $option: something on the standard error"; }
    nodisplay "$program" "$option" >/dev/full 2>/dev/null
    [ $? = 1 ] || fail "$name $option into a full disk: not a failure"
  done
  nodisplay "$program" --version >"$WORK/out"
  [ "$(head -n 1 "$WORK/out")" = "$name $VERSION" ] || fail "$name --version: $(head -n 1 "$WORK/out")"
  grep -q 'GPL version 3 ou ultérieure' "$WORK/out" || fail "$name --version: no licence"
  nodisplay "$program" --help >"$WORK/help"
  grep -q "^Utilisation : $name" "$WORK/help" || fail "$name --help: no usage line"

  page=""
  for p in "$@"; do [ "$(basename "$p")" = "$name.1" ] && page=$p; done
  [ -n "$page" ] || fail "no manual page for $name"
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
  LC_ALL=C.UTF-8 MANWIDTH=250 man -l "$page" 2>/dev/null >"$WORK/page"
  grep -q "$VERSION" "$WORK/page" || fail "$page does not name version $VERSION"
  # The options the page tells, each heading an item of its list.
  grep -E '^ {7}-' "$WORK/page" | grep -o -E -e '--?[a-z]+' | sort -u >"$WORK/told"
  for option in $(grep -o -E '(^|[ ,|[])--?[a-z]+' "$WORK/help" | sed 's/^[ ,|[]//' | sort -u); do
    grep -q -x -e "$option" "$WORK/told" || fail "$name.1 does not tell $option"
  done
done

# Started with no display, or with one that is not there: one line says so
# and how to run it without a screen, and the program fails.
for run in "nodisplay $ACTIVITY" "env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4095 $ACTIVITY" \
           "env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4095 $PLAYER $SOURCE/examples/perigal.fig"; do
  $run >"$WORK/out" 2>"$WORK/err"
  rc=$?
  [ $rc = 1 ] || fail "$run: exit $rc, not 1"
  [ -s "$WORK/out" ] && fail "$run: something on the standard output"
  [ "$(wc -l <"$WORK/err")" = 1 ] || { cat "$WORK/err"; fail "$run: not one line"; }
  grep -q 'xvfb-run' "$WORK/err" || { cat "$WORK/err"; fail "$run: does not say how to run it without a screen"; }
done

# The version is set once, in CMakeLists.txt: the package's changelog and
# the metainfo's newest release name the same.
changelog=$(dpkg-parsechangelog -l "$SOURCE/debian/changelog" -S Version)
[ "$changelog" = "$VERSION" ] || fail "debian/changelog is at $changelog, the project at $VERSION"
release=$(grep -o -m 1 '<release version="[^"]*"' "$SOURCE/app/desktop/org.lavoisette.Lavoisette.metainfo.xml" | cut -d'"' -f2)
[ "$release" = "$VERSION" ] || fail "the metainfo's newest release is $release, the project at $VERSION"
echo "passed"
