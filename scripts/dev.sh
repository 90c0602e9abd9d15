#!/usr/bin/env bash
# Sets up a Debian 12 machine for Kestrane, builds it, and then either starts it or runs every test.
#   scripts/dev.sh run    build and start Kestrane (any further arguments go to it)
#   scripts/dev.sh test   build and run the whole test suite, then again built with sanitizers, then the
#                         fuzz targets (KESTRANE_PLAIN_ONLY=1: the first run only)
#   scripts/dev.sh package  build a release without the tests and its Debian package,
#                         build-package/kestrane_<version>_<architecture>.deb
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
  desktop-file-utils appstream dbus parallel
  help2man man-db dpkg-dev file lintian
  clang libclang-rt-14-dev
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
    (cd "$build_dir" && xvfb-run -a -s "-screen 0 1600x1200x24" ctest --output-on-failure -j2 "$@")
    [ "${KESTRANE_PLAIN_ONLY:-0}" = 1 ] && exit 0

    # The same suite on a build with AddressSanitizer and UndefinedBehaviorSanitizer, then every fuzz target
    # for a bounded time: any finding fails the run.
    sanitize_dir=${build_dir}-sanitize
    CC=clang CXX=clang++ cmake -S "$here" -B "$sanitize_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DKESTRANE_WERROR=ON -DKESTRANE_SANITIZE=ON -DKESTRANE_FUZZ=ON -DKESTRANE_BUILD_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=0 cmake --build "$sanitize_dir"
    (cd "$sanitize_dir" && xvfb-run -a -s "-screen 0 1600x1200x24" ctest --output-on-failure -j2 "$@")
    "$here/scripts/fuzz.sh" "$sanitize_dir" "${KESTRANE_FUZZ_SECONDS:-30}"
    ;;
  package)
    package_dir=${KESTRANE_PACKAGE_BUILD_DIR:-$here/build-package}
    cmake -S "$here" -B "$package_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DKESTRANE_BUILD_TESTS=OFF
    cmake --build "$package_dir" --target package
    ls "$package_dir"/kestrane_*.deb
    ;;
  *)
    echo "usage: scripts/dev.sh run|test|package" >&2
    exit 2
    ;;
esac
