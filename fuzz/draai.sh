#!/usr/bin/env bash
# Runs every fuzz target of build-fuzz (or of $FUZZ_BUILD) at the same time for SECONDS, each from
# its committed corpus fuzz/corpus/<target>, which it only reads: new inputs go to
# build-fuzz/corpus/<target>, an input that crashes to build-fuzz/funden/, the output to
# build-fuzz/fuzz_<target>.log. Fails when any target crashed.
#   fuzz/draai.sh SECONDS [PROCESSES PER TARGET]
set -euo pipefail
cd "$(dirname "$0")/.."
seconden=${1:?usage: $0 SECONDS [PROCESSES PER TARGET]}
processen=${2:-1}
build=${FUZZ_BUILD:-build-fuzz}

# Every input writes LANDWIJ.HS and syncs it: in memory that costs nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
mkdir -p "$build/funden"
opties=(-max_total_time="$seconden" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1)
[ "$processen" -gt 1 ] && opties+=(-fork="$processen")

doelen=() pids=()
for corpus in fuzz/corpus/*/; do
  doel=$(basename "$corpus")
  mkdir -p "$build/corpus/$doel"
  "$build/fuzz/fuzz_$doel" "${opties[@]}" -artifact_prefix="$build/funden/$doel-" \
    "$build/corpus/$doel" "$corpus" >"$build/fuzz_$doel.log" 2>&1 &
  doelen+=("$doel") pids+=($!)
done

mislukt=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz_${doelen[$i]}: $(grep -E '^(Done|INFO: fuzzed for)' "$build/fuzz_${doelen[$i]}.log" | tail -1)"
  else
    echo "fuzz_${doelen[$i]} FAILED; its end of $build/fuzz_${doelen[$i]}.log:" >&2
    tail -40 "$build/fuzz_${doelen[$i]}.log" >&2
    mislukt=1
  fi
done
exit "$mislukt"
