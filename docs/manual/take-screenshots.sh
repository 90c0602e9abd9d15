#!/usr/bin/env bash
# Takes the screenshots of the user manual: starts Kestrane under a virtual X display, drives it with
# xdotool as a person would, and saves each window as a PNG in docs/manual/images.
#   docs/manual/take-screenshots.sh
# Needs xvfb, xdotool and ffmpeg (apt-get install xvfb xdotool ffmpeg) and a built Kestrane
# (KESTRANE_EXE, by default build/kestrane). The demonstration movie is made by ffmpeg and deleted after.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
export KESTRANE_EXE=${KESTRANE_EXE:-$root/build/kestrane}
export KESTRANE_SHOTS=$here/images KESTRANE_DOCS=$root/docs
for tool in xvfb-run xdotool ffmpeg; do
  command -v "$tool" >/dev/null || { echo "take-screenshots.sh: $tool is missing" >&2; exit 1; }
done
[ -x "$KESTRANE_EXE" ] || { echo "take-screenshots.sh: no Kestrane at $KESTRANE_EXE" >&2; exit 1; }
mkdir -p "$KESTRANE_SHOTS"

xvfb-run -a -s "-screen 0 1280x900x24" bash -euo pipefail -c '
  work=$(mktemp -d)
  trap "kill \$app 2>/dev/null || true; rm -rf \"\$work\"" EXIT
  # Settings of its own, so the shots never depend on (or change) the user'"'"'s.
  export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache LC_ALL=C.UTF-8 LANGUAGE=en
  export KESTRANE_INSTANCE_SOCKET=$work/kestrane.socket

  movie="$work/Holiday by the sea.mov"
  ffmpeg -loglevel error -f lavfi -i testsrc2=size=720x576:rate=25:duration=20 \
    -f lavfi -i sine=frequency=440:sample_rate=48000:duration=20 \
    -c:v mpeg4 -q:v 3 -c:a pcm_s16le "$movie"

  # shot NAME WINDOW: saves what the window shows, the pointer included.
  shot() {
    eval "$(xdotool getwindowgeometry --shell "$2")"
    ffmpeg -loglevel error -y -f x11grab -video_size "${WIDTH}x${HEIGHT}" -i "$DISPLAY+$X,$Y" -frames:v 1 \
      "$KESTRANE_SHOTS/$1.png"
    echo "saved $KESTRANE_SHOTS/$1.png"
  }
  # window TITLE: the visible window of that title, waiting for it to appear.
  window() {
    for _ in $(seq 50); do
      id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)
      [ -n "$id" ] && { sleep 0.5; echo "$id"; return; }
      sleep 0.2
    done
    echo "no window \"$1\" appeared" >&2
    return 1
  }

  "$KESTRANE_EXE" "$movie" >"$work/kestrane.log" 2>&1 &
  app=$!
  main=$(window "^Kestrane$")
  sleep 3
  eval "$(xdotool getwindowgeometry --shell "$main")"
  xdotool mousemove $((X + WIDTH - 40)) $((Y + HEIGHT / 2))
  shot main-window "$main"
  cp "$KESTRANE_SHOTS/main-window.png" "$KESTRANE_DOCS/main-window.png"

  # The crop window, opened with the Crop… button, two crop lines moved.
  eval "$(xdotool getwindowgeometry --shell "$main")"
  xdotool mousemove $((X + 735)) $((Y + 321)) click 1
  crop=$(window "^Crop$")
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$crop")"
  xdotool mousemove $((X + 377)) $((Y + HEIGHT - 97)) click --repeat 3 1 type 48
  xdotool key Return
  xdotool mousemove $((X + 598)) $((Y + HEIGHT - 97)) click --repeat 3 1 type 96
  xdotool key Return
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 3))
  sleep 0.5
  shot crop-window "$crop"
  xdotool key Escape
  sleep 0.5

  # The Help menu, taken over the main window.
  xdotool windowfocus --sync "$main"
  xdotool key alt+h
  sleep 1
  shot help-menu "$main"
  xdotool key Escape

  # The about box, the pointer on the web site of the credits.
  xdotool key alt+h a
  about=
  for _ in $(seq 50); do
    about=$(xdotool search --onlyvisible --name "^Kestrane$" | grep -v "^$main$" | tail -1 || true)
    [ -n "$about" ] && break
    sleep 0.2
  done
  [ -n "$about" ] || { echo "the about box did not open" >&2; exit 1; }
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$about")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + 247))
  sleep 1
  shot about-box "$about"

  # Back on the main window: what the QuickTime button says of the chosen output.
  xdotool key Escape
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$main")"
  xdotool mousemove $((X + 200)) $((Y + HEIGHT - 30)) click 1
  xdotool mousemove $((X + 458)) $((Y + 763)) click 1
  sleep 1
  shot compatibility "$main"

  # The main window on a French desktop, for the README.
  kill $app
  wait $app 2>/dev/null || true
  LANGUAGE=fr "$KESTRANE_EXE" "$movie" >"$work/kestrane-fr.log" 2>&1 &
  app=$!
  main=$(window "^Kestrane$")
  sleep 3
  eval "$(xdotool getwindowgeometry --shell "$main")"
  xdotool mousemove $((X + WIDTH - 40)) $((Y + HEIGHT / 2))
  shot main-window-fr "$main"
  mv "$KESTRANE_SHOTS/main-window-fr.png" "$KESTRANE_DOCS/main-window-fr.png"
'

# The queue window at work (a movie done, one running with its time left, one waiting, one failed) is pictured
# by its test, which makes its own movies and jobs.
queue_test=$(dirname "$KESTRANE_EXE")/tests/tst_queuejobs
if [ -x "$queue_test" ]; then
  work=$(mktemp -d)
  HOME=$work KESTRANE_RESOURCES_DIR=$(dirname "$KESTRANE_EXE")/Resources KESTRANE_SCREENSHOT_DIR=$KESTRANE_SHOTS \
    LC_ALL=C.UTF-8 LANGUAGE=en QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1200x24" "$queue_test" screenshot
  rm -rf "$work"
  cp "$KESTRANE_SHOTS/queue-window.png" "$KESTRANE_DOCS/queue-window.png"
else
  echo "take-screenshots.sh: build tst_queuejobs for the queue window's picture" >&2
fi
