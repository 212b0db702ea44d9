#!/usr/bin/env bash
# Fuzzes for a while: builds the fuzz preset, then runs each target (all, or those named) for the given seconds
# on a working corpus under build/fuzz/corpus/<target>/ that starts from the seeds in fuzz/corpus/<target>/.
# Crashing inputs land in build/fuzz/crashes/<target>/; the exit status is 1 when any target crashed.
#   scripts/fuzz.sh [seconds per target, default 60] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

failed=()
for t in "${targets[@]}"; do
  work="build/fuzz/corpus/$t"
  crashes="build/fuzz/crashes/$t"
  mkdir -p "$work" "$crashes"
  echo "== $t: ${seconds}s"
  if ! "build/fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$crashes/" "$work" "fuzz/corpus/$t"; then
    failed+=("$t")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "crashed: ${failed[*]} (inputs in build/fuzz/crashes/)" >&2
  exit 1
fi
echo "no crash in ${#targets[@]} targets"
