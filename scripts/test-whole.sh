#!/usr/bin/env bash
# Every test program run whole, all its tests in one process: in their own order and shuffled with a few fixed
# seeds. CTest gives each test a process of its own; these runs catch a test that leans on what an earlier one
# left, or leaves behind what it set up process-wide. Expects a built tree (scripts/test.sh builds it). Fails
# on any failing run, naming the program and the seed (--gtest_shuffle --gtest_random_seed=N repeats it); the
# whole output of each failing run is kept in a folder named at the end.
#   scripts/test-whole.sh [program ...]     (default: every program)
#   VALEMOOR_WHOLE_SEEDS="1 2 3"   the shuffle seeds (default); "random": one seed picked now and printed (CI)
#   VALEMOOR_WHOLE_JOBS=N          runs at once (default: the processors)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${VALEMOOR_PRESET:-dev}"
seeds="${VALEMOOR_WHOLE_SEEDS:-1 2 3}"
if [ "$seeds" = "random" ]; then seeds="$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))"; fi
jobs="${VALEMOOR_WHOLE_JOBS:-$(nproc)}"
list="build/$preset/test-programs.txt"
[ -f "$list" ] || { echo "test-whole: no $list; build the $preset preset first (scripts/test.sh)" >&2; exit 1; }

logs="$(mktemp -d "${TMPDIR:-/tmp}/valemoor-whole.XXXXXX")"
trap '[ -s "$logs/failed" ] || rm -rf "$logs"' EXIT

# One run: the program in its own order ("-") or shuffled with a seed. Prints one line; a failure keeps its log.
run_one() {
  local program="$1" seed="$2" logs="$3"
  local name run log
  name="$(basename "$program")"
  local args=()
  if [ "$seed" = "-" ]; then
    run="in order"
  else
    run="seed $seed"
    args=(--gtest_shuffle "--gtest_random_seed=$seed")
  fi
  log="$logs/$name.${seed/-/order}.log"
  local started=$SECONDS
  if (cd "$(dirname "$program")" && TZ=UTC timeout 900 "$program" "${args[@]}") >"$log" 2>&1; then
    echo "ok      $name ($run, $((SECONDS - started)) s)"
    rm -f "$log"
  else
    echo "FAILED  $name ($run, $((SECONDS - started)) s)"
    echo "$name|$run|$log|$program ${args[*]}" >>"$logs/failed"
  fi
}
export -f run_one

runs=()
while read -r program; do
  [ -n "$program" ] || continue
  if [ $# -gt 0 ] && [[ " $* " != *" $(basename "$program") "* ]]; then continue; fi
  [ -x "$program" ] || { echo "test-whole: $program is not built" >&2; exit 1; }
  for seed in - $seeds; do runs+=("$program $seed"); done
done <"$list"
[ ${#runs[@]} -gt 0 ] || { echo "test-whole: no program matches: $*" >&2; exit 1; }
echo "test-whole: ${#runs[@]} runs, in order and shuffled with seed(s) $seeds, $jobs at once"

printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -L 1 bash -c 'run_one "$1" "$2" "$0"' "$logs"

if [ -s "$logs/failed" ]; then
  echo
  while IFS='|' read -r name run log command; do
    echo "== $name ($run) failed; to repeat it: (cd $(dirname "${command%% *}") && TZ=UTC $command)"
    # The failed tests as GoogleTest lists them, else (a crash, a time-out) the end of the output.
    if grep -q '^\[  FAILED  \] [0-9]* tests\?, listed below' "$log"; then
      sed -n '/^\[  FAILED  \] [0-9]* tests\?, listed below/,$p' "$log" | grep '^\[  FAILED  \] [^0-9]'
    else
      grep '^\[ RUN      \]' "$log" | tail -n 1
      tail -n 30 "$log"
    fi
  done < <(sort "$logs/failed")
  echo
  echo "test-whole: $(wc -l <"$logs/failed") of ${#runs[@]} runs failed; their output is in $logs" >&2
  exit 1
fi
echo "test-whole: all ${#runs[@]} runs passed"
