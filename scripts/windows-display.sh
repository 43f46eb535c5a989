# Sourced by the scripts that open Win32 windows under wine: wine 8 cannot create a window
# without an X display, so unless DISPLAY is set this starts Xvfb on a free display with
# openbox (frames, focus, and windows that close without waiting for a window manager),
# stopped again when the script exits.
start_windows_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  local n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "${STRATOMAT_SCREEN:-1280x1024x24}" -nolisten tcp >/dev/null 2>&1 &
  windows_display_pids=$!
  export DISPLAY=":$n"
  local tries=0
  until xdpyinfo >/dev/null 2>&1 || [ $tries -ge 50 ]; do sleep 0.1; tries=$((tries + 1)); done
  openbox >/dev/null 2>&1 &
  windows_display_pids="$windows_display_pids $!"
  trap 'kill $windows_display_pids 2>/dev/null || true' EXIT
}

# The system's own dialogs (message boxes, the task dialog) draw in the message font,
# Tahoma in a new wine prefix, which has no Japanese: link it to Noto Sans CJK JP, as a
# Japanese Windows links its UI fonts to its Japanese ones. Needs WINEPREFIX and $wine.
link_japanese_fonts() {
  local face key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
  for face in Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "Segoe UI"; do
    "$wine" reg add "$key" /v "$face" /t REG_MULTI_SZ /d 'NotoSansCJK-Regular.ttc,Noto Sans CJK JP' /f >/dev/null 2>&1
  done
}
