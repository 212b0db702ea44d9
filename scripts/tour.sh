#!/usr/bin/env bash
# The whole client played end to end: the demo's set-up with a fresh world (a state folder of its own, so every
# run starts from the same world), logged in as `veteran`, taking scripts/tour.script's road through the real
# touch router against the local server. The game clock of the host and the server starts on a Sunday at 20:05
# UTC, inside the world boss's window, whatever the hour the tour runs. Every screen and dialog reached is
# pictured and joined into one contact sheet, named at the end.
# Fails on a step not done in time, on a strict failure of the local server (an unhandled or looping request, a
# handler exception), on an answer code the script does not expect, on a secret in the transcript, on a spinner
# that does not end, and on a picture whose check finds a node off the screen or a text cut short.
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${VALEMOOR_PRESET:-dev}"
home="${VALEMOOR_TOUR_HOME:-$(mktemp -d "${TMPDIR:-/tmp}/valemoor-tour.XXXXXX")}"
script="${VALEMOOR_TOUR_SCRIPT:-scripts/tour.script}"
# A bound in game seconds for the whole road.
seconds="${VALEMOOR_TOUR_SECONDS:-900}"
rm -rf "$home/client" "$home/server" "$home/logs" "$home/pictures"
mkdir -p "$home"
transcript="$home/transcript.txt"

clock_start="$(date -u -d 'next sunday 20:05' +%s)"
set +e
TZ=UTC VALEMOOR_PRESET="$preset" VALEMOOR_DEMO_HOME="$home" VALEMOOR_DEMO_UID=veteran \
  VALEMOOR_DEMO_TOKEN=veteran-token VALEMOOR_DEMO_SCRIPT="$script" VALEMOOR_DEMO_UNTIL_SCENE=none \
  VALEMOOR_DEMO_SECONDS="$seconds" VALEMOOR_DEMO_CLOCK_START="$clock_start" VALEMOOR_DEMO_PICTURES="$home/pictures" \
  scripts/demo.sh | tee "$transcript"
rc=${PIPESTATUS[0]}
set -e

failures=0
fail() {
  echo "tour: $*" >&2
  failures=$((failures + 1))
}
[ "$rc" = 0 ] || fail "the road was not gone to its end (exit $rc)"

# The server lists its strict failures when it stops.
if grep -q '^devserver-run: ' "$home/logs/server.log" 2>/dev/null; then
  grep '^devserver-run: ' "$home/logs/server.log" >&2
  fail "the local server reported failures (above)"
fi

# Answer codes: 0, or one the script expects ("# expect NAME code N").
expected="$(sed -n 's/^# expect \([A-Za-z_]*\) \(code\|error\) \([0-9]*\)$/\1 \2 \3/p' "$script" || true)"
while IFS= read -r line; do
  result="$(grep -oE '(code|error) [0-9]+' <<<"$line" | tail -n 1 || true)"
  [ -n "$result" ] && [ "$result" != "code 0" ] || continue
  if [[ "$line" == *"ws ← "* ]]; then
    name="$(grep -oE 'CSA_[A-Za-z_]+' <<<"$line" | head -n 1 || true)"
  else
    path="$(grep -oE '← [A-Z]+ [^ :?]+' <<<"$line" | head -n 1 || true)"
    name="${path##*/}"
  fi
  grep -qxF "$name $result" <<<"$expected" || fail "unexpected answer: ${line#*] }"
done < <(grep -E '\] (http|ws) ← ' "$transcript" || true)

# No secret of the run in any line: the channel token, a session id.
if grep -qF "veteran-token" "$transcript" || grep -qE 'gsessionId=[^*]|session_id":"[^*]' "$transcript"; then
  fail "a secret reached the transcript"
fi

# Every busy spinner the road meets ends.
shown="$(grep -c '\] spinner shown$' "$transcript" || true)"
gone="$(grep -c '\] spinner gone after ' "$transcript" || true)"
if [ "$shown" != "$gone" ] || grep -q '\] host: a spinner still shows' "$transcript"; then
  fail "a spinner did not end ($shown shown, $gone gone)"
fi

# The layout check's faults: a node off the screen, a text cut short. Overlaps are the picture check's report.
fit='\] picture finding [^:]*: (off screen|too wide|too tall): '
if grep -qE "$fit" "$transcript"; then
  grep -E "$fit" "$transcript" >&2
  fail "pictures with layout findings (above)"
fi

cmake --build --preset "$preset" --target contact-sheet >/dev/null
shopt -s nullglob
pictures=("$home"/pictures/[0-9][0-9][0-9]-scene*.png)
if [ ${#pictures[@]} -gt 0 ]; then
  "build/$preset/tools/contact-sheet" "$home/pictures/contact-sheet.png" "${pictures[@]}"
  echo "tour: ${#pictures[@]} pictures on one sheet: $home/pictures/contact-sheet.png"
fi
if [ "$failures" -gt 0 ]; then
  echo "tour: $failures failures; transcript $transcript, logs $home/logs" >&2
  exit 1
fi
echo "tour: done; transcript $transcript"
