#!/bin/sh
# Builds the Debian package with Debian's own tools (dpkg-buildpackage and
# debhelper, from debian/) in a copy of the tree, so that the build writes
# nothing into the tree, then checks it with lintian: no error and no
# warning, informational tags shown. The .deb files, the .changes and
# .buildinfo and lintian's report (lintian.txt) land in OUT.
#   tools/make-deb.sh [OUT [JOBS]]     (make deb: OUT is build-deb)
set -eu
cd "$(dirname "$0")/.."
OUT=${1:-build-deb}
JOBS=${2:-$(nproc)}
[ -n "$OUT" ] && [ "$OUT" != / ] && [ "$OUT" != . ] || { echo "make-deb: no output folder" >&2; exit 2; }
rm -rf "$OUT"
mkdir -p "$OUT/src"
# The tree as it stands, uncommitted changes and new files included, without
# what git ignores (the build folders).
git ls-files -z --cached --others --exclude-standard |
  tar --null -T - --ignore-failed-read -cf - | tar -xf - -C "$OUT/src"
(cd "$OUT/src" && dpkg-buildpackage -b -us -uc -J"$JOBS")
rm -rf "$OUT/src"
changes=$(ls "$OUT"/lavoisette_*.changes)
status=0
lintian --fail-on error,warning --display-info "$changes" >"$OUT/lintian.txt" 2>&1 || status=$?
cat "$OUT/lintian.txt"
[ "$status" = 0 ] || { echo "make-deb: lintian found errors or warnings" >&2; exit 1; }
echo "make-deb: lintian clean"
ls -l "$OUT"
