# Shared by the benchmarks that start Tavix Edit and SciTE, the native editor
# on the same engine, as whole programs under an Xvfb of their own and watch
# them from outside. Sourced, not run:
#
#   PEER_BENCH=name; source bench/peer_lib.sh; peer_setup
#
# After peer_setup: $WORK (removed at exit), $DISPLAY on a fresh Xvfb, $SCITE,
# and open_once PROGRAM FILE printing "SECONDS RSS_KB" for one start.
# WINDOW_TIMEOUT (seconds a program may take to show its window) and SETTLE
# (seconds between the window and the memory reading) may be set before.
WINDOW_TIMEOUT=${WINDOW_TIMEOUT:-120}
SETTLE=${SETTLE:-2}

peer_setup() {
  # The yardstick and the X tools, from Debian, when missing.
  local need=()
  command -v scite >/dev/null || need+=(scite)
  command -v xdotool >/dev/null || need+=(xdotool)
  command -v Xvfb >/dev/null || need+=(xvfb)
  if [ "${#need[@]}" -gt 0 ]; then
    local SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO=sudo
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
  fi
  SCITE=$(command -v scite)
  # An icon theme index older than its folders makes every icon lookup walk
  # the folders (well over 100 ms of a start); installing a package normally
  # renews it, as done here when that did not happen, so both programs start
  # on a desktop as a package manager leaves it.
  local theme=/usr/share/icons/hicolor
  if command -v gtk-update-icon-cache >/dev/null && [ -w "$theme" ] &&
     [ -n "$(find "$theme" -type d -newer "$theme/icon-theme.cache" -print -quit 2>/dev/null)" ]; then
    gtk-update-icon-cache -f -q "$theme" || true
  fi

  WORK=$(mktemp -d "${TMPDIR:-/tmp}/tavix_${PEER_BENCH}.XXXXXX")
  XVFB_PID=""
  APP_PID=""
  trap peer_cleanup EXIT
  trap 'exit 130' INT TERM HUP PIPE
  start_x

  # Neither program sees the user's settings, state (the large-file
  # threshold among it) or a session bus.
  mkdir -p "$WORK/home" "$WORK/config" "$WORK/state"
  export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state"
  export QT_QPA_PLATFORM=xcb GDK_BACKEND=x11 NO_AT_BRIDGE=1
  unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER
}

