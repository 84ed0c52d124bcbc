#!/bin/sh
# The layer check on trees of a few files: each case writes one include into
# activity/, with or without the build's links, and says whether the check
# must pass. Usage: check_layers_test.sh CHECK-LAYERS.SH
check=$1
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
failed=0
# try NAME WANT INCLUDE [LINKS]: WANT is pass or fail.
try() {
  name=$1 want=$2 include=$3 given=${4:-}
  rm -rf "$tmp/tree"
  mkdir -p "$tmp/tree/activity" "$tmp/tree/app"
  printf '// A file of the activity.\n%s\nint x;\n' "$include" >"$tmp/tree/activity/a.cpp"
  if [ -n "$given" ]; then
    printf '%s\n' "$given" >"$tmp/links.txt"
    out=$(sh "$check" --root "$tmp/tree" "$tmp/links.txt")
  else
    out=$(sh "$check" --root "$tmp/tree")
  fi
  rc=$?
  got=pass
  [ $rc -ne 0 ] && got=fail
  if [ "$got" != "$want" ]; then
    echo "FAIL: $name: the check gives $got (exit $rc), not $want: $out"
    failed=1
  elif [ "$want" = fail ] && [ -z "$out" ]; then
    echo "FAIL: $name: refused without saying why"
    failed=1
  fi
}
links='activity: platform
app: activity platform'
try "a quoted include below" pass '#include "platform/clock.h"'
try "a quoted include up" fail '#include "app/form1.h"'
try "an angle-bracket include up" fail '#include <app/form1.h>'
try "an angle-bracket include below" fail '#include <platform/clock.h>'
try "a trailing comment" fail '#include "app/form1.h"  // the window'
try "blanks around the hash" fail '  #  include "app/form1.h"'
try "a header of Qt" pass '#include <QString>'
try "a header of a library with a folder" pass '#include <gtest/gtest.h>'
try "a test helper" fail '#include "tests/pixels.h"'
try "allowed by the table, not linked" fail '#include "typeset/markup.h"' "$links"
try "allowed and linked" pass '#include "platform/clock.h"' "$links"
try "a library linking up" fail '#include "platform/clock.h"' 'activity: app platform'
exit $failed
