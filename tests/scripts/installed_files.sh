#!/bin/bash
# What `cmake --install` puts in place, as a desktop finds it: the program,
# the desktop entry and the metainfo (both valid, offline), and the icon as
# an SVG and as PNGs of the hicolor sizes. Installs into a temporary prefix.
# Exits 77 (skipped) when a validator is not there.
set -u
PROGRAM=${1:?program}
BUILD=$(dirname "$PROGRAM")
for tool in cmake desktop-file-validate appstreamcli identify; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool missing"; exit 77; }
done
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$BUILD" --prefix "$WORK/usr" >"$WORK/install.log" 2>&1 || { cat "$WORK/install.log"; fail "cmake --install"; }
SHARE=$WORK/usr/share
ID=org.lavoisette.Lavoisette
DESKTOP=$SHARE/applications/$ID.desktop
METAINFO=$SHARE/metainfo/$ID.metainfo.xml

[ -x "$WORK/usr/bin/lavoisette" ] || fail "no program in bin/"
desktop-file-validate "$DESKTOP" || fail "desktop entry not valid"
appstreamcli validate --no-net "$METAINFO" || fail "metainfo not valid"

# The entry starts the installed program by name and shows the installed icon.
grep -qx 'Exec=lavoisette' "$DESKTOP" || fail "Exec is not the program"
grep -qx "Icon=$ID" "$DESKTOP" || fail "Icon is not $ID"
grep -q '^Categories=.*Education;.*Math;' "$DESKTOP" || fail "not under Education and Math"
for key in Name Comment Keywords; do
  grep -q "^$key=" "$DESKTOP" && grep -q "^$key\[fr\]=" "$DESKTOP" || fail "$key not in English and French"
done
grep -q "<launchable type=\"desktop-id\">$ID.desktop</launchable>" "$METAINFO" || fail "metainfo does not launch the entry"
grep -q '<screenshot type="default">' "$METAINFO" || fail "no screenshot"
grep -q '<summary xml:lang="fr">' "$METAINFO" || fail "no French summary"

ICONS=$SHARE/icons/hicolor
[ -s "$ICONS/scalable/apps/$ID.svg" ] || fail "no scalable icon"
for size in 16 22 24 32 48 64 128 256; do
  png=$ICONS/${size}x${size}/apps/$ID.png
  [ -s "$png" ] || fail "no $size px icon"
  got=$(identify -format '%wx%h %A' "$png")
  [ "$got" = "${size}x${size} Blend" ] || [ "$got" = "${size}x${size} True" ] || fail "$size px icon is $got"
done
echo "passed"
