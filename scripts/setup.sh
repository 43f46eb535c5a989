#!/usr/bin/env bash
# Installs what building and testing Stratomat needs on a Debian machine, if missing.
set -euo pipefail

packages=(g++ clang libclang-rt-dev cmake ninja-build pkg-config libgtest-dev libbenchmark-dev qt6-base-dev
  qt6-translations-l10n fonts-noto-cjk xvfb xauth g++-mingw-w64-x86-64-posix googletest wine64 emscripten chromium
  chromium-driver python3-selenium hyperfine time wixl openbox xdotool x11-utils imagemagick zip nlohmann-json3-dev
  libcli11-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
