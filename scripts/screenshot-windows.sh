#!/usr/bin/env bash
# Makes the README's picture of the Windows window, docs/window-windows.png: the
# cross-built stratomat.exe under wine on a virtual X server with a window manager,
# listing the sample drawings, as the Linux picture (scripts/screenshot.sh) does.
#   screenshot-windows.sh [WINDOWS_BUILD_DIR]   (default build-windows)
# Needs wine64, xvfb, openbox, xdotool and imagemagick.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-windows}
program=$build/src/win/stratomat.exe
[ -f "$program" ] || { echo "screenshot-windows.sh: no program at $program; build first (scripts/build-windows.sh build-windows)" >&2; exit 1; }
wine=$(command -v wine64 || true)
[ -n "$wine" ] || wine=/usr/lib/wine/wine64
export WINEDEBUG=-all
export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}

work=/var/tmp/stratomat-screenshot-windows
rm -rf "$work"
mkdir -p "$work/図面" "$work/変換後"
trap 'rm -rf "$work"; kill ${windows_display_pids:-} 2>/dev/null || true' EXIT
cp "$program" "$work/stratomat.exe"
corpus=$root/../shared/corpus
if [ -d "$corpus" ]; then
  cp "$corpus"/jww/jwcad711_* "$corpus"/jwc/* "$corpus"/jwk/* "$work/図面/" 2>/dev/null || true
  cp "$corpus"/jws/jdu_[A-F]* "$work/図面/" 2>/dev/null || true
fi

# The settings file, as wine names the folders (Z: is the Unix root): window 760 x 480
# at (40, 40), tree pane 200, filter "Jw_cad ファイル (*.jw?)", no rules set.
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n' | tr 'a-f' 'A-F'; }
windows_path() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }
{
  printf '%s\r\n' 40 40 760 480 200 "$(hex "$(windows_path "$work/図面")")" "$(hex "$(windows_path "$work/変換後")")" 1
  for _ in 1 2 3 4 5 6; do printf '80\r\n'; done
  printf '0\r\n0\r\n0\r\n'
  for _ in $(seq 18 595); do printf -- '-1\r\n'; done
} >"$work/stratomat.dat"

unset DISPLAY
STRATOMAT_SCREEN=840x560x24
export STRATOMAT_SCREEN
. "$root/scripts/windows-display.sh"
start_windows_display
trap 'rm -rf "$work"; kill $windows_display_pids 2>/dev/null || true' EXIT
"$wine" wineboot --init >/dev/null 2>&1 || true
link_japanese_fonts
"$wine" "$work/stratomat.exe" >/dev/null 2>&1 &
windows_display_pids="$! $windows_display_pids"
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name 'Stratomat Ver' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "screenshot-windows.sh: the window did not appear" >&2; exit 1; }
sleep 3  # the tree and the list fill in
mkdir -p "$root/docs"
import -window root -crop 780x520+30+10 +repage "$root/docs/window-windows.png"
echo "screenshot-windows.sh: wrote docs/window-windows.png"
