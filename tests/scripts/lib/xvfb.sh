# Sourced by the end-to-end scripts (bash). start_xvfb SIZE LOG starts an X server
# of SIZE (e.g. 1600x900x24) that takes a free display number itself and
# writes it once it is ready, so that runs side by side never share a screen;
# it sets XVFB_PID and DISPLAY_NUM, or fails the script.
start_xvfb() {
  local size=$1 log=$2 numfile
  numfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp 3>"$numfile" >"$log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$numfile" ] && break; sleep 0.1; done
  DISPLAY_NUM=$(head -n1 "$numfile")
  rm -f "$numfile"
  [ -n "$DISPLAY_NUM" ] || { cat "$log"; echo "FAIL: Xvfb did not start"; exit 1; }
}

# watch_property SECONDS PATTERN XPROP-ARGS...: follows properties with
# `xprop -spy`, which the X server tells of each change (no polling), until
# a line of it matches PATTERN (grep -E) or SECONDS have passed; prints
# that line, or fails.
watch_property() {
  local seconds=$1 pattern=$2 line left fd spy end
  shift 2
  end=$((SECONDS + seconds))
  exec {fd}< <(exec xprop -spy "$@" 2>/dev/null)
  spy=$!
  while left=$((end - SECONDS)); [ "$left" -gt 0 ] && IFS= read -r -t "$left" line <&"$fd"; do
    if printf '%s\n' "$line" | grep -Eq -- "$pattern"; then
      kill "$spy" 2>/dev/null
      exec {fd}<&-
      printf '%s\n' "$line"
      return 0
    fi
  done
  kill "$spy" 2>/dev/null
  exec {fd}<&-
  return 1
}

# wait_for_wm SECONDS: waits until an EWMH window manager runs on $DISPLAY,
# as the manager itself says it: the root's _NET_SUPPORTING_WM_CHECK names a
# window whose own _NET_SUPPORTING_WM_CHECK names itself. Told by the
# server as the properties change; fails after SECONDS.
wait_for_wm() {
  local seconds=$1 end line id
  end=$((SECONDS + seconds))
  line=$(watch_property "$seconds" '^_NET_SUPPORTING_WM_CHECK\(WINDOW\): window id # 0x' -root) || return 1
  id=${line##*# }
  watch_property $((end > SECONDS ? end - SECONDS : 1)) "window id # $id\$" -id "$id" _NET_SUPPORTING_WM_CHECK >/dev/null
}
