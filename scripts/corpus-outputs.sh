#!/bin/sh
# Converts every file of the corpus with a built stratomat-cli, three ways: identity rules
# (id), a 1:1 pair rule set (pair) and identity rules saved as version 351 (v351); and
# keeps what `info --json` says of each file (info).
# Compare two such folders, made by two builds, with `cmp`/`diff -r`.
#   scripts/corpus-outputs.sh BUILD_DIR OUT_DIR [CORPUS_DIR]
set -eu
build=$1
out=$2
root=$(cd "$(dirname "$0")/.." && pwd)
corpus=${3:-$root/../shared/corpus}
cli=$build/src/cli/stratomat-cli
[ -d "$corpus" ] || { echo "no corpus at $corpus" >&2; exit 0; }
rm -rf "$out"
mkdir -p "$out"
# Each used layer of group 0 moves to a layer of another group, and back: a permutation.
"$cli" rules --write --mode pair --map 0-0:1-1 --map 1-1:0-0 --map 0-1:2-3 --map 2-3:0-1 \
  --map 0-2:F-F --map F-F:0-2 --map 0-8:3-8 --map 3-8:0-8 -- "$out/pair.dat" >/dev/null
mkdir -p "$out/info"
for kind in jww jws jwc jwk; do
  "$cli" info --json -- "$corpus/$kind"/*."$kind" >"$out/info/$kind.json" 2>&1 || true
  sed -i "s|$corpus/||g" "$out/info/$kind.json"
done
for run in id pair v351; do
  for kind in jww jws jwc jwk; do
    mkdir -p "$out/$run/$kind"
    set --
    case $run in
      pair) set -- --settings "$out/pair.dat" ;;
      v351) set -- --save-version 351 --images-beside ;;
    esac
    # Failures are part of the outputs: the report is compared too.
    "$cli" convert "$@" --jobs 1 --json --to "$out/$run/$kind" -- "$corpus/$kind"/*."$kind" \
      >"$out/$run/$kind.json" 2>"$out/$run/$kind.err" || echo "exit $?" >>"$out/$run/$kind.err"
    sed -i "s|$out/||g; s|$corpus/||g" "$out/$run/$kind.json" "$out/$run/$kind.err"
  done
done
