#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UBSan,
# and runs each for a bounded time: SECONDS (first argument, default 30).
# Inputs found on the way are kept in the build folder, never in the corpus
# of the repository. A failing input (crash, sanitizer report, failed
# property, leak, timeout) fails the run and is printed.
set -uo pipefail
cd "$(dirname "$0")/../.."
SECONDS_EACH=${1:-30}
BUILD=build/fuzz
# Target and the longest input it is given: long enough for the structure
# it reads, short enough for many runs a second under the sanitizers.
TARGETS=(xml:2048 config:4096 tokenizer:2048 text:1024)

mkdir -p "$BUILD"
if ! cmake -S tests/fuzz -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >"$BUILD/configure.log" 2>&1; then
  cat "$BUILD/configure.log"
  echo "fuzz: configure failed" >&2
  exit 1
fi
if ! cmake --build "$BUILD" -j "$(nproc 2>/dev/null || echo 2)"; then
  echo "fuzz: build failed" >&2
  exit 1
fi

status=0
for target in "${TARGETS[@]}"; do
  name=${target%%:*}
  max_len=${target#*:}
  work="$BUILD/work/$name"
  artifacts="$BUILD/artifacts/$name"
  log="$BUILD/$name.log"
  rm -rf "$artifacts"
  mkdir -p "$work" "$artifacts"
  echo "== fuzzing $name for ${SECONDS_EACH}s"
  # -timeout: one input may take this long (sanitizers are slow); the whole
  # run stops after -max_total_time.
  if "$BUILD/fuzz_$name" -max_total_time="$SECONDS_EACH" -timeout=25 -rss_limit_mb=2048 -max_len="$max_len" \
      -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "tests/fuzz/corpus/$name" >"$log" 2>&1; then
    grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$log" | tr '\n' ' '
    echo
  else
    status=1
    echo "fuzz: $name failed; the end of its log:" >&2
    tail -n 80 "$log" >&2
    for input in "$artifacts"/*; do
      [ -f "$input" ] || continue
      echo "fuzz: failing input $input ($(wc -c <"$input") bytes):" >&2
      od -A d -c "$input" | head -n 200 >&2
    done
  fi
done
exit $status
