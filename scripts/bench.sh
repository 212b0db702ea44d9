#!/usr/bin/env bash
# Runs every benchmark (release preset) and prints the table of figures and ratios. Each program runs its
# comparisons in one process, repetitions interleaved at random, and the table takes their medians.
# Options: --repetitions N (default 9), --min-time SECONDS per repetition (default 0.5).
set -euo pipefail
cd "$(dirname "$0")/.."
repetitions=9
min_time=0.5
while [ $# -gt 0 ]; do
  case "$1" in
    --repetitions) repetitions="$2"; shift 2 ;;
    --min-time) min_time="$2"; shift 2 ;;
    *) echo "usage: scripts/bench.sh [--repetitions N] [--min-time SECONDS]" >&2; exit 2 ;;
  esac
done
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target benchmarks
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
for program in build/release/bench/bench_*; do
  [ -x "$program" ] || continue
  name="$(basename "$program")"
  echo "running $name" >&2
  "$program" --benchmark_repetitions="$repetitions" --benchmark_min_time="$min_time" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/$name.json" --benchmark_out_format=json >&2
done
build/release/bench/bench-table "$out"/*.json
