#!/usr/bin/env bash
# Checks the window's place under a real window manager (openbox on Xvfb): closed near the
# bottom-right of a 1366x768 screen, once as the user left it and once maximised (and
# stored as large as that screen), then started again on a 1024x600 screen, its frame
# (title bar and border) and its client area must lie wholly on that screen.
#   placement-under-wm.sh PROGRAM [RUNNER...]
# A copy of PROGRAM in a folder of its own keeps its settings file beside it; RUNNER (e.g.
# wine) starts it. Exits 77, skipped, where Xvfb, openbox, xdotool or xprop is missing.
set -euo pipefail
program=$1
shift
runner=("$@")
for tool in Xvfb openbox xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "placement-under-wm.sh: $tool is missing; skipped"; exit 77; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -z "${small_wm:-}" ] || kill -CONT "$small_wm" 2>/dev/null || true
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
# ctest's environment asks Qt for its offscreen platform; this needs the real one.
export QT_QPA_PLATFORM=xcb
name=$(basename "$program")
cp "$program" "$work/$name"
mkdir -p "$work/home"

fail() {
  echo "placement-under-wm.sh: $*" >&2
  exit 1
}

# Starts Xvfb of the given size on a free display, with openbox; sets $display, $wm.
start_display() {
  local size=$1 number=$work/display-$1
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number" >/dev/null 2>&1 &
  pids+=($!)
  local tries=0
  until [ -s "$number" ] || [ $tries -ge 100 ]; do sleep 0.1; tries=$((tries + 1)); done
  [ -s "$number" ] || fail "Xvfb did not start"
  display=:$(head -1 "$number")
  DISPLAY=$display openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  pids+=("$wm")
  tries=0
  until DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    [ $tries -ge 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
}
start_display 1366x768
big=$display
start_display 1024x600
small=$display
small_wm=$wm

# The settings file: the client area 600 x 520 at (64, 64), the rest as the program
# writes it with nothing chosen.
{
  printf '%s\r\n' 64 64 600 520 200 '' '' 0 80 80 80 80 80 80 0 0 0
  for _ in $(seq 18 595); do printf -- '-1\r\n'; done
} >"$work/${name%.*}.dat"

# Starts the program on a display and waits for its window; sets $program_pid, $window.
# With a second argument, the window manager (stopped meanwhile) frames the window only
# half a second after it appears, as on a loaded machine.
start_program() {
  local search=(--onlyvisible)
  if [ -n "${2:-}" ]; then
    kill -STOP "$2"
    search=()
  fi
  (cd "$work" && DISPLAY=$1 HOME=$work/home exec "${runner[@]}" "$work/$name" >/dev/null 2>&1) &
  program_pid=$!
  pids+=("$program_pid")
  window=""
  local tries=0
  until [ -n "$window" ] || [ $tries -ge 150 ]; do
    sleep 0.2
    window=$(DISPLAY=$1 xdotool search "${search[@]}" --name '^Stratomat Ver' 2>/dev/null | head -1) || true
    tries=$((tries + 1))
  done
  if [ -n "${2:-}" ]; then
    sleep 0.5
    kill -CONT "$2"
  fi
  [ -n "$window" ] || fail "the window did not appear"
  # Framed, and a moment for the program to take its place in.
  tries=0
  until DISPLAY=$1 xprop -id "$window" _NET_FRAME_EXTENTS | grep -q ' = ' || [ $tries -ge 50 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  sleep 0.5
}

# The client area and the frame around it, as "left top width height" each; sets $client, $frame.
measure() {
  local info extents l r t b x y w h
  info=$(DISPLAY=$1 xwininfo -id "$window")
  x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  w=$(awk '/Width:/ {print $NF}' <<<"$info")
  h=$(awk '/Height:/ {print $NF}' <<<"$info")
  extents=$(DISPLAY=$1 xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
  IFS=, read -r l r t b <<<"${extents:-0,0,0,0}"
  client="$x $y $w $h"
  frame="$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

inside() {
  local left top width height
  read -r left top width height <<<"$1"
  [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ $((left + width)) -le "$2" ] && [ $((top + height)) -le "$3" ]
}

# Closes the window as the user would (the window manager's Alt+F4), so that it saves its place.
close_program() {
  DISPLAY=$1 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  DISPLAY=$1 xdotool key --clearmodifiers alt+F4
  local tries=0
  while kill -0 "$program_pid" 2>/dev/null; do
    [ $tries -lt 200 ] || fail "the window did not close on $1"
    # A loaded machine may drop the first key press.
    if [ $tries = 50 ]; then
      DISPLAY=$1 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
      DISPLAY=$1 xdotool key --clearmodifiers alt+F4
    fi
    sleep 0.1
    tries=$((tries + 1))
  done
  wait "$program_pid" 2>/dev/null || true
}

saved_place() { head -4 "$work/${name%.*}.dat" | tr -d '\r' | tr '\n' ' '; }

# Started again on the small screen, frame and client must be on it once the window
# manager has framed the window and the program has had its chance to pull it back.
check_on_small_screen() {
  local case=$1 saved
  saved=$(saved_place)
  start_program "$small" "$small_wm"
  local tries=0
  sleep 0.5
  measure "$small"
  until { inside "$client" 1024 600 && inside "$frame" 1024 600; } || [ $tries -ge 20 ]; do
    sleep 0.2
    measure "$small"
    tries=$((tries + 1))
  done
  close_program "$small"
  if inside "$client" 1024 600 && inside "$frame" 1024 600; then
    echo "$case: saved $saved-> on 1024x600 client $client, frame $frame"
  else
    fail "$case: off the 1024x600 screen: client $client, frame $frame"
  fi
}

# Near the bottom-right, as the user dragged it.
start_program "$big"
DISPLAY=$big xdotool windowmove --sync "$window" 700 240 >/dev/null 2>&1 || true
sleep 0.5
close_program "$big"
read -r left top width height <<<"$(saved_place)"
if [ $((left + width)) -le 1024 ] || [ $((top + height)) -le 600 ]; then
  fail "the place saved, $(saved_place), is not near the bottom-right"
fi
cp "$work/${name%.*}.dat" "$work/bottom-right.dat"
check_on_small_screen "bottom-right"

# Maximised, by a double click on its title bar, from the same place.
cp "$work/bottom-right.dat" "$work/${name%.*}.dat"
start_program "$big"
measure "$big"
read -r fx fy fw _ <<<"$frame"
read -r _ cy _ _ <<<"$client"
DISPLAY=$big xdotool mousemove $((fx + fw / 2)) $(((fy + cy) / 2)) click --repeat 2 --delay 100 1
tries=0
until DISPLAY=$big xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED_VERT || [ $tries -ge 30 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
DISPLAY=$big xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED_VERT || fail "the window was not maximised"
sleep 0.3
close_program "$big"
check_on_small_screen "maximised"

# As large as the large screen, as a settings file may hold it: shrunk, frame and all.
{
  printf '%s\r\n' 0 20 1366 740
  tail -n +5 "$work/bottom-right.dat"
} >"$work/${name%.*}.dat"
check_on_small_screen "screen-sized"
