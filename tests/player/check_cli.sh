#!/bin/sh
# lavoisette-figure --check as a teacher runs it: the figures the project
# ships read; a broken file, a missing one and a pipe are refused at once
# with their place; a command without a file is refused.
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

"$PROGRAM" --check >/dev/null 2>&1
[ $? = 2 ] || fail "no file: not a usage error"
"$PROGRAM" --inconnue x >/dev/null 2>&1
[ $? = 2 ] || fail "unknown option: not a usage error"
echo "ok"
