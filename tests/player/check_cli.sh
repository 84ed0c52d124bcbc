#!/bin/sh
# lavoisette-figure --check as a teacher runs it: the figures the project
# ships read; a broken file, a missing one and a pipe are refused at once
# with their place; a command without a file is refused. And --thumbnail as
# a file manager runs it, with no display: a PNG, or no image and the
# errors; a command it does not understand is refused. --values gives what
# the figure computes, after the keys --after names.
set -u
PROGRAM=${1:?program}
shift
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

for fig in "$@"; do
  out=$("$PROGRAM" --check "$fig") || fail "$fig: exit $?"
  echo "$out"
  echo "$out" | head -1 | grep -qx "$fig: figure correcte" || fail "$fig: not correct"
done

printf 'Figure\r\n\r\nA point libre\r\nB milieu de [A,Z]\r\nFin de la figure' >"$WORK/cassee.fig"
mkfifo "$WORK/tube.fig"
timeout 20 "$PROGRAM" --check "$WORK/cassee.fig" "$WORK/absente.fig" "$WORK/tube.fig" >"$WORK/out" 2>"$WORK/err"
rc=$?
cat "$WORK/err"
[ $rc = 1 ] || fail "broken files: exit $rc"
[ -s "$WORK/out" ] && fail "broken files: something on the standard output"
grep -qx "$WORK/cassee.fig:4:[0-9]*: point inconnu: Z" "$WORK/err" || fail "no error at line 4"
grep -qx "$WORK/absente.fig: fichier introuvable" "$WORK/err" || fail "missing file not said"
grep -qx "$WORK/tube.fig: ce n'est pas un fichier ordinaire" "$WORK/err" || fail "pipe not refused"

# A name that is not UTF-8 is opened by its bytes; it and a name that would
# turn the line around are printed escaped.
odd=$(printf '%s/caf\351 \342\200\256gif.fig' "$WORK")
cp "$1" "$odd"
out=$("$PROGRAM" --check "$odd") || fail "a name that is not UTF-8: exit $?"
echo "$out" | head -1 | grep -qxF "$WORK/caf\xE9 \u202Egif.fig: figure correcte" || fail "a name not UTF-8: $out"

# What each object computes, after the key that puts everything back.
out=$("$PROGRAM" --check --values --after R "$1") || fail "--values: exit $?"
echo "$out" | grep -qx "  valeurs après la touche R:" || fail "--values: no heading"
echo "$out" | grep -Eq "^    [A-Za-z_][A-Za-z0-9_]* (point|nombre|polygone) (= |n'existe pas)" || fail "--values: no value"
"$PROGRAM" --check --values --after "?" "$1" >/dev/null 2>&1
[ $? = 2 ] || fail "--after ?: not a usage error"
"$PROGRAM" --check --after R "$1" >/dev/null 2>&1
[ $? = 2 ] || fail "--after without --values: not a usage error"
"$PROGRAM" --check --values --after Q "$WORK/cassee.fig" "$1" >/dev/null 2>"$WORK/err"
[ $? = 1 ] || fail "--after a key without commands: exit not 1"
grep -q "aucune commande associée à la touche Q" "$WORK/err" || fail "--after Q: not said"

# A warning is said on the standard error, and the figure is still correct.
printf 'Figure\n\nr point libre\n   Objet libre r, coordonnées: 0, 0\n   Non dessiné\n\nLe point r affiche le message: bravo\n\nFin de la figure\n' >"$WORK/cachee.fig"
"$PROGRAM" --check "$WORK/cachee.fig" >"$WORK/out" 2>"$WORK/err" || fail "a warning: exit $?"
grep -qx "$WORK/cachee.fig: figure correcte" "$WORK/out" || fail "a warning: not correct"
grep -qx "$WORK/cachee.fig:7:32: attention: le message du point r ne s'affiche jamais: r n'est pas dessiné" "$WORK/err" ||
  fail "a warning: not said"

"$PROGRAM" --check >/dev/null 2>&1
[ $? = 2 ] || fail "no file: not a usage error"
"$PROGRAM" --inconnue x >/dev/null 2>&1
[ $? = 2 ] || fail "unknown option: not a usage error"
fig=$1
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }
nodisplay "$PROGRAM" --thumbnail "$fig" "$WORK/vignette.png" 128 || fail "--thumbnail: exit $?"
[ "$(head -c 8 "$WORK/vignette.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "--thumbnail: not a PNG"
nodisplay "$PROGRAM" --thumbnail "$WORK/cassee.fig" "$WORK/cassee.png" 128 2>"$WORK/err"
[ $? = 1 ] || fail "--thumbnail of a broken figure: exit not 1"
grep -q "^$WORK/cassee.fig:4:" "$WORK/err" || fail "--thumbnail of a broken figure: its error not said"
[ -e "$WORK/cassee.png" ] && fail "--thumbnail of a broken figure: an image"
refused() {
  nodisplay "$PROGRAM" "$@" >/dev/null 2>&1
  [ $? = 2 ] || fail "$*: not a usage error"
  [ -e "$WORK/x.png" ] && fail "$*: an image"
  return 0
}
refused --thumbnail "$fig" "$WORK/x.png"
refused --thumbnail "$fig" "$WORK/x.png" 128 256
for size in 0 -5 4097 douze 12x ""; do refused --thumbnail "$fig" "$WORK/x.png" "$size"; done
refused --check --thumbnail "$fig" "$WORK/x.png" 128
echo "ok"
