#!/bin/sh
# Installs the Debian packages the project needs, only those missing.
set -e
PKGS="cmake ninja-build g++ make pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
      libbenchmark-dev fonts-liberation2 xvfb xdotool imagemagick dbus
      x11-utils dbus-x11 clang clang-format libclang-rt-14-dev python3-pyatspi at-spi2-core
      librsvg2-bin desktop-file-utils appstream libxcb1-dev openbox xfwm4 wmctrl
      qt6-svg-dev qt6-translations-l10n qt6-wayland weston man-db
      xdg-utils libfile-mimeinfo-perl libglib2.0-bin build-essential debhelper lintian mmdebstrap orca"
missing=""
for p in $PKGS; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0
echo "Installing missing Debian packages:$missing"
if [ "$(id -u)" = 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1; then
  SUDO="sudo"
else
  echo "Please install these Debian packages as root:$missing" >&2
  exit 1
fi
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
