#!/bin/sh
# Every C++ file of the tree in the .clang-format style: checks it, or with
# --fix rewrites the files that differ.
cd "$(dirname "$0")/.." || exit 2
files=$(git ls-files '*.cpp' '*.h' '*.cpp.in' | grep -v '/corpus_')
if [ "${1:-}" = --fix ]; then
  # shellcheck disable=SC2086
  clang-format -i $files
else
  # shellcheck disable=SC2086
  clang-format --dry-run -Werror $files
fi
