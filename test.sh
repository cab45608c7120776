#!/usr/bin/env bash
# Builds and runs the whole test suite twice: a plain build, then one with
# AddressSanitizer and UndefinedBehaviorSanitizer (both replay the fuzz
# corpora); then the portable core's tests built for Windows and run under
# Wine, the Debian package checks, and every fuzz target for a
# bounded time when clang is there. Exits non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)

scripts/install-deps.sh || { echo "test.sh: installing dependencies failed" >&2; exit 1; }

JOBS=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=offscreen
XDG_CONFIG_HOME=$(mktemp -d)
# Recovery records the tests leave go here, never into the user's own state.
XDG_STATE_HOME=$(mktemp -d)
export XDG_CONFIG_HOME XDG_STATE_HOME
trap 'rm -rf "$XDG_CONFIG_HOME" "$XDG_STATE_HOME"' EXIT

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0

status=0
run_suite() {
  local name=$1 dir=$2; shift 2
  echo "== $name build ($dir)"
  if ! cmake -S . -B "$dir" -G Ninja "$@" >"$dir.configure.log" 2>&1; then
    cat "$dir.configure.log"; echo "test.sh: $name configure failed" >&2; status=1; return
  fi
  if ! cmake --build "$dir" -j "$JOBS"; then
    echo "test.sh: $name build failed" >&2; status=1; return
  fi
  echo "== $name tests"
  if ! ctest --test-dir "$dir" --output-on-failure -j "$JOBS"; then
    echo "test.sh: $name tests failed" >&2; status=1
  fi
}

mkdir -p build
# Warnings fail the plain build; the sanitizer build only looks for faults at run time.
run_suite plain build/test -DCMAKE_BUILD_TYPE=Debug -DTAVIX_WERROR=ON
run_suite sanitizer build/asan -DCMAKE_BUILD_TYPE=Debug -DTAVIX_SANITIZE=ON

# ---- Windows -------------------------------------------------------------------
# The portable core cross-built with MinGW-w64 and its tests run under Wine,
# where the cross compiler is installed.
if command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1; then
  if ! TAVIX_JOBS=2 scripts/test-windows.sh; then
    echo "test.sh: Windows tests failed" >&2; status=1
  fi
else
  echo "== Windows tests skipped: the MinGW-w64 cross compiler is not installed"
fi

# ---- Debian package -----------------------------------------------------------
# Where the dpkg tools exist: the Release build packed into a .deb, its control
# data and files inspected, its tree checked like an install.
if command -v dpkg-deb >/dev/null 2>&1; then
  echo "== Debian package (build/release)"
  if ! deb=$(scripts/build-deb.sh); then
    echo "test.sh: building the package failed" >&2; status=1
  elif ! tests/install/check_deb.sh "$deb"; then
    echo "test.sh: package checks failed" >&2; status=1
  fi
fi

# ---- Fuzzing -------------------------------------------------------------------
# Fresh inputs on every run: each target about 30 seconds.
if command -v clang++ >/dev/null 2>&1; then
  echo "== fuzzing"
  if ! tests/fuzz/run.sh "${TAVIX_FUZZ_SECONDS:-30}"; then
    echo "test.sh: fuzzing found a failing input" >&2; status=1
  fi
else
  echo "== fuzzing skipped: clang++ not found (the corpora were replayed above)"
fi

exit $status