stop_pid() {  # TERM, a bounded wait, then KILL
  local pid=$1 i
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null || return 0
  for i in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

peer_cleanup() {
  stop_pid "$APP_PID"
  stop_pid "$XVFB_PID"
  rm -rf "$WORK"
}

# Xvfb picks a free display itself and writes its number to the descriptor.
# Started again when it has gone away or stopped taking connections
# (something else on the machine may have ended it or removed its socket).
start_x() {
  stop_pid "$XVFB_PID"
  : >"$WORK/display"
  exec 3>"$WORK/display"
  # -noreset: a server that resets when its last client leaves refuses the
  # next program for a moment.
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  exec 3>&-
  for _ in $(seq 100); do
    [ -s "$WORK/display" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || { cat "$WORK/xvfb.log" >&2; return 1; }
    sleep 0.1
  done
  [ -s "$WORK/display" ] || { echo "$PEER_BENCH: Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$WORK/display")"
}

# The server runs and takes connections (its socket can be removed under it).
x_alive() { kill -0 "$XVFB_PID" 2>/dev/null && xdotool getdisplaygeometry >/dev/null 2>&1; }

now_us() { echo "${EPOCHREALTIME/./}"; }  # microseconds

# Starts PROGRAM FILE, waits for its visible window named after the file and
# prints "SECONDS RSS_KB"; the program is stopped afterwards. A start that
# fails because the X server went away is tried once more on a new one.
open_once() {
  local status=0
  x_alive || start_x
  open_attempt "$@" || status=$?
  if [ "$status" -ne 0 ] && { ! x_alive || grep -q "could not connect to display" "$WORK/app.log"; }; then
    echo "$PEER_BENCH: the X server did not take the program; once more on a new one" >&2
    start_x
    status=0
    open_attempt "$@" || status=$?
  fi
  return "$status"
}

open_attempt() {
  local program=$1 file=$2 name t0 t1 rss
  name=$(basename "$file")
  # The name as a regular expression: the file name alone or followed by a blank.
  local pattern="^$(printf '%s' "$name" | sed 's/[.[\*^$]/\\&/g')( |\$)"
  t0=$(now_us)
  "$program" "$file" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  while ! xdotool search --all --onlyvisible --pid "$APP_PID" --name "$pattern" >/dev/null 2>&1; do
    if ! kill -0 "$APP_PID" 2>/dev/null; then
      echo "$PEER_BENCH: $(basename "$program") ended before showing $name" >&2
      cat "$WORK/app.log" >&2
      wait "$APP_PID" 2>/dev/null || true
      APP_PID=""
      return 1
    fi
    if [ $(($(now_us) - t0)) -gt $((WINDOW_TIMEOUT * 1000000)) ]; then
      echo "$PEER_BENCH: no window for $name from $(basename "$program") in ${WINDOW_TIMEOUT}s" >&2
      stop_pid "$APP_PID"
      APP_PID=""
      return 1
    fi
    sleep 0.01
  done
  t1=$(now_us)
  sleep "$SETTLE"
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$APP_PID/status" 2>/dev/null || echo 0)
  stop_pid "$APP_PID"
  APP_PID=""
  awk -v us=$((t1 - t0)) -v rss="${rss:-0}" 'BEGIN {printf "%.3f %d\n", us / 1e6, rss}'
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# RUNS timed starts of each program on FILE, alternating which goes first
# after one untimed start each (the file and both programs' libraries in the
# cache); "SECONDS RSS_KB" lines in $WORK/tavix.txt and $WORK/scite.txt.
compare_starts() {  # TAVIX FILE RUNS
  local tavix=$1 file=$2 runs=$3 run order who
  : >"$WORK/tavix.txt"
  : >"$WORK/scite.txt"
  open_once "$tavix" "$file" >/dev/null
  open_once "$SCITE" "$file" >/dev/null
  for run in $(seq "$runs"); do
    # Alternate which goes first, so both see the same share of the load.
    if [ $((run % 2)) -eq 1 ]; then order="tavix scite"; else order="scite tavix"; fi
    for who in $order; do
      if [ "$who" = tavix ]; then open_once "$tavix" "$file" >>"$WORK/tavix.txt"
      else open_once "$SCITE" "$file" >>"$WORK/scite.txt"; fi
    done
  done
}

# Prints both programs' runs for LABEL and the ratios of the medians
# (Tavix / SciTE) as "ratio TIME_NAME" and "ratio RSS_NAME".
report_starts() {  # LABEL TIME_NAME RSS_NAME
  local t_ours t_peer m_ours m_peer
  t_ours=$(cut -d' ' -f1 "$WORK/tavix.txt" | median)
  t_peer=$(cut -d' ' -f1 "$WORK/scite.txt" | median)
  m_ours=$(cut -d' ' -f2 "$WORK/tavix.txt" | median)
  m_peer=$(cut -d' ' -f2 "$WORK/scite.txt" | median)
  echo "$1: tavix $(cut -d' ' -f1 "$WORK/tavix.txt" | tr '\n' ' ')s, rss $(cut -d' ' -f2 "$WORK/tavix.txt" | tr '\n' ' ')kB"
  echo "$1: scite $(cut -d' ' -f1 "$WORK/scite.txt" | tr '\n' ' ')s, rss $(cut -d' ' -f2 "$WORK/scite.txt" | tr '\n' ' ')kB"
  awk -v a="$t_ours" -v b="$t_peer" -v n="$2" 'BEGIN {printf "ratio %s %.3f\n", n, a / b}'
  awk -v a="$m_ours" -v b="$m_peer" -v n="$3" 'BEGIN {printf "ratio %s %.3f\n", n, a / b}'
}
