#!/usr/bin/env bash
# Builds the web page and checks it in Chromium against the command line's outputs:
#   test-web.sh [NATIVE_BUILD_DIR]
# NATIVE_BUILD_DIR (default build-test) must hold stratomat-cli and write_web_samples.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
native=${1:-$root/build-test}
site=$root/build-web-site
"$root/scripts/build-web.sh" "$site"
/usr/bin/python3 "$root/tests/web/browser_test.py" --site "$site" \
  --cli "$native/src/cli/stratomat-cli" --samples-tool "$native/tests/write_web_samples" \
  --corpus "$root/../shared/corpus" --screenshot "$root/docs/web.png"
