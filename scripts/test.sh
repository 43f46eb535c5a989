#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: once in a normal build (then the web
# page in Chromium), once cross-built for Windows and run under wine (with the real corpus
# converted by both builds and compared byte for byte), once under AddressSanitizer and
# UndefinedBehaviorSanitizer, the threaded parts under ThreadSanitizer, then each fuzz
# target briefly.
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

# The threaded parts (a run's workers, the pool, the listing, the window's run) under
# ThreadSanitizer; only the test programs that hold them are built.
tsan_build() {
  cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRATOMAT_TSAN=ON
  cmake --build "$root/build-tsan" -j "$(nproc)" --target test_app test_ui test_gui
}
tsan_tests() {
  local TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/scripts/tsan-qt.supp"
  export TSAN_OPTIONS
  "$root/build-tsan/tests/test_app" --gtest_filter='ConversionRun*:RunWorkers*:OrderedPool*:Listing*'
  "$root/build-tsan/tests/test_ui" --gtest_filter='RunThread*:MainWindowController*:FolderLister*:InventoryReading*'
  "$root/build-tsan/tests/gui/test_gui" --gtest_filter='GatedRunTest*:MainWindowTest.Convert*:MainWindowTest.Preview*:MainWindowTest.AFolderIsListed*:MainWindowTest.TheListEmpties*'
}
stage "thread sanitizer build" tsan_build
stage "thread sanitizer tests" tsan_tests

# Every reader under libFuzzer for a bounded time (half a minute each, from the seeds and
# every earlier finding), so that the whole command stays within an hour on a new machine.
stage "fuzz" "$root/scripts/fuzz.sh" "${STRATOMAT_FUZZ_SECONDS:-30}"
echo "== total: $SECONDS s"
