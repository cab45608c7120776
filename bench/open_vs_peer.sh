#!/usr/bin/env bash
# Opening a large C file in Tavix Edit against SciTE, the native editor on the
# same engine, both measured from outside: each program is started with the
# file under its own Xvfb, timed from start until a visible window named after
# the file exists, and its resident memory is read 2 s later. Runs alternate
# between the two; the medians are compared.
#
#   bench/open_vs_peer.sh [TAVIXEDIT]     (default build/bench/app/tavixedit)
#
# Prints "ratio open_vs_peer_50mb", "ratio open_vs_peer_200mb",
# "ratio rss_vs_peer_50mb" and "ratio rss_vs_peer_200mb" (Tavix / SciTE).
# RUNS (default 3) sets the timed runs per program and size.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TAVIX=${1:-$ROOT/build/bench/app/tavixedit}
RUNS=${RUNS:-3}
WINDOW_TIMEOUT=${WINDOW_TIMEOUT:-120}  # seconds a program may take to show its window
SETTLE=2                               # seconds between the window and the memory reading

if [ ! -x "$TAVIX" ]; then
  echo "open_vs_peer: no editor at $TAVIX (build it first)" >&2
  exit 1
fi

# The yardstick and the X tools, from Debian, when missing.
need=()
command -v scite >/dev/null || need+=(scite)
command -v xdotool >/dev/null || need+=(xdotool)
command -v Xvfb >/dev/null || need+=(xvfb)
if [ "${#need[@]}" -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/tavix_open_vs_peer.XXXXXX")
XVFB_PID=""
APP_PID=""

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

cleanup() {
  stop_pid "$APP_PID"
  stop_pid "$XVFB_PID"
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP PIPE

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
  [ -s "$WORK/display" ] || { echo "open_vs_peer: Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$WORK/display")"
}
start_x

# The server runs and takes connections (its socket can be removed under it).
x_alive() { kill -0 "$XVFB_PID" 2>/dev/null && xdotool getdisplaygeometry >/dev/null 2>&1; }

# Neither program sees the user's settings, state (the large-file
# threshold among it) or a session bus.
mkdir -p "$WORK/home" "$WORK/config" "$WORK/state"
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state"
export QT_QPA_PLATFORM=xcb GDK_BACKEND=x11 NO_AT_BRIDGE=1
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER

# C source with the usual line lengths, indentation, comments, a few
# non-ASCII bytes and one line in ten ended with CR LF.
make_source() {  # BYTES FILE
  LC_ALL=C awk -v bytes="$1" 'BEGIN {
    b = "/* helper for the table below, keep in step with the header */\n"
    b = b "static int lookup_entry(const struct entry *table, size_t count, int key)\n{\n"
    b = b "    for (size_t i = 0; i < count; ++i) {\n"
    b = b "        if (table[i].key == key) return table[i].value; // found\n"
    b = b "    }\n    return -1;\n}\n\n"
    b = b "const char *greeting = \"gr\303\274\303\237 dich\\n\";\r\n"
    n = length(b)
    for (total = 0; total < bytes; total += n) printf "%s", b
  }' >"$2"
}

now_us() { echo "${EPOCHREALTIME/./}"; }  # microseconds

# Starts PROGRAM FILE, waits for its visible window named after the file and
# prints "SECONDS RSS_KB"; the program is stopped afterwards. A start that
# fails because the X server went away is tried once more on a new one.
open_once() {
  local status=0
  x_alive || start_x
  open_attempt "$@" || status=$?
  if [ "$status" -ne 0 ] && { ! x_alive || grep -q "could not connect to display" "$WORK/app.log"; }; then
    echo "open_vs_peer: the X server did not take the program; once more on a new one" >&2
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
      echo "open_vs_peer: $(basename "$program") ended before showing $name" >&2
      cat "$WORK/app.log" >&2
      wait "$APP_PID" 2>/dev/null || true
      APP_PID=""
      return 1
    fi
    if [ $(($(now_us) - t0)) -gt $((WINDOW_TIMEOUT * 1000000)) ]; then
      echo "open_vs_peer: no window for $name from $(basename "$program") in ${WINDOW_TIMEOUT}s" >&2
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

SCITE=$(command -v scite)
for size in 50 200; do
  file="$WORK/big${size}mb.c"
  make_source $((size * 1024 * 1024)) "$file"
  : >"$WORK/tavix.txt"
  : >"$WORK/scite.txt"
  # One untimed start each: the file and both programs' libraries in the cache.
  open_once "$TAVIX" "$file" >/dev/null
  open_once "$SCITE" "$file" >/dev/null
  for run in $(seq "$RUNS"); do
    # Alternate which goes first, so both see the same share of the load.
    if [ $((run % 2)) -eq 1 ]; then order="tavix scite"; else order="scite tavix"; fi
    for who in $order; do
      if [ "$who" = tavix ]; then open_once "$TAVIX" "$file" >>"$WORK/tavix.txt"
      else open_once "$SCITE" "$file" >>"$WORK/scite.txt"; fi
    done
  done
  t_ours=$(cut -d' ' -f1 "$WORK/tavix.txt" | median)
  t_peer=$(cut -d' ' -f1 "$WORK/scite.txt" | median)
  m_ours=$(cut -d' ' -f2 "$WORK/tavix.txt" | median)
  m_peer=$(cut -d' ' -f2 "$WORK/scite.txt" | median)
  echo "${size} MB: tavix $(cut -d' ' -f1 "$WORK/tavix.txt" | tr '\n' ' ')s, rss $(cut -d' ' -f2 "$WORK/tavix.txt" | tr '\n' ' ')kB"
  echo "${size} MB: scite $(cut -d' ' -f1 "$WORK/scite.txt" | tr '\n' ' ')s, rss $(cut -d' ' -f2 "$WORK/scite.txt" | tr '\n' ' ')kB"
  awk -v a="$t_ours" -v b="$t_peer" -v n="open_vs_peer_${size}mb" 'BEGIN {printf "ratio %s %.3f\n", n, a / b}'
  awk -v a="$m_ours" -v b="$m_peer" -v n="rss_vs_peer_${size}mb" 'BEGIN {printf "ratio %s %.3f\n", n, a / b}'
  rm -f "$file"
done
