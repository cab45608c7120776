#!/usr/bin/env bash
# The program in a real X session with a window manager, driven from the
# keyboard as a user drives it: after each dialog and box the next keys must
# reach the document, and text typed before a crash comes back.
# check_keys.sh PROGRAM [CASE...]
# Each case starts the program on a document of its own, types, saves with
# Ctrl+S and compares the bytes on disk.
set -uo pipefail

PROGRAM=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
HERE=$(cd "$(dirname "$0")" && pwd)

for tool in Xvfb openbox wmctrl xdotool gcc pdftotext; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

# shellcheck source=../support/x_session.sh
. "$HERE/../support/x_session.sh"
APP=

passed=0
failed=0
CASE_FAILED=false
fail() { echo "FAIL: ${CASE:-setup}: $*" >&2; CASE_FAILED=true; }

x_session_start || exit 1

active_title() { xdotool getactivewindow getwindowname 2>/dev/null; }
# The main window, by its id: a box may carry the same title.
MAIN_WIN=
main_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$MAIN_WIN" ]; }
title_is() { [ "$(active_title)" = "$1" ]; }
# Waits until the active window is titled $1; a failure names what is active.
wait_active() {
  wait_for 20 title_is "$1" || { fail "expected the window '$1' to be active, found '$(active_title)'"; return 1; }
}
wait_not_active() {
  wait_for 20 eval '! title_is "$1"' || { fail "the window '$1' did not close"; return 1; }
}
# A file dialog's name box takes the keyboard once the dialog has settled,
# as a user sees it: typing into it waits that moment.
dialog_settles() { sleep 0.5; }
# Keys and text as the keyboard sends them, to whatever has the focus.
keys() { xdotool key --delay 40 "$@"; }
typed() { xdotool type --delay 40 "$1"; }

# Starts the program on a fresh configuration and a document.
start_app() {
  local doc=$1
  rm -rf "$WORK/config"
  mkdir -p "$WORK/config" "$WORK/state"
  QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME=$WORK/config XDG_STATE_HOME=$WORK/state ASAN_OPTIONS=${ASAN_OPTIONS:-}:strict_string_checks=0 \
    "$PROGRAM" "$doc" >"$WORK/app.log" 2>&1 &
  APP=$!
  PIDS+=("$APP")
  wait_active "$(basename "$doc")" || { fail "log: $(cat "$WORK/app.log")"; return 1; }
  MAIN_WIN=$(xdotool getactivewindow)
}

stop_app() {
  [ -n "$APP" ] || return 0
  kill "$APP" 2>/dev/null
  wait "$APP" 2>/dev/null
  APP=
  # The program's own output, kept when asked for.
  if [ -n "${CHECK_KEYS_LOG:-}" ]; then
    { echo "== $CASE"; cat "$WORK/app.log"; } >>"$CHECK_KEYS_LOG"
  fi
}

file_is() { [ "$(od -An -tx1 -v "$1")" = "$(printf '%s' "$2" | od -An -tx1 -v)" ]; }
# Ctrl+S, then the file must come to hold exactly $2.
saved_as() {
  keys ctrl+s
  if ! wait_for 10 file_is "$1" "$2"; then
    fail "$(basename "$1") holds $(od -An -c "$1" | tr -s ' ' | head -c 300), expected $(printf '%s' "$2" | od -An -c | tr -s ' ')"
    return 1
  fi
}

# ---- the cases -----------------------------------------------------------------

# Ctrl+O, a name typed into the box (its completion list pops up), Enter,
# and at once the first keys for the new document.
case_open_typed_name() {
  printf 'start\n' >"$WORK/first.txt"
  printf 'line\r\n' >"$WORK/crlf.txt"
  start_app "$WORK/first.txt" || return
  keys ctrl+o
  wait_active "Open" || return
  dialog_settles
  typed "crlf.txt"
  keys Return
  typed "XYZ"
  wait_active "crlf.txt" || return
  saved_as "$WORK/crlf.txt" $'XYZline\r\n'
}

# Insert File with a typed name: the file's text, then the keys typed after.
case_insert_file() {
  printf 'tail\n' >"$WORK/doc.txt"
  printf 'part ' >"$WORK/part.txt"
  start_app "$WORK/doc.txt" || return
  keys ctrl+i
  wait_active "Open" || return
  dialog_settles
  typed "$WORK/part.txt"
  keys Return
  typed "Q"
  wait_not_active "Open" || return
  saved_as "$WORK/doc.txt" $'part Qtail\n'
}

# Two Enters in the Find box find twice and change nothing; Escape closes
# it and the keyboard is the editor's again.
case_find_enter_twice() {
  printf 'alpha beta alpha\ngamma alpha\n' >"$WORK/find.txt"
  start_app "$WORK/find.txt" || return
  keys ctrl+f
  wait_active "Find..." || return
  typed "alpha"
  keys Return Return
  sleep 0.3
  title_is "Find..." || fail "the Find box lost the keyboard to '$(active_title)'"
  keys Escape
  wait_active "find.txt" || return
  keys End
  typed "!"
  saved_as "$WORK/find.txt" $'alpha beta alpha\ngamma alpha!\n'
}

