#!/bin/sh
# The layers, from the top: each folder may include its own headers and those
# of the folders listed after it, nothing above. Reads every include, written
# with quotes or angle brackets, blanks and trailing comments allowed; a
# header of the project is written with quotes, so an angle-bracket include
# of a project folder is refused wherever it stands.
#
#   check-layers.sh [--root DIR] [LINKS]
#
# LINKS, written by the build, gives each layer's library and the layers it
# links, directly or not ("activity: platform"): a link up the table fails,
# and a folder may include only what its library links, so that the table,
# the links and the includes all agree. Prints every fault and fails if
# there is one.
root="$(dirname "$0")/.."
if [ "${1:-}" = --root ]; then
  root=$2
  shift 2
fi
links=${1:-}
if [ -n "$links" ] && [ ! -r "$links" ]; then
  echo "no list of links: $links"
  exit 2
fi
cd "$root" || exit 2
layers="app player activity typeset component geometry platform"
project="$layers tests bench fuzz tools"
allowed() {
  case "$1" in
    app) echo "app activity typeset component geometry platform" ;;
    player) echo "player component geometry platform" ;;
    activity) echo "activity typeset platform" ;;
    typeset) echo "typeset platform" ;;
    component) echo "component geometry platform" ;;
    geometry) echo "geometry" ;;
    platform) echo "platform" ;;
  esac
}
files() {
  if [ -e .git ]; then
    git ls-files "$1/*.cpp" "$1/*.h" "$1/*.cpp.in"
  else
    find "$1" -name '*.cpp' -o -name '*.h' -o -name '*.cpp.in'
  fi
}
check() {
  for layer in $layers; do
    ok=$(allowed "$layer")
    if [ -n "$links" ]; then
      linked=$(sed -n "s/^$layer:[[:space:]]*//p" "$links")
      for l in $linked; do
        case " $ok " in
          *" $l "*) ;;
          *) echo "lv_$layer links lv_$l, above its layer" ;;
        esac
      done
      ok="$layer $linked"
    fi
    [ -d "$layer" ] || continue
    for f in $(files "$layer"); do
      # Each include as QUOTE PATH: its first character tells how it is written.
      sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*\([<"]\)\([^>"]*\)[>"].*/\1\2/p' "$f" |
        while read -r inc; do
          path=${inc#?}
          dir=${path%%/*}
          [ "$dir" = "$path" ] && continue
          case " $project " in
            *" $dir "*) ;;
            *) continue ;;
          esac
          case "$inc" in
            "<"*) echo "$f includes <$path>: a header of the project is included with quotes" ;;
          esac
          case " $ok " in
            *" $dir "*) ;;
            *) echo "$f includes $dir/, above its layer or outside what lv_$layer links" ;;
          esac
        done
    done
  done
}
faults=$(check)
[ -z "$faults" ] && exit 0
echo "$faults"
exit 1
