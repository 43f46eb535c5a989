#!/usr/bin/env bash
# Makes the README's picture of the window, docs/window.png: the built program under a
# virtual X server with a window manager, in Japanese, listing the sample drawings.
#   screenshot.sh [BUILD_DIR]   (default build; the program is BUILD_DIR/src/gui/stratomat)
# Needs xvfb, openbox, xdotool and imagemagick, and the ja_JP.UTF-8 locale.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
program=$build/src/gui/stratomat
[ -x "$program" ] || { echo "screenshot.sh: no program at $program; build first (scripts/build.sh build)" >&2; exit 1; }
for tool in Xvfb openbox xdotool import; do
  command -v "$tool" >/dev/null || { echo "screenshot.sh: $tool is missing (apt-get install xvfb openbox xdotool imagemagick)" >&2; exit 1; }
done

# A fixed, quiet place, so the tree and the folder names in the picture stay the same.
work=/var/tmp/stratomat-screenshot
rm -rf "$work"
mkdir -p "$work/図面" "$work/変換後"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A copy of its own keeps the settings file beside it, away from the build.
cp "$program" "$work/stratomat"
# Some of Jw_cad's own sample drawings and figures, when the shared corpus is there.
corpus=$root/../shared/corpus
if [ -d "$corpus" ]; then
  cp "$corpus"/jww/jwcad711_* "$corpus"/jwc/* "$corpus"/jwk/* "$work/図面/" 2>/dev/null || true
  cp "$corpus"/jws/jdu_[A-F]* "$work/図面/" 2>/dev/null || true
fi

# The settings file: window 760 x 480 at (40, 40), tree pane 200, the folders, filter
# "Jw_cad ファイル (*.jw?)", then the rest as the program writes it with no rules set.
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n' | tr 'a-f' 'A-F'; }
{
  printf '%s\r\n' 40 40 760 480 200 "$(hex "$work/図面")" "$(hex "$work/変換後")" 1
  for _ in 1 2 3 4 5 6; do printf '80\r\n'; done
  printf '0\r\n0\r\n0\r\n'
  for _ in $(seq 18 595); do printf -- '-1\r\n'; done
} >"$work/stratomat.dat"

display_number=90
while [ -e "/tmp/.X11-unix/X$display_number" ] || [ -e "/tmp/.X$display_number-lock" ]; do
  display_number=$((display_number + 1))
done
display=:$display_number
Xvfb "$display" -screen 0 840x560x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
DISPLAY=$display LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 "$work/stratomat" >/dev/null 2>&1 &
pids+=($!)
window=""
for _ in $(seq 50); do
  window=$(DISPLAY=$display xdotool search --name 'Stratomat Ver' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "screenshot.sh: the window did not appear" >&2; exit 1; }
sleep 2  # the tree and the list fill in
mkdir -p "$root/docs"
# The window with its frame: a little more than the client area the settings give.
DISPLAY=$display import -window root -crop 780x520+30+10 +repage "$root/docs/window.png"
echo "screenshot.sh: wrote docs/window.png"
