#!/usr/bin/env bash
# The demo in one command: installs what is missing, builds, starts the local server with the demo world on a
# free loopback port, writes the host's config.plist for it, runs the desktop host headless up to the hub
# (scene 2) or a time bound, printing its transcript, and always stops the server. The player's folders stay
# (VALEMOOR_DEMO_HOME), so a second run is a returning player. A picture of every screen the run passes goes into
# the folder named at the end (VALEMOOR_DEMO_PICTURES=DIR picks it; VALEMOOR_DEMO_PICTURES=0 takes none).
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${VALEMOOR_PRESET:-dev}"
seconds="${VALEMOOR_DEMO_SECONDS:-180}"
home="${VALEMOOR_DEMO_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/valemoor-demo}"
# The demo world's channel account (devserver/data/accounts.json).
uid="${VALEMOOR_DEMO_UID:-demo}"
token="${VALEMOOR_DEMO_TOKEN:-demo-token}"
client_id="${VALEMOOR_DEMO_CLIENT_ID:-1}"
# The road the host plays and where it ends: the hub (scene 2) by default; "none" ends with the script.
script="${VALEMOOR_DEMO_SCRIPT:-scripts/demo.script}"
until_scene="${VALEMOOR_DEMO_UNTIL_SCENE:-2}"
# Seconds since the epoch where the server's and the host's clocks start (the tour meets the world boss's
# evening window with it); empty: the time of day.
clock_start="${VALEMOOR_DEMO_CLOCK_START:-}"

scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target devserver-run valemoor-desktop

build="build/$preset"
server_bin="$build/devserver/devserver-run"
host_bin="$build/desktop/valemoor-desktop"
client="$home/client"
state="$home/server"
logs="$home/logs"
mkdir -p "$client" "$state" "$logs"
run="$(mktemp -d "${TMPDIR:-/tmp}/valemoor-demo.XXXXXX")"

server_pid=""
stop_server() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  server_pid=""
}
trap 'stop_server; rm -rf "$run"' EXIT
trap 'exit 130' INT TERM

data="devserver/data"
if [ ! -d "$data" ]; then
  echo "demo: the demo world ($data) is not there yet; the server starts with an empty one"
  data="$run/empty-world"
  mkdir -p "$data"
fi

# The server writes its platform key when it can; the client needs the public half.
usage="$("$server_bin" 2>&1 || true)"
key_file=""
case "$usage" in *--key-file*) key_file="$run/platform.pem" ;; esac
# A control token of this run for the server and the desktop channel alone, which completes payments with it.
control_token=""
case "$usage" in *--control-token-file*)
  control_token="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
  (umask 077 && printf '%s\n' "$control_token" >"$run/control-token")
  ;;
esac

loop_scale=""
case "$usage" in *--loop-scale*)
  [ "${VALEMOOR_DEMO_REALTIME:-0}" = 1 ] && [ -z "$clock_start" ] || loop_scale=20
  ;;
esac

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# Starts the server on port $1 (0: any free one); false when it did not come up.
start_server() {
  local args=(--data "$data" --state "$state" --port "$1" --port-file "$run/port")
  [ -n "$key_file" ] && args+=(--key-file "$key_file")
  [ -n "$control_token" ] && args+=(--control-token-file "$run/control-token")
  [ -n "$clock_start" ] && args+=(--clock-start "$clock_start")
  # A headless host fast-forwards its clock: a minute of play reaches the server in a second or two.
  [ -n "$loop_scale" ] && args+=(--loop-scale "$loop_scale")
  rm -f "$run/port"
  "$server_bin" "${args[@]}" >"$logs/server.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 100); do
    [ -s "$run/port" ] && return 0
    if ! kill -0 "$server_pid" 2>/dev/null; then
      wait "$server_pid" 2>/dev/null || true
      server_pid=""
      return 1
    fi
    sleep 0.1
  done
  stop_server
  return 1
}

