#!/bin/sh
# Every C++ source file of the tree is built: the CMake files list their
# sources one by one, and a file left out of the lists would be neither
# compiled nor run. SOURCES is the list the build wrote (one path a line,
# from the top of the tree); the folders after it are those it configured. Prints each
# file left out and fails if there is one; likewise for an end-to-end script
# of tests/scripts/ that tests/CMakeLists.txt does not name.
cd "$(dirname "$0")/.." || exit 2
sources=$1
shift
bad=0
for dir in "$@"; do
  for f in $(git ls-files "$dir/*.cpp" | grep -v '/corpus_'); do
    if ! grep -qxF "$f" "$sources"; then
      echo "$f is in no source list of the CMake files"
      bad=1
    fi
  done
done
for f in $(git ls-files 'tests/scripts/*.sh' | grep -v '^tests/scripts/lib/'); do
  name=$(basename "$f" .sh)
  grep -qxE "    $name\)?" tests/CMakeLists.txt || {
    echo "$f is not in the list of test scripts of tests/CMakeLists.txt"
    bad=1
  }
done
exit $bad
