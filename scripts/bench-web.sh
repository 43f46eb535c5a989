#!/usr/bin/env bash
# Measures the web page's budgets (weight, start-up, conversion time against the CLI):
#   bench-web.sh [NATIVE_BUILD_DIR] [page_bench.py options...]
# NATIVE_BUILD_DIR (default build) must hold stratomat-cli and write_web_samples.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
native=${1:-$root/build}
shift || true
site=$root/build-web-site
"$root/scripts/build-web.sh" "$site"
/usr/bin/python3 "$root/bench/web/page_bench.py" --site "$site" --cli "$native/src/cli/stratomat-cli" \
  --samples-tool "$native/tests/write_web_samples" --corpus "$root/../shared/corpus" "$@"
