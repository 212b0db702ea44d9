#!/usr/bin/env bash
# The demo with a picture of every screen it passes, joined into one contact sheet: a grid of thumbnails with the
# scene names, so one look shows every screen reached. The sheet goes beside the pictures, or to --out FILE.
# Exits with the demo's code (the sheet is made whenever it took a picture).
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${VALEMOOR_PRESET:-dev}"
home="${VALEMOOR_DEMO_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/valemoor-demo}"
pictures="${VALEMOOR_DEMO_PICTURES:-$home/pictures}"
[ "$pictures" = 0 ] && pictures="$home/pictures"
out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out="$2"; shift 2 ;;
    *) echo "usage: scripts/pictures.sh [--out FILE]" >&2; exit 2 ;;
  esac
done
[ -n "$out" ] || out="$pictures/contact-sheet.png"

set +e
VALEMOOR_DEMO_PICTURES="$pictures" scripts/demo.sh
rc=$?
set -e
cmake --build --preset "$preset" --target contact-sheet >/dev/null

shopt -s nullglob
files=("$pictures"/[0-9][0-9][0-9]-scene*.png)
if [ ${#files[@]} -eq 0 ]; then
  echo "pictures: the demo took no picture (exit $rc)" >&2
  exit 1
fi
"build/$preset/tools/contact-sheet" "$out" "${files[@]}"
echo "pictures: ${#files[@]} screens on one sheet: $out"
exit "$rc"
