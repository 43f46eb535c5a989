#!/usr/bin/env bash
# Cross-builds for 64-bit Windows the window stratomat.exe (Win32, not Qt: STRATOMAT_GUI
# is the Qt window), stratomat-cli.exe and the tests, then packs the zip and the MSI:
# build-windows.sh DIR [cmake options...]. The programs are linked statically.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DSTRATOMAT_GUI=OFF -DSTRATOMAT_GTEST_SOURCE=/usr/src/googletest "$@"
cmake --build "$dir" -j "$(nproc)"
"$root/scripts/package-windows.sh" "$dir"
