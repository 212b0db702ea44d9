#!/usr/bin/env bash
# Runs every benchmark (release preset) and prints the table of figures and ratios. Each program runs its
# comparisons in one process, repetitions interleaved at random, and the table takes their medians. Then the
# demo runs headless to the hub under bench-peak-rss for the memory line and the start-up phases.
# Options: --repetitions N (default 9), --min-time SECONDS per repetition (default 0.5), --smoke (each benchmark
# once, briefly, and VALEMOOR_BENCH_SMOKE=1 for programs of one long run: what scripts/bench-smoke.sh runs). Fails
# when a program fails or reports an error; asserts no figure.
set -euo pipefail
cd "$(dirname "$0")/.."
repetitions=9
min_time=0.5
smoke=0
while [ $# -gt 0 ]; do
  case "$1" in
    --repetitions) repetitions="$2"; shift 2 ;;
    --min-time) min_time="$2"; shift 2 ;;
    --smoke) smoke=1; shift ;;
    *) echo "usage: scripts/bench.sh [--repetitions N] [--min-time SECONDS] [--smoke]" >&2; exit 2 ;;
  esac
done
if [ "$smoke" -eq 1 ]; then
  run_args=(--benchmark_min_time=0)
  # Programs whose one run is long (the local server's long run) make it short.
  export VALEMOOR_BENCH_SMOKE=1
else
  run_args=(--benchmark_repetitions="$repetitions" --benchmark_min_time="$min_time"
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true)
fi
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target benchmarks
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
for program in build/release/bench/bench_*; do
  [ -x "$program" ] || continue
  name="$(basename "$program")"
  echo "running $name" >&2
  if ! "$program" "${run_args[@]}" --benchmark_out="$out/$name.json" --benchmark_out_format=json \
    >"$out/$name.log" 2>&1 || grep -q '"error_occurred": true' "$out/$name.json"; then
    echo "bench: $name failed" >&2
    cat "$out/$name.log" >&2
    exit 1
  fi
  [ "$smoke" -eq 1 ] || grep -v '^\(Run on\|CPU Caches\|  L[0-9]\|Load Average\|\*\*\*WARNING\)' "$out/$name.log" >&2
done
# Memory: the demo's road to the hub, a new player, the host under the peak-memory probe. Headless, like the
# demo smoke test: game time keeps to real time only while an answer is awaited, so a loaded machine slows the
# run without running a game time-out out.
echo "running the demo under bench-peak-rss" >&2
# No pictures: drawing them is not part of the road being measured.
if ! VALEMOOR_PRESET=release VALEMOOR_DEMO_HOME="$out/demo" VALEMOOR_DEMO_PICTURES=0 \
  VALEMOOR_DEMO_RUNNER="build/release/bench/bench-peak-rss $out/memory.json" scripts/demo.sh >"$out/demo.log" 2>&1; then
  echo "bench: the demo did not reach the hub; no memory figure" >&2
  tail -n 40 "$out/demo.log" >&2
  rm -f "$out/memory.json"
  [ "$smoke" -eq 0 ] || exit 1
fi
[ "$smoke" -eq 0 ] || echo "smoke run: each benchmark once, the figures mean nothing"
build/release/bench/bench-table "$out"/*.json
