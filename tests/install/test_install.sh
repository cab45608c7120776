#!/usr/bin/env bash
# cmake --install of a build into a temporary DESTDIR, then the installed-tree
# checks: test_install.sh BUILD_DIR
set -uo pipefail
BUILD=$1
HERE=$(cd "$(dirname "$0")" && pwd)
STAGE=$(mktemp -d)
trap 'rm -rf "$STAGE"' EXIT

if ! DESTDIR=$STAGE cmake --install "$BUILD" --prefix /usr/local >"$STAGE.log" 2>&1; then
  cat "$STAGE.log"; rm -f "$STAGE.log"
  echo "FAIL: cmake --install" >&2
  exit 1
fi
rm -f "$STAGE.log"
"$HERE/check_installed.sh" "$STAGE" /usr/local
