#!/usr/bin/env bash
# The threaded tests under ThreadSanitizer: configures and builds the tsan preset, then runs every test of the
# programs labelled "threads" (those whose tests run the file loader, the task thread, the HTTP and WebSocket
# clients, downloads, the local server or exports called from other threads). A race report fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset tsan >/dev/null
cmake --build --preset tsan
TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1}" ctest --preset tsan --no-tests=error -L threads
