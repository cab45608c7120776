#!/usr/bin/env bash
# Builds the editor in Release (build/release, shared with run.sh) and packs it
# into a Debian package with CPack. The build's progress goes to stderr; stdout
# is the package's path.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$ROOT/build/release

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVIX_BUILD_TESTS=OFF >&2
cmake --build "$BUILD" -j "$(nproc 2>/dev/null || echo 2)" >&2
rm -f "$BUILD"/tavixedit_*.deb
if ! log=$(cd "$BUILD" && cpack -G DEB 2>&1); then
  echo "$log" >&2
  exit 1
fi
ls "$BUILD"/tavixedit_*.deb
