#!/usr/bin/env bash
# Whole-process figures of the command line beside their floors (what the same work
# costs without Stratomat), as ratios. Makes its own inputs; not part of the tests.
#
#   scripts/bench.sh [--build DIR] [--cli FILE] [--work DIR] [--entities N] [--runs N] [--only LIST]
#
#   --build DIR     a Release build folder (default build; configured when missing)
#   --cli FILE      the command line to measure (default: DIR's), e.g. an earlier build's,
#                   to set figures before and after a change side by side
#   --work DIR      where the inputs and outputs go (default /tmp/stratomat-bench)
#   --entities N    entities of the large drawing (default 1500000, about 190 MB); the
#                   scaling figures use N/16, N/4 and N
#   --runs N        runs per figure, the median is shown (default 5)
#   --only LIST     comma-separated parts: large, scale, batch, list (default all)
#
# Real-size drawings are copies of ../shared/corpus/jww beside the project (or $STRATOMAT_CORPUS/jww)
# when present, else generated drawings of about 110 KB.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
cli=""
work=/tmp/stratomat-bench
entities=1500000
runs=5
only=large,scale,batch,list
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --cli) cli=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --entities) entities=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    -h | --help) sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "bench.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done
corpus=${STRATOMAT_CORPUS:-$root/../shared/corpus}/jww
for tool in hyperfine /usr/bin/time python3; do
  command -v "$tool" >/dev/null || { echo "bench.sh: $tool is missing; run scripts/setup.sh" >&2; exit 2; }
done

if [ ! -f "$build/CMakeCache.txt" ]; then
  "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DSTRATOMAT_GUI=OFF
fi
cmake --build "$build" -j 2 --target stratomat-cli bench_make_drawing bench_read_files bench_durable_copy >/dev/null
[ -n "$cli" ] || cli=$build/src/cli/stratomat-cli
make_drawing=$build/bench/bench_make_drawing
read_files=$build/bench/bench_read_files
durable_copy=$build/bench/bench_durable_copy
cli_jobs=()
# grep reads all the help (-q would stop early and, under pipefail, fail the pipe).
"$cli" convert --help | grep -- '--jobs' >/dev/null && cli_jobs=(1 2)

mkdir -p "$work"
out=$work/out
results=$work/results.tsv
: >"$results"

# Median wall seconds of a command (hyperfine, one warm-up run); prepare runs before each.
median() {
  local prepare=$1
  shift
  hyperfine --style none --warmup 1 --runs "$runs" --prepare "$prepare" --export-json "$work/h.json" "$*" \
    >/dev/null 2>&1 || { echo "bench.sh: failed: $*" >&2; exit 1; }
  python3 -c 'import json,sys; print("%.3f" % json.load(open(sys.argv[1]))["results"][0]["median"])' "$work/h.json"
}

# Median peak resident set of a command, in MB.
peak_mb() {
  local prepare=$1
  shift
  local values=()
  for _ in $(seq "$runs"); do
    bash -c "$prepare"
    /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>&1
    values+=("$(cat "$work/rss")")
  done
  printf '%s\n' "${values[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.0f", a[int((NR+1)/2)]/1024}'
}

row() {  # work, stratomat, floor, ratio, goal
  printf '%s\t%s\t%s\t%s\t%s\n' "$@" | tee -a "$results" | column -t -s $'\t'
}
ratio() { python3 -c "import sys; print('%.2f×' % (float(sys.argv[1]) / float(sys.argv[2])))" "$1" "$2"; }
part() { [[ ",$only," == *",$1,"* ]]; }
clean_out="rm -rf $out && mkdir -p $out"

drawing() {  # entities, path: generated once
  [ -f "$2" ] || "$make_drawing" "$1" "$2"
}

echo "== Stratomat $(git -C "$root" rev-parse --short HEAD), $(nproc) cores, medians of $runs runs"
printf 'work\tstratomat\tfloor\tratio\tgoal\n' | column -t -s $'\t'

