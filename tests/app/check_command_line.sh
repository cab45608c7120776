#!/usr/bin/env bash
# The built program as a shell starts it: check_command_line.sh PROGRAM
# --help and --version answer without any display, an unknown option is
# refused, every FILE after the first starts a process of its own, and the
# first window fits a screen smaller than its default place and size.
set -uo pipefail
PROGRAM=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
HERE=$(cd "$(dirname "$0")" && pwd)

for tool in Xvfb openbox wmctrl xwininfo; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# shellcheck source=../support/x_session.sh
. "$HERE/../support/x_session.sh"

# ---- answers without a display ------------------------------------------------
# name | arguments | exit code | standard output starts with | standard error holds
while IFS='|' read -r name args code out err; do
  read -ra words <<<"$args"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$WORK/config" \
    "$PROGRAM" "${words[@]}" >"$WORK/out" 2>"$WORK/err"
  got=$?
  [ "$got" -eq "$code" ] || fail "$name: exit code $got, expected $code; stderr: $(cat "$WORK/err")"
  [[ "$(cat "$WORK/out")" == "$out"* ]] || fail "$name: standard output '$(cat "$WORK/out")', expected it to start '$out'"
  if [ -z "$err" ]; then
    [ ! -s "$WORK/err" ] || fail "$name: standard error '$(cat "$WORK/err")'"
  else
    grep -qF -- "$err" "$WORK/err" || fail "$name: standard error '$(cat "$WORK/err")' lacks '$err'"
  fi
done <<'CASES'
version|--version|0|tavixedit 0.|
short version|-v|0|tavixedit 0.|
help|--help|0|Usage: tavixedit [OPTION]... [FILE]...|
short help|-h|0|Usage: tavixedit|
help among files|main.c --help|0|Usage: tavixedit|
unknown option|--frobnicate|2||Unknown option 'frobnicate'
CASES
grep -q -- "+LINE FILE" <("$PROGRAM" --help) || fail "--help does not describe +LINE FILE"

# ---- further files: processes of their own -------------------------------------
mkdir -p "$WORK/config" "$WORK/state"
printf 'one\n' >"$WORK/one.c"
printf 'two\n' >"$WORK/two words.c"
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$WORK/config XDG_STATE_HOME=$WORK/state \
  "$PROGRAM" "$WORK/one.c" +2 "$WORK/two words.c" >"$WORK/first.log" 2>&1 &
FIRST=$!
PIDS+=("$FIRST")
# The second process, by its arguments: the program, "--", then the words
# that named the file, each one argument.
want=$(printf '%s\n' "$PROGRAM" -- +2 "$WORK/two words.c")
second_pid() {
  local f pid
  for f in /proc/[0-9]*/cmdline; do
    pid=${f#/proc/}; pid=${pid%/cmdline}
    [ "$pid" != "$FIRST" ] || continue
    [ "$(tr '\0' '\n' <"$f" 2>/dev/null)" = "$want" ] && { echo "$pid"; return 0; }
  done
  return 1
}
if wait_for 60 second_pid >/dev/null; then
  SECOND=$(second_pid)
  kill "$SECOND" 2>/dev/null
else
  fail "no second process was started for the second file; log: $(cat "$WORK/first.log")"
fi
kill -0 "$FIRST" 2>/dev/null || fail "the first process ended; log: $(cat "$WORK/first.log")"

# ---- the first window on a 1024x768 screen -------------------------------------
# Its default place and size (664x614 at 200,200) would run off the bottom.
x_session_start || exit 1
# The system's keyboard library trips the sanitizer's string checks in an X
# session (as in the desktop check); they stay on everywhere else.
QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME=$WORK/config XDG_STATE_HOME=$WORK/state \
  ASAN_OPTIONS=${ASAN_OPTIONS:-}:strict_string_checks=0 "$PROGRAM" "$WORK/one.c" >"$WORK/app.log" 2>&1 &
APP=$!
PIDS+=("$APP")
window_of_app() { wmctrl -lp 2>/dev/null | awk -v pid="$APP" '$3 == pid { print $1; exit }'; }
if wait_for 60 eval '[ -n "$(window_of_app)" ]'; then
  sleep 1  # the window manager has placed and framed it
  info=$(xwininfo -frame -id "$(window_of_app)")
  left=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  top=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  width=$(sed -n 's/.*Width: *//p' <<<"$info")
  height=$(sed -n 's/.*Height: *//p' <<<"$info")
  if [ "$left" -lt 0 ] || [ "$top" -lt 0 ] || [ $((left + width)) -gt 1024 ] || [ $((top + height)) -gt 768 ]; then
    fail "the window (frame ${width}x${height} at $left,$top) does not fit the 1024x768 screen"
  fi
else
  fail "no window; log: $(cat "$WORK/app.log")"
fi

if [ "$failures" -ne 0 ]; then
  echo "command line: $failures check(s) failed" >&2
  exit 1
fi
echo "command line: all checks passed"