# Tab indents while the output pane shows, and typing goes on in the editor.
case_tab_with_output_pane() {
  printf 'int x;\n' >"$WORK/prog.c"
  start_app "$WORK/prog.c" || return
  keys shift+F9
  # The compile ends with a box; Enter dismisses it.
  wait_for 20 eval '! main_active' || { fail "no box after the compile"; return; }
  keys Return
  wait_for 20 main_active || { fail "the box after the compile did not close"; return; }
  typed "h"
  keys Tab
  typed "i"
  keys ctrl+s
  if ! wait_for 10 grep -qE '^h[[:blank:]]+iint x;$' "$WORK/prog.c"; then
    fail "prog.c holds $(od -An -c "$WORK/prog.c" | tr -s ' ' | head -c 300), expected h, an indent, i"
  fi
}

# A window opened from the menu and closed with Escape gives the keyboard back.
escape_closes() {
  local menu=$1 item=$2 title=$3
  printf 'text\n' >"$WORK/menu.txt"
  start_app "$WORK/menu.txt" || return
  keys "alt+$menu"
  sleep 0.3
  keys "$item"
  wait_active "$title" || return
  keys Escape
  wait_active "menu.txt" || return
  typed "K"
  saved_as "$WORK/menu.txt" $'Ktext\n'
}
case_bug_report_escape() { escape_closes h b "Submit Bug Report to Tavix, LLC"; }
case_options_escape() { escape_closes t o "Options"; }
case_about_escape() { escape_closes h a "About..."; }

# Go to line: a number and Enter, then typing at that line.
case_go_to_line() {
  printf 'one\ntwo\n' >"$WORK/lines.txt"
  start_app "$WORK/lines.txt" || return
  keys ctrl+g
  wait_not_active "lines.txt" || return
  typed "2"
  keys Return
  typed "G"
  saved_as "$WORK/lines.txt" $'one\nGtwo\n'
}

# A question box answered from the keyboard: Revert with changes, "No".
case_question_box() {
  printf 'disk\n' >"$WORK/q.txt"
  start_app "$WORK/q.txt" || return
  typed "A"
  keys alt+f
  sleep 0.3
  keys r
  wait_active "Revert?" || return
  keys alt+n
  wait_active "q.txt" || return
  typed "B"
  saved_as "$WORK/q.txt" $'ABdisk\n'
}

# Save As to a typed name, then keys for the document under its new name.
case_save_as() {
  printf 'body\n' >"$WORK/old.txt"
  start_app "$WORK/old.txt" || return
  keys alt+f
  sleep 0.3
  keys a
  wait_not_active "old.txt" || return
  dialog_settles
  keys ctrl+a
  typed "$WORK/new.txt"
  keys Return
  typed "S"
  wait_active "new.txt" || return
  saved_as "$WORK/new.txt" $'Sbody\n'
}

# Ctrl+P opens the print dialog; Escape closes it and printing nothing
# leaves the keyboard with the document.
case_print_escape() {
  printf 'paper\n' >"$WORK/print.txt"
  start_app "$WORK/print.txt" || return
  keys ctrl+p
  wait_active "Print" || return
  keys Escape
  wait_active "print.txt" || return
  typed "P"
  saved_as "$WORK/print.txt" $'Ppaper\n'
}

# File > Export to PDF with a typed name: the PDF holds the document's text
# and header, and the keys after it reach the document.
case_export_pdf() {
  printf 'first line\nsecond line\n' >"$WORK/export.txt"
  start_app "$WORK/export.txt" || return
  keys alt+f
  sleep 0.3
  keys e
  wait_active "Export to PDF" || return
  dialog_settles
  keys ctrl+a
  typed "$WORK/export.pdf"
  keys Return
  wait_active "export.txt" || return
  typed "E"
  saved_as "$WORK/export.txt" $'Efirst line\nsecond line\n'
  local text
  text=$(pdftotext -layout "$WORK/export.pdf" - 2>&1 | tr -s ' ')
  for part in "$WORK/export.txt" "Page 1 of 1" "1 first line" "2 second line"; do
    case "$text" in *"$part"*) ;; *) fail "the PDF lacks '$part': $text" ;; esac
  done
}

# Typed text survives the program's death: killed a moment after the keys,
# started again, Enter brings the text back and Ctrl+S writes it.
case_recover_after_kill() {
  rm -rf "$WORK/state"
  printf 'saved\n' >"$WORK/crash.txt"
  start_app "$WORK/crash.txt" || return
  typed "lost? "
  sleep 2
  kill -9 "$APP"
  wait "$APP" 2>/dev/null
  APP=
  file_is "$WORK/crash.txt" $'saved\n' || fail "the file changed before the crash"
  mkdir -p "$WORK/config"
  QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME=$WORK/config XDG_STATE_HOME=$WORK/state \
    ASAN_OPTIONS=${ASAN_OPTIONS:-}:strict_string_checks=0 "$PROGRAM" "$WORK/crash.txt" >"$WORK/app.log" 2>&1 &
  APP=$!
  PIDS+=("$APP")
  wait_active "Recover unsaved changes?" || return
  keys Return
  wait_active "crash.txt" || return
  saved_as "$WORK/crash.txt" $'lost? saved\n'
}

ALL_CASES=(open_typed_name insert_file find_enter_twice tab_with_output_pane bug_report_escape
           options_escape about_escape go_to_line question_box save_as print_escape export_pdf
           recover_after_kill)
[ "$#" -gt 0 ] && ALL_CASES=("$@")
for CASE in "${ALL_CASES[@]}"; do
  CASE_FAILED=false
  "case_$CASE"
  stop_app
  if $CASE_FAILED; then failed=$((failed + 1)); else passed=$((passed + 1)); echo "ok: $CASE"; fi
done
CASE=
echo "keys after dialogs: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
