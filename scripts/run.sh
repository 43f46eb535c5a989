#!/usr/bin/env bash
# Sets everything up, builds, and starts Stratomat.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -DSTRATOMAT_TESTS=OFF
if [ -x "$root/build/src/gui/stratomat" ]; then
  exec "$root/build/src/gui/stratomat" "$@"
fi
exec "$root/build/src/cli/stratomat-cli" --help
