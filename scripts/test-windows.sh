#!/usr/bin/env bash
# Builds the portable core (foundation/ and settings/) and its two test
# programs for 64-bit Windows with MinGW-w64 in build/win, then runs each
# program once under Wine in a Wine prefix of its own that is removed
# afterwards. Exits non-zero when the build or a test fails; exits 0 with a
# note when the cross compiler or Wine is not installed.
# TAVIX_JOBS limits the parallel compile jobs (default 2).
set -uo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$ROOT/build/win
CXX_WIN=x86_64-w64-mingw32-g++-posix

if ! command -v "$CXX_WIN" >/dev/null 2>&1; then
  echo "== Windows tests skipped: $CXX_WIN not found"
  exit 0
fi
if ! command -v wine >/dev/null 2>&1; then
  echo "== Windows tests skipped: wine not found"
  exit 0
fi

echo "== Windows build ($BUILD)"
mkdir -p "$BUILD"
if ! cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
     -DCMAKE_BUILD_TYPE=Debug -DTAVIX_WERROR=ON >"$BUILD.configure.log" 2>&1; then
  cat "$BUILD.configure.log"
  echo "test-windows.sh: configure failed" >&2
  exit 1
fi
if ! cmake --build "$BUILD" -j "${TAVIX_JOBS:-2}"; then
  echo "test-windows.sh: build failed" >&2
  exit 1
fi

# A prefix of our own: nothing of the user's Wine is read or changed. No
# display, so nothing opens a window; no Mono or Gecko, which would be
# offered for download.
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/tavix-wine.XXXXXX")
export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  wineserver -k >/dev/null 2>&1
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

echo "== Windows prefix ($WINEPREFIX)"
start=$SECONDS
if ! wine wineboot --init >"$BUILD/wineboot.log" 2>&1; then
  cat "$BUILD/wineboot.log"
  echo "test-windows.sh: wineboot failed" >&2
  exit 1
fi
wineserver -w
echo "   ready in $((SECONDS - start)) s"

# Runs a command in a mount namespace of its own with a 1 MiB disk mounted
# at $SMALL_DISK and named in TAVIX_TEST_SMALL_DISK, so the saves that run
# out of room are tested without filling the machine's disk. Only root can
# mount; otherwise the command runs as it is and those tests are skipped.
SMALL_DISK=$BUILD/small-disk
mkdir -p "$SMALL_DISK"
with_small_disk() {
  if [ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null 2>&1 && unshare -m true 2>/dev/null; then
    unshare -m --propagation private sh -c \
      'mount -t tmpfs -o size=1m tavix-small-disk "$1" && export TAVIX_TEST_SMALL_DISK="$1"; shift; exec "$@"' \
      sh "$SMALL_DISK" "$@"
  else
    "$@"
  fi
}

status=0
for program in test_foundation test_settings; do
  echo "== Windows tests: $program.exe under Wine"
  start=$SECONDS
  # Relative paths in the tests start where the Linux ones do.
  if ! (cd "$BUILD/tests" && with_small_disk wine "./$program.exe" --gtest_brief=1); then
    echo "test-windows.sh: $program.exe failed under Wine" >&2
    status=1
  fi
  echo "   $program.exe took $((SECONDS - start)) s"
done
exit $status
