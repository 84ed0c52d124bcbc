#!/bin/sh
# The layers, from the top: each folder may include its own headers and those
# of the folders listed after it, nothing above. Prints every include that
# runs the wrong way and fails if there is one.
cd "$(dirname "$0")/.." || exit 2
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
bad=0
for layer in app player activity typeset component geometry platform; do
  ok=$(allowed "$layer")
  for f in $(git ls-files "$layer/*.cpp" "$layer/*.h" 2>/dev/null || find "$layer" -name '*.cpp' -o -name '*.h'); do
    for inc in $(sed -n 's/^#include "\([a-z_]*\)\/.*"/\1/p' "$f"); do
      case " $ok " in
        *" $inc "*) ;;
        *) echo "$f includes $inc/, above its layer"; bad=1 ;;
      esac
    done
  done
done
exit $bad
