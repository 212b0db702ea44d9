#!/usr/bin/env bash
# The fuzzing check for CI: builds every fuzz target, runs each over its seed corpus, then fuzzes each for a few
# seconds (FUZZ_CI_SECONDS, default 5) from the seeds, keeping new inputs in a throw-away folder. Fails on the
# first crash or leak; the input that did it is kept in build/fuzz/crashes/<target>/. Every folder of
# fuzz/corpus/ is a target, the local server's own (devserver_platform, devserver_servlet, devserver_socket,
# which start the server in their process on a loopback port) among them, and the battle replay's (battle_script,
# which plays each input on scene 9 to its end or a frame cap).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_CI_SECONDS:-5}"
scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for dir in fuzz/corpus/*/; do
  t="$(basename "$dir")"
  program="build/fuzz/fuzz/fuzz_$t"
  crashes="build/fuzz/crashes/$t"
  mkdir -p "$work/$t" "$crashes"
  echo "== $t"
  "$program" -runs=0 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$crashes/" "$dir"
  "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$crashes/" "$work/$t" "$dir"
done
echo "fuzz targets clean"
