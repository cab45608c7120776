# Sourced by the checks that run the program in a desktop session. Sets
# WORK (a temporary folder) and PIDS (processes to stop), both cleaned up
# when the script exits; defines wait_for and x_session_start. The caller
# defines fail(); x_session_start exports DISPLAY for its own X server with
# a window manager, or returns 1 after saying why.

WORK=$(mktemp -d)
PIDS=()
x_session_cleanup() {
  local pid
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$WORK"
}
trap x_session_cleanup EXIT

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local limit=$1 start=$SECONDS; shift
  until "$@"; do
    if ((SECONDS - start >= limit)); then return 1; fi
    sleep 0.1
  done
}

x_session_start() {
  local work=$WORK display_file=$WORK/display attempt wm
  # -displayfd picks a free display without races; -noreset: a server that
  # resets when its last client leaves refuses the next one for a moment.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$display_file" 2>"$work/xvfb.log" &
  PIDS+=($!)
  if ! wait_for 60 test -s "$display_file"; then
    fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    return 1
  fi
  export DISPLAY=:$(head -n 1 "$display_file")
  # On a loaded machine the window manager has been seen to find the new
  # server not yet taking connections; it is started again, a bounded number
  # of times.
  for attempt in 1 2 3 4 5; do
    openbox >"$work/openbox.log" 2>&1 &
    wm=$!
    PIDS+=("$wm")
    if wait_for 20 eval 'wmctrl -m >/dev/null 2>&1 || ! kill -0 "$wm" 2>/dev/null' && wmctrl -m >/dev/null 2>&1; then
      return 0
    fi
    kill "$wm" 2>/dev/null
    sleep 1
  done
  fail "the window manager did not start on $DISPLAY: $(cat "$work/openbox.log"); X server: $(cat "$work/xvfb.log")"
  return 1
}
