#!/usr/bin/env bash
# Starts Kestrane under a virtual X display and saves a picture of the screen.
#   scripts/screenshot.sh OUT.png [arguments for kestrane]
set -euo pipefail
out=$(realpath -m "$1")
shift
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
exe=${KESTRANE_EXE:-$here/build/kestrane}
export KESTRANE_SHOT_OUT=$out KESTRANE_SHOT_DELAY=${KESTRANE_SHOT_DELAY:-4}
xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
  "$0" "$@" &
  app=$!
  sleep "$KESTRANE_SHOT_DELAY"
  ffmpeg -loglevel error -y -f x11grab -video_size 1280x900 -i "$DISPLAY" -frames:v 1 "$KESTRANE_SHOT_OUT"
  kill "$app"
' "$exe" "$@"
