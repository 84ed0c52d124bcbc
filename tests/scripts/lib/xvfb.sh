# Sourced by the end-to-end scripts. start_xvfb SIZE LOG starts an X server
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
