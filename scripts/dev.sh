#!/usr/bin/env bash
# Sets up a Debian 12 machine for Kestrane, builds it, and then either starts it or runs every test.
#   scripts/dev.sh run    build and start Kestrane (any further arguments go to it)
#   scripts/dev.sh test   build and run the whole test suite
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${KESTRANE_BUILD_DIR:-$here/build}
mode=${1:-run}
shift || true

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-qpa-plugins
  qt6-translations-l10n
  qt6-multimedia-dev libqt6svg6 libgl-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev ffmpeg
  gstreamer1.0-libav gstreamer1.0-plugins-good gstreamer1.0-plugins-base
  curl xvfb xauth fonts-dejavu-core python3
  desktop-file-utils appstream dbus
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

case "$mode" in
  run)
    cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$build_dir"
    exec "$build_dir/kestrane" "$@"
    ;;
  test)
    cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRANE_WERROR=ON
    cmake --build "$build_dir"
    cd "$build_dir"
    exec xvfb-run -a -s "-screen 0 1600x1200x24" ctest --output-on-failure -j2 "$@"
    ;;
  *)
    echo "usage: scripts/dev.sh run|test" >&2
    exit 2
    ;;
esac