if part large; then
  large=$work/large-$entities.jww
  drawing "$entities" "$large"
  mb=$(du -m "$large" | cut -f1)
  t=$(median "$clean_out" "$cli" convert --to "$out" "$large")
  # The program makes every output durable: a copy that does the same is the floor; the
  # in-kernel cp, which leaves the bytes in memory, is shown beside it.
  d=$(median "$clean_out" "$durable_copy" "$out" "$large")
  row "convert large ($entities entities, $mb MB)" "${t}s" "copy+fsync ${d}s" "$(ratio "$t" "$d")" "≤1.5×"
  c=$(median "$clean_out" cp "$large" "$out/")
  row "convert large, vs an in-kernel cp" "${t}s" "cp ${c}s" "$(ratio "$t" "$c")" "-"
  rss=$(peak_mb "$clean_out" "$cli" convert --to "$out" "$large")
  row "peak RSS, large" "${rss} MB" "file ${mb} MB" "$(ratio "$rss" "$mb")" "≤1.1×"
fi

if part scale; then
  base=""
  for f in 1 4 16; do
    n=$((entities * f / 16))
    d=$work/scale-$n.jww
    drawing "$n" "$d"
    t=$(median "$clean_out" "$cli" convert --to "$out" "$d")
    [ -n "$base" ] || base=$t
    row "convert ${f}× ($n entities)" "${t}s" "1×: ${base}s" "$(ratio "$t" "$base")" "≤$((f + f / 16))×"
  done
fi

# Real-size drawings: the corpus copied round-robin, or generated ones of about 110 KB.
real_set() {  # count, folder
  local count=$1 dir=$2
  [ -f "$dir/.complete" ] && return
  rm -rf "$dir" && mkdir -p "$dir"
  local sources=()
  if [ -d "$corpus" ]; then
    sources=("$corpus"/*.jww)
  else
    drawing 850 "$work/real-size.jww"
    sources=("$work/real-size.jww")
  fi
  for i in $(seq "$count"); do
    cp "${sources[$(((i - 1) % ${#sources[@]}))]}" "$dir/d$i.jww"
  done
  touch "$dir/.complete"
}

if part batch; then
  set1000=$work/real-1000
  real_set 1000 "$set1000"
  r=$(median : "$read_files" "$set1000"/*.jww)
  if [ ${#cli_jobs[@]} -eq 0 ]; then
    t=$(median "$clean_out" "$cli" convert --to "$out" "$set1000"/*.jww)
    row "batch 1000 drawings" "${t}s" "read ${r}s" "$(ratio "$t" "$r")" "≤1.2×"
  fi
  for j in "${cli_jobs[@]}"; do
    t=$(median "$clean_out" "$cli" convert --jobs "$j" --to "$out" "$set1000"/*.jww)
    row "batch 1000 drawings, $j worker(s)" "${t}s" "read ${r}s" "$(ratio "$t" "$r")" "≤1.2×"
  done
  # The floor of a durable batch: every file copied, then one flush of the file system.
  d=$(median "$clean_out" "$durable_copy" --one-flush "$out" "$set1000"/*.jww)
  row "batch 1000 drawings, vs copies + one flush" "${t}s" "copy+syncfs ${d}s" "$(ratio "$t" "$d")" "≤1.3×"
  d=$(median "$clean_out" "$durable_copy" "$out" "$set1000"/*.jww)
  row "batch 1000 drawings, vs copies flushed each" "${t}s" "copy+fsync ${d}s" "$(ratio "$t" "$d")" "-"
fi

if part list; then
  set5000=$work/real-5000
  real_set 5000 "$set5000"
  r=$(median : "$read_files" --prefix 65536 "$set5000")
  if [ ${#cli_jobs[@]} -eq 0 ]; then
    t=$(median : "$cli" list "$set5000")
    row "list 5000 drawings" "${t}s" "64 KiB reads ${r}s" "$(ratio "$t" "$r")" "≤1.2×"
  fi
  for j in "${cli_jobs[@]}"; do
    t=$(median : "$cli" list --jobs "$j" "$set5000")
    row "list 5000 drawings, $j worker(s)" "${t}s" "64 KiB reads ${r}s" "$(ratio "$t" "$r")" "≤1.2×"
  done
fi
rm -rf "$out"
echo "== rows also in $results"
