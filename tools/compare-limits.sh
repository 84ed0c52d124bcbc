#!/bin/sh
# The cost-model families of bench_limits, each measure in a process of its
# own (a family's memory and timers must not weigh on the next), for two or
# more builds of the benchmark in turn, in one run: a table of the time of
# each, its ratio to the dissection's paint measured by the same process,
# and the resident memory after it.
#
#   tools/compare-limits.sh NAME=BENCH_LIMITS NAME=BENCH_LIMITS... [FILTER]
#
# e.g. tools/compare-limits.sh before=old/bench/bench_limits after=build/bench/bench_limits
# FILTER is a regular expression of the measures to run (all by default).
set -u
builds=""
filter="."
for a in "$@"; do
  case $a in
    *=*) builds="$builds $a" ;;
    *) filter=$a ;;
  esac
done
[ -n "$builds" ] || { echo "usage: $0 NAME=BENCH_LIMITS... [FILTER]" >&2; exit 2; }
first=${builds# }
first=${first%% *}
first=${first#*=}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
"$first" --benchmark_list_tests 2>/dev/null | grep '^CostModel/' | grep -E -- "$filter" | while read -r measure; do
  line=$(printf '%s' "$measure" | sed 's|^CostModel/||; s|/manual_time$||')
  for b in $builds; do
    name=${b%%=*}
    bin=${b#*=}
    row=$(timeout 900 "$bin" --benchmark_filter="^$measure\$" --benchmark_min_time=0.1 2>/dev/null | grep '^CostModel/')
    if [ -z "$row" ]; then
      line="$line | $name: no result"
      continue
    fi
    ms=$(printf '%s\n' "$row" | awk '{print $2" "$3}')
    ratio=$(printf '%s\n' "$row" | tr ' ' '\n' | sed -n 's/^vs_dissection=//p')
    rss=$(printf '%s\n' "$row" | tr ' ' '\n' | sed -n 's/^rss_MB=//p')
    size=$(printf '%s\n' "$row" | tr ' ' '\n' | sed -n 's/^n=//p')
    line="$line | $name: $ms, ${ratio}x, ${rss} MB, n=${size:-1}"
  done
  echo "$line"
done
