#!/usr/bin/env bash
# Starting Tavix Edit on a small C file against SciTE, the native editor on
# the same engine, both measured from outside on the same Xvfb: timed from
# start until a visible window named after the file exists, resident memory
# read 2 s later. Runs alternate between the two; the medians are compared.
#
#   bench/start_vs_peer.sh [TAVIXEDIT]     (default build/bench/app/tavixedit)
#
# Prints "ratio start_vs_peer" and "ratio rss_vs_peer_small" (Tavix / SciTE).
# RUNS (default 9) sets the timed runs per program.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TAVIX=${1:-$ROOT/build/bench/app/tavixedit}
RUNS=${RUNS:-9}

if [ ! -x "$TAVIX" ]; then
  echo "start_vs_peer: no editor at $TAVIX (build it first)" >&2
  exit 1
fi

PEER_BENCH=start_vs_peer
# shellcheck source=bench/peer_lib.sh
source "$ROOT/bench/peer_lib.sh"
peer_setup

# A small C file as one is usually opened: a few dozen lines.
file="$WORK/small.c"
{
  echo '#include <stdio.h>'
  echo
  for i in $(seq 20); do
    echo "/* step $i of the table */"
    echo "static int step_$i(int value) { return value * $i + 1; }"
  done
  echo
  echo 'int main(void) { printf("%d\n", step_1(2)); return 0; }'
} >"$file"
compare_starts "$TAVIX" "$file" "$RUNS"
report_starts "small C file" start_vs_peer rss_vs_peer_small
