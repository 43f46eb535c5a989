#!/usr/bin/env bash
# Builds the web page into one folder: build-web.sh DIR [cmake options...]
# The core and the page's entry layer are compiled with Debian's emscripten; DIR then
# holds index.html with everything inside it, so it opens from disk or any static host.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=$1
shift
objects=${STRATOMAT_WEB_BUILD:-$root/build-wasm}
# Debian's emscripten finds its JavaScript packages there, whatever node is first on PATH.
export NODE_PATH=/usr/share/nodejs
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! emcmake cmake -S "$root" -B "$objects" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
cmake --build "$objects" -j "$(nproc)"
mkdir -p "$site"
/usr/bin/python3 "$root/web/assemble.py" "$objects/src/web/stratomat-web.js" "$root/web" "$site"
