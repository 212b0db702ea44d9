#!/usr/bin/env bash
# Keeps the benchmarks working (for CI): builds them and runs each benchmark once, briefly; asserts no figure.
exec "$(dirname "$0")/bench.sh" --smoke "$@"
