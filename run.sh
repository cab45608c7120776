#!/usr/bin/env bash
# Installs what is missing, builds the editor (Release) and starts it with
# the optional document path: ./run.sh [FILE]
set -euo pipefail
# The document path stays relative to where the caller stands, so no cd.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

"$ROOT/scripts/install-deps.sh"
cmake -S "$ROOT" -B "$ROOT/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVIX_BUILD_TESTS=OFF >/dev/null
cmake --build "$ROOT/build/release" --target tavixedit -j "$(nproc 2>/dev/null || echo 2)"
exec "$ROOT/build/release/app/tavixedit" "$@"
