#!/usr/bin/env bash
# Runs every fuzz target of a build for a bounded time, each from its seed corpus; fails on the first finding.
#   scripts/fuzz.sh BUILD_DIR [SECONDS]      (BUILD_DIR configured with -DKESTRANE_FUZZ=ON)
# One target for longer: BUILD_DIR/fuzz/fuzz_NAME -max_total_time=3600 tests/fuzz/corpus/NAME
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$1
seconds=${2:-30}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=detect_leaks=1
for target in "$build_dir"/fuzz/fuzz_*; do
  name=${target##*/fuzz_}
  # What a run learns stays in a copy: the committed seeds do not change.
  mkdir -p "$work/$name"
  cp "$here/tests/fuzz/corpus/$name"/* "$work/$name/"
  echo "Fuzzing $name for $seconds s"
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work/" \
    "$work/$name" 2>"$work/$name.log" || {
      tail -60 "$work/$name.log"
      for artifact in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
        [ -e "$artifact" ] && { echo "input: $artifact"; base64 "$artifact" | head -20; }
      done
      echo "fuzz_$name found a fault" >&2
      exit 1
    }
  tail -1 "$work/$name.log"
done
