#!/bin/bash
# What `cmake --install` puts in place, as a desktop finds it: the program,
# the desktop entries and the metainfo (valid, offline), the icon as an SVG
# and as PNGs of the hicolor sizes, the manual pages, and the figures' type
# (told from other .fig files by their first line, as a database made from
# it and the desktop's own types says through both ways desktops ask it)
# with the thumbnailer that previews them. Installs into a temporary prefix.
# Exits 77 (skipped) when a validator is not there.
set -u
PROGRAM=${1:?program}
BUILD=$(dirname "$PROGRAM")
for tool in cmake desktop-file-validate appstreamcli identify update-mime-database mimetype gio; do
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
# The figure player opens the figures' type, out of the menus.
PLAYER_ENTRY=$SHARE/applications/$ID.Figure.desktop
desktop-file-validate "$PLAYER_ENTRY" || fail "player's desktop entry not valid"
grep -qx 'Exec=lavoisette-figure %f' "$PLAYER_ENTRY" || fail "player's Exec does not take the file"
grep -qx 'MimeType=application/x-lavoisette-figure;' "$PLAYER_ENTRY" || fail "player does not open figures"
grep -qx 'NoDisplay=true' "$PLAYER_ENTRY" || fail "player in the menus"
[ -x "$WORK/usr/bin/lavoisette-figure" ] || fail "no player in bin/"
grep -q '<mediatype>application/x-lavoisette-figure</mediatype>' "$METAINFO" || fail "metainfo does not list the figures' type"
THUMBNAILER=$SHARE/thumbnailers/lavoisette-figure.thumbnailer
grep -qx 'Exec=lavoisette-figure --thumbnail %i %o %s' "$THUMBNAILER" || fail "thumbnailer's Exec"
grep -qx 'MimeType=application/x-lavoisette-figure;' "$THUMBNAILER" || fail "thumbnailer's type"
for page in lavoisette lavoisette-figure; do
  [ -s "$WORK/usr/share/man/man1/$page.1" ] || fail "no manual page $page(1)"
done

# A figure's type comes from its name and its first line together: a .fig
# file that is not a figure keeps the desktop's own type for .fig.
DATA=$WORK/data
mkdir -p "$DATA/mime/packages"
cp "$SHARE/mime/packages/lavoisette.xml" /usr/share/mime/packages/freedesktop.org.xml "$DATA/mime/packages/"
update-mime-database "$DATA/mime" 2>/dev/null || fail "update-mime-database"
FIGURE=application/x-lavoisette-figure
FILES=$WORK/files
mkdir "$FILES"
cp "$WORK/usr/share/doc/Lavoisette/examples/perigal.fig" "$FILES/perigal.fig"
printf 'Figure\nFin de la figure\n' >"$FILES/lf.fig"
printf 'Figure Un titre\r\nFin de la figure' >"$FILES/crlf.fig"
printf '\xef\xbb\xbfFigure\r\nFin de la figure' >"$FILES/bom.fig"
printf '#FIG 3.2  Produced by a drawing program\nLandscape\n' >"$FILES/drawing.fig"
printf 'Figures de style\n' >"$FILES/words.fig"
printf 'figure\nFin de la figure\n' >"$FILES/lowercase.fig"
while read -r file expected; do
  for how in mimeinfo gio; do
    case $how in
      mimeinfo) got=$(XDG_DATA_HOME=$WORK/none XDG_DATA_DIRS=$DATA mimetype -b "$FILES/$file") ;;
      gio) got=$(XDG_DATA_HOME=$WORK/none XDG_DATA_DIRS=$DATA gio info -a standard::content-type "$FILES/$file" |
        sed -n 's/^ *standard::content-type: //p') ;;
    esac
    [ "$got" = "$expected" ] || fail "$file is $got to $how, not $expected"
  done
done <<TYPES
perigal.fig $FIGURE
lf.fig $FIGURE
crlf.fig $FIGURE
bom.fig $FIGURE
drawing.fig image/x-xfig
words.fig image/x-xfig
lowercase.fig image/x-xfig
TYPES
echo "passed"