# The last run's port when it is free again: the package version is remembered per address.
port=0
if [ -s "$home/port" ]; then
  last="$(cat "$home/port")"
  if [[ "$last" =~ ^[0-9]+$ ]] && ! port_in_use "$last"; then port="$last"; fi
fi
if ! start_server "$port"; then
  [ "$port" != 0 ] && start_server 0 || { echo "demo: the server did not start; see $logs/server.log" >&2; exit 1; }
fi
port="$(tr -dc '0-9' <"$run/port")"
echo "$port" >"$home/port"
base="http://127.0.0.1:$port"
echo "demo: server $base (log $logs/server.log)"

xml() {
  local s="${1//&/&amp;}"
  s="${s//</&lt;}"
  printf '%s' "${s//>/&gt;}"
}
string_entry() { printf '  <key>%s</key><string>%s</string>\n' "$1" "$(xml "$2")"; }
{
  echo '<?xml version="1.0" encoding="UTF-8"?>'
  echo '<plist version="1.0">'
  echo '<dict>'
  string_entry host "$base"
  printf '  <key>clientID</key><integer>%s</integer>\n' "$client_id"
  string_entry language cn
  string_entry homepage "$base/web/index.html"
  echo '  <key>EnableTapjoy</key><false/>'
  if [ -n "$key_file" ] && [ -s "$key_file" ]; then string_entry platformPublicKey "$(cat "$key_file")"; fi
  string_entry desktopChannelUid "$uid"
  string_entry desktopChannelToken "$token"
  [ -n "$control_token" ] && string_entry desktopControlToken "$control_token"
  string_entry storePage "$base/web/store.html"
  string_entry facebookPage "$base/web/facebook.html"
  echo '</dict>'
  echo '</plist>'
} >"$client/config.plist.tmp"
mv "$client/config.plist.tmp" "$client/config.plist"
[ -n "$key_file" ] && [ ! -s "$key_file" ] && echo "demo: the server wrote no platform key"
[ -z "$key_file" ] && echo "demo: this server cannot hand out its platform key yet (no --key-file)"

host_args=(--seconds "$seconds" --script "$script" --writable "$client/")
[ "$until_scene" != none ] && host_args+=(--until-scene "$until_scene")
[ -n "$clock_start" ] && host_args+=(--clock-start "$clock_start")
pictures="${VALEMOOR_DEMO_PICTURES:-$home/pictures}"
if [ "$pictures" != 0 ]; then
  mkdir -p "$pictures"
  # The last run's pictures go; anything else in the folder stays.
  rm -f "$pictures"/[0-9][0-9][0-9]-scene*.png
  host_args+=(--pictures "$pictures")
fi
# VALEMOOR_DEMO_REALTIME=1: frames on the real clock instead of headless and fast (not with a clock start).
[ "${VALEMOOR_DEMO_REALTIME:-0}" = 1 ] && [ -z "$clock_start" ] || host_args=(--headless "${host_args[@]}")
# VALEMOOR_DEMO_RUNNER: a command the host runs under (a memory probe, a profiler).
read -r -a runner <<<"${VALEMOOR_DEMO_RUNNER:-}"
set +e
"${runner[@]}" "$host_bin" "${host_args[@]}" 2>"$logs/host.log"
rc=$?
set -e
case "$rc" in
  0) [ "$until_scene" = none ] && echo "demo: the player went the whole road" || echo "demo: the player reached the hub" ;;
  3) echo "demo: the road ends before the hub, where the built screens end (the last lines above say where)" ;;
  *) echo "demo: the hub was not reached (exit $rc); logs in $logs" ;;
esac
if [ "$pictures" != 0 ]; then
  echo "demo: pictures of the screens passed ($(find "$pictures" -maxdepth 1 -name '[0-9][0-9][0-9]-scene*.png' | wc -l)) in $pictures"
fi
exit "$rc"
