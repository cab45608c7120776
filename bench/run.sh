#!/usr/bin/env bash
# Builds the benchmarks in Release and runs every one; each prints
# "ratio NAME VALUE" lines (our median time over the baseline's). A program
# that fails is reported and the others still run; the exit status says so.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVIX_BUILD_TESTS=OFF -DTAVIX_BUILD_BENCH=ON >/dev/null
cmake --build build/bench -j "$(nproc)"
failed=()
# bench_open_huge writes a 1 GB file in a temporary folder and removes it.
for exe in build/bench/bench/bench_*; do
  [ -x "$exe" ] || continue
  echo "== $(basename "$exe")"
  "$exe" || failed+=("$(basename "$exe")")
done
# The whole program against the native peer, started and watched from outside:
# a large file, and start-up on a small one.
echo "== open_vs_peer"
bench/open_vs_peer.sh build/bench/app/tavixedit || failed+=(open_vs_peer)
echo "== start_vs_peer"
bench/start_vs_peer.sh build/bench/app/tavixedit || failed+=(start_vs_peer)
if [ "${#failed[@]}" -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
