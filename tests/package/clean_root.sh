#!/bin/bash
# The package as a school installs it: a fresh Debian 12 root made by
# mmdebstrap (variant apt), the .deb installed there with apt so that its
# dependencies come from the archive, then, inside the root (in_root.sh):
# the version, the check of the installed example, the activity and the
# player started offscreen, the thumbnailer's image, the figures' type and
# the entry that opens them, the activity under Xvfb. The root is made in a
# temporary folder and removed with it. Skipped (77) only where the archive
# cannot be reached, and never in CI (CI=true), where that is a failure.
#   tests/package/clean_root.sh DEB_FOLDER     (make test-package)
# With LV_E2E_KEEP=DIR, the screenshot and the thumbnail are kept there.
set -euo pipefail
FOLDER=${1:?folder of the .deb}
HERE=$(cd "$(dirname "$0")" && pwd)
MIRROR=http://deb.debian.org/debian
fail() { echo "FAIL: $*"; exit 1; }
shopt -s nullglob
debs=("$FOLDER"/lavoisette_*.deb)
[ ${#debs[@]} = 1 ] || fail "not one lavoisette_*.deb in $FOLDER (make deb)"
for tool in mmdebstrap convert identify; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool missing (make deps)"
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
if ! /usr/lib/apt/apt-helper download-file "$MIRROR/dists/bookworm/InRelease" "$WORK/InRelease" >"$WORK/probe.log" 2>&1; then
  cat "$WORK/probe.log"
  [ "${CI:-}" = true ] && fail "the Debian archive ($MIRROR) cannot be reached, and CI must reach it"
  echo "skipped: the Debian archive ($MIRROR) cannot be reached"
  exit 77
fi

mkdir "$WORK/in" "$WORK/out"
cp "${debs[0]}" "$HERE/in_root.sh" "$HERE/../scripts/lib/xvfb.sh" "$WORK/in/"
# The root lives in $WORK (TMPDIR) and goes when mmdebstrap ends; what the
# run inside it leaves in /tmp/out comes out first.
start=$(date +%s)
TMPDIR=$WORK mmdebstrap --variant=apt --format=null \
  --customize-hook="copy-in $WORK/in /tmp" \
  --customize-hook='chroot "$1" bash /tmp/in/in_root.sh' \
  --customize-hook="sync-out /tmp/out $WORK/out" \
  bookworm /dev/null || fail "in the root"
echo "root made, package installed and tried in $(($(date +%s) - start)) s"

# What the pupil sees: the window painted (not a blank screen), and the
# thumbnail of the figure at the size asked.
convert "xwd:$WORK/out/activity.xwd" "$WORK/out/activity.png"
colours=$(identify -format '%k' "$WORK/out/activity.png")
[ "$colours" -gt 20 ] || fail "the activity's screen has $colours colours"
size=$(identify -format '%wx%h' "$WORK/out/thumbnail.png")
[ "$size" = 256x171 ] || fail "the thumbnail is $size"
tcolours=$(identify -format '%k' "$WORK/out/thumbnail.png")
[ "$tcolours" -gt 8 ] || fail "the thumbnail has $tcolours colours"
if [ -n "${LV_E2E_KEEP:-}" ]; then
  mkdir -p "$LV_E2E_KEEP"
  cp "$WORK/out/activity.png" "$WORK/out/thumbnail.png" "$LV_E2E_KEEP/"
fi
echo "passed"
