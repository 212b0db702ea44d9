#!/usr/bin/env bash
# The test command: installs what is missing, configures, builds and runs every test (the dev preset:
# Debug with AddressSanitizer and UndefinedBehaviorSanitizer).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
preset="${VALEMOOR_PRESET:-dev}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
