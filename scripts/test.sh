#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: once in a normal build (then the web
# page in Chromium), once cross-built for Windows and run under wine (with the real corpus
# converted by both builds and compared byte for byte), once under AddressSanitizer and
# UndefinedBehaviorSanitizer, then each fuzz target briefly.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

stage() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "== stage $name: $((SECONDS - start)) s"
}

stage "build" "$root/scripts/build.sh" "$root/build-test"
stage "tests" ctest --test-dir "$root/build-test" --output-on-failure -j "$(nproc)"
# The web page, built with emscripten and run in Chromium.
stage "web" "$root/scripts/test-web.sh" "$root/build-test"
# The command line and the tests, cross-built for 64-bit Windows and run under wine.
stage "windows build" "$root/scripts/build-windows.sh" "$root/build-windows"
stage "windows tests" "$root/scripts/test-windows.sh" "$root/build-windows" "$root/build-test"

stage "sanitizer build" "$root/scripts/build.sh" "$root/build-asan" -DSTRATOMAT_SANITIZE=ON
stage "sanitizer tests" ctest --test-dir "$root/build-asan" --output-on-failure -j "$(nproc)"

# Every reader under libFuzzer for a bounded time (about a minute each).
stage "fuzz" "$root/scripts/fuzz.sh" "${STRATOMAT_FUZZ_SECONDS:-60}"
echo "== total: $SECONDS s"
