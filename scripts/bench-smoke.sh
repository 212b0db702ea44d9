#!/usr/bin/env bash
# Keeps the benchmarks working: builds them (release preset) and runs each benchmark once, briefly. Asserts no
# figure; fails only when a program does not build, fails or reports an error.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target benchmarks
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
for program in build/release/bench/bench_*; do
  [ -x "$program" ] || continue
  name="$(basename "$program")"
  if ! "$program" --benchmark_min_time=0 --benchmark_out="$out/$name.json" --benchmark_out_format=json \
    >"$out/$name.log" 2>&1 || grep -q '"error_occurred": true' "$out/$name.json"; then
    echo "bench-smoke: $name failed" >&2
    cat "$out/$name.log" >&2
    exit 1
  fi
done
build/release/bench/bench-table "$out"/*.json
