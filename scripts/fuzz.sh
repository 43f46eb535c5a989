#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while on its seeds.
#   fuzz.sh [SECONDS_PER_TARGET]   (default 60)
# Findings are left as crash-* files in build-fuzz/findings/<target>/ and fail the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ not found; fuzzing skipped"
  exit 0
fi
build=$root/build-fuzz
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSTRATOMAT_FUZZ=ON -DSTRATOMAT_SANITIZE=ON -DSTRATOMAT_TESTS=OFF -DSTRATOMAT_GUI=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
"$build/fuzz/make_seeds" "$build/fuzz/seeds"
status=0
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] && [ -f "$target" ] || continue
  name=$(basename "$target")
  kind=${name#fuzz_}
  corpus=$build/corpus/$kind
  findings=$build/findings/$kind
  mkdir -p "$corpus" "$findings"
  seeds=()
  [ -d "$root/fuzz/regressions/$kind" ] && seeds+=("$root/fuzz/regressions/$kind")
  [ -d "$build/fuzz/seeds/$kind" ] && seeds+=("$build/fuzz/seeds/$kind")
  # Real files made by Jw_cad, when the shared corpus is present: the listing target reads
  # every kind, the settings target has none.
  corpus_root=$root/../shared/corpus
  if [ -d "$corpus_root" ]; then
    case $kind in
      jww|jws|jwc|jwk) [ -d "$corpus_root/$kind" ] && seeds+=("$corpus_root/$kind") ;;
      listing) for k in jww jws jwc jwk; do [ -d "$corpus_root/$k" ] && seeds+=("$corpus_root/$k"); done ;;
    esac
  fi
  echo "== $name for ${seconds}s"
  if ! "$target" "$corpus" "${seeds[@]}" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=1024 \
       -timeout=30 -artifact_prefix="$findings/" -print_final_stats=1 2>"$build/$name.log"; then
    echo "$name: FINDING (see $findings and $build/$name.log)"
    tail -40 "$build/$name.log"
    status=1
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb|cov:" "$build/$name.log" | tail -3 || true
done
exit $status
