#!/usr/bin/env bash
# Runs the Windows build under wine: its tests (the window's on an Xvfb display), then
# stratomat-cli.exe over the real corpus (../shared/corpus, when present) beside the Linux
# build, under identity rules and under a 1:1 rule set; the outputs must be
# byte-identical. The MSI installs silently, its Start-menu entry starts the program, and
# it uninstalls silently.
#   test-windows.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
win=$(cd "$1" && pwd)
linux=$(cd "$2" && pwd)

export WINEDEBUG=-all
export WINEPREFIX=${WINEPREFIX:-$win/wineprefix}
wine=$(command -v wine64 || true)
[ -n "$wine" ] || wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine)

stage() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "== $name: $((SECONDS - start)) s"
}

# wine shows the Unix root as drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Mode 3, every (group, layer) pair to its mirror: code c becomes 255 - c.
write_one_to_one_settings() {
  {
    printf '%s\r\n' 64 64 600 520 200 '' '' 0 80 80 80 80 80 80 0 0 3 -1 -1
    for _ in $(seq 32); do printf -- '-1\r\n-1\r\n'; done
    for code in $(seq 0 255); do printf '%d\r\n%d\r\n' $(((255 - code) / 16)) $(((255 - code) % 16)); done
  } >"$1"
}

compare_corpus() {
  local corpus=$root/../shared/corpus out=$win/corpus-check
  rm -rf "$out"
  mkdir -p "$out"
  write_one_to_one_settings "$out/one-to-one.dat"
  local rules kind failed=0
  for rules in identity one-to-one; do
    local linux_settings=() windows_settings=()
    if [ "$rules" != identity ]; then
      linux_settings=(--settings "$out/one-to-one.dat")
      windows_settings=(--settings "$(windows_path "$out/one-to-one.dat")")
    fi
    for kind in jww jws jwc jwk; do
      [ -d "$corpus/$kind" ] || continue
      local files=("$corpus/$kind"/*) windows_files=() f linux_status=0 windows_status=0
      for f in "${files[@]}"; do windows_files+=("$(windows_path "$f")"); done
      mkdir -p "$out/linux/$rules/$kind" "$out/windows/$rules/$kind"
      "$linux/src/cli/stratomat-cli" convert "${linux_settings[@]}" --to "$out/linux/$rules/$kind" "${files[@]}" \
        >"$out/linux-$rules-$kind.txt" || linux_status=$?
      "$wine" "$win/src/cli/stratomat-cli.exe" convert "${windows_settings[@]}" \
        --to "$(windows_path "$out/windows/$rules/$kind")" "${windows_files[@]}" \
        >"$out/windows-$rules-$kind.txt" || windows_status=$?
      if [ "$linux_status" != "$windows_status" ]; then
        echo "$rules $kind: exit status $linux_status on Linux, $windows_status on Windows" >&2
        failed=1
      fi
      echo "$rules $kind: $(find "$out/windows/$rules/$kind" -type f | wc -l) of ${#files[@]} files written"
    done
  done
  diff -r "$out/linux" "$out/windows" >&2 || failed=1
  [ "$failed" = 0 ] || { echo "The Windows build converts the corpus differently (see $out)." >&2; return 1; }
  echo "Windows and Linux outputs are byte-identical."
}

# Starts the program from its Start-menu entry, as a user does, waits for its window,
# and closes it again.
start_from_shortcut() {
  local shortcut=$1 window="" tries
  if xdotool search --name 'Stratomat Ver' >/dev/null 2>&1; then
    echo "A Stratomat window is open already; the Start-menu entry cannot be told apart." >&2
    return 1
  fi
  # In the background: where the entry leads nowhere, start waits on its error box.
  "$wine" start /unix "$shortcut" >/dev/null 2>&1 &
  local starter=$!
  for tries in $(seq 150); do
    window=$(xdotool search --name 'Stratomat Ver' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.2
  done
  if [ -z "$window" ]; then
    # start runs again as a child of itself, which holds the error box.
    "$wine" taskkill /f /im start.exe >/dev/null 2>&1 || true
    kill "$starter" 2>/dev/null || true
    echo "The Start-menu entry did not start the program." >&2
    return 1
  fi
  wait "$starter" || true
  # Without /f taskkill asks the window to close, as the user does.
  "$wine" taskkill /im stratomat.exe >/dev/null 2>&1 || true
  for tries in $(seq 100); do
    xdotool search --name 'Stratomat Ver' >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  "$wine" taskkill /f /im stratomat.exe >/dev/null 2>&1 || true
  echo "The program started from the Start menu did not close when asked." >&2
  return 1
}

# Installs the MSI silently, finds the program and its Start-menu entry, starts the
# program from that entry, and removes it.
install_and_remove_msi() {
  local msi
  msi=$(ls "$win"/stratomat-*-win64.msi)
  local users=$WINEPREFIX/drive_c/users
  "$wine" msiexec /i "$(windows_path "$msi")" /qn
  local exe shortcut
  exe=$(find "$users" -path '*/AppData/Local/Programs/Stratomat/stratomat.exe' | head -1)
  shortcut=$(find "$users" -path '*/Start Menu/Programs/Stratomat.lnk' | head -1)
  [ -n "$exe" ] || { echo "The MSI did not install stratomat.exe." >&2; return 1; }
  [ -n "$shortcut" ] || { echo "The MSI made no Start-menu entry." >&2; return 1; }
  cmp -s "$exe" "$win/package/Stratomat/stratomat.exe" || { echo "The installed stratomat.exe differs." >&2; return 1; }
  start_from_shortcut "$shortcut"
  "$wine" msiexec /x "$(windows_path "$msi")" /qn
  if [ -e "$exe" ] || [ -e "$shortcut" ]; then
    echo "The MSI left files behind after /x." >&2
    return 1
  fi
  echo "The MSI installs and uninstalls."
}

# The window, closed near the bottom-right of a large screen (and once maximised), comes
# back with its frame wholly on a small one, under openbox, as the Qt window's test checks.
check_window_place() {
  local status=0
  "$root/scripts/placement-under-wm.sh" "$win/src/win/stratomat.exe" "$wine" || status=$?
  [ "$status" = 0 ] || [ "$status" = 77 ]
}

. "$root/scripts/windows-display.sh"
start_windows_display

stage "wine prefix" "$wine" wineboot --init
link_japanese_fonts
stage "tests under wine" ctest --test-dir "$win" --output-on-failure -j "$(nproc)"
stage "window place under wine" check_window_place
stage "installer under wine" install_and_remove_msi
if [ -d "$root/../shared/corpus" ]; then
  stage "corpus under wine" compare_corpus
else
  echo "No corpus at $root/../shared/corpus; skipping the comparison."
fi
