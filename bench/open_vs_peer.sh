#!/usr/bin/env bash
# Opening a large C file in Tavix Edit against SciTE, the native editor on the
# same engine, both measured from outside: each program is started with the
# file under its own Xvfb, timed from start until a visible window named after
# the file exists, and its resident memory is read 2 s later. Runs alternate
# between the two; the medians are compared.
#
#   bench/open_vs_peer.sh [TAVIXEDIT]     (default build/bench/app/tavixedit)
#
# Prints "ratio open_vs_peer_50mb", "ratio open_vs_peer_200mb",
# "ratio rss_vs_peer_50mb" and "ratio rss_vs_peer_200mb" (Tavix / SciTE).
# RUNS (default 3) sets the timed runs per program and size.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TAVIX=${1:-$ROOT/build/bench/app/tavixedit}
RUNS=${RUNS:-3}

if [ ! -x "$TAVIX" ]; then
  echo "open_vs_peer: no editor at $TAVIX (build it first)" >&2
  exit 1
fi

PEER_BENCH=open_vs_peer
# shellcheck source=bench/peer_lib.sh
source "$ROOT/bench/peer_lib.sh"
peer_setup

# C source with the usual line lengths, indentation, comments, a few
# non-ASCII bytes and one line in ten ended with CR LF.
make_source() {  # BYTES FILE
  LC_ALL=C awk -v bytes="$1" 'BEGIN {
    b = "/* helper for the table below, keep in step with the header */\n"
    b = b "static int lookup_entry(const struct entry *table, size_t count, int key)\n{\n"
    b = b "    for (size_t i = 0; i < count; ++i) {\n"
    b = b "        if (table[i].key == key) return table[i].value; // found\n"
    b = b "    }\n    return -1;\n}\n\n"
    b = b "const char *greeting = \"gr\303\274\303\237 dich\\n\";\r\n"
    n = length(b)
    for (total = 0; total < bytes; total += n) printf "%s", b
  }' >"$2"
}

for size in 50 200; do
  file="$WORK/big${size}mb.c"
  make_source $((size * 1024 * 1024)) "$file"
  compare_starts "$TAVIX" "$file" "$RUNS"
  report_starts "${size} MB" "open_vs_peer_${size}mb" "rss_vs_peer_${size}mb"
  rm -f "$file"
done
