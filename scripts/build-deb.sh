#!/usr/bin/env bash
# Builds the editor in Release with the distribution's hardening flags
# (dpkg-buildflags) in build/deb and packs it into a Debian package with
# CPack. The build's progress goes to stderr; stdout is the package's path.
# TAVIX_JOBS limits the parallel compile jobs (default: every processor).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$ROOT/build/deb

# The flags a Debian package is built with: fortified functions, stack
# protector, read-only relocations bound at start.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CPPFLAGS=$(dpkg-buildflags --get CPPFLAGS)
CXXFLAGS=$(dpkg-buildflags --get CXXFLAGS)
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVIX_BUILD_TESTS=OFF \
  "-DCMAKE_CXX_FLAGS=$CPPFLAGS $CXXFLAGS" "-DCMAKE_EXE_LINKER_FLAGS=$LDFLAGS" >&2
cmake --build "$BUILD" -j "${TAVIX_JOBS:-$(nproc 2>/dev/null || echo 2)}" >&2
rm -f "$BUILD"/tavixedit_*.deb
if ! log=$(cd "$BUILD" && cpack -G DEB 2>&1); then
  echo "$log" >&2
  exit 1
fi
ls "$BUILD"/tavixedit_*.deb
