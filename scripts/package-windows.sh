#!/usr/bin/env bash
# Packs a Windows build (scripts/build-windows.sh) as the portable zip
# stratomat-<version>-win64.zip (Stratomat\stratomat.exe, stratomat-cli.exe, readme.txt)
# and the per-user installer stratomat-<version>-win64.msi, both in the build folder.
#   package-windows.sh WINDOWS_BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(cd "$1" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")
name=stratomat-$version-win64
stage=$dir/package/Stratomat
rm -rf "$dir/package"
mkdir -p "$stage"
x86_64-w64-mingw32-strip -o "$stage/stratomat.exe" "$dir/src/win/stratomat.exe"
x86_64-w64-mingw32-strip -o "$stage/stratomat-cli.exe" "$dir/src/cli/stratomat-cli.exe"
# UTF-8 with a byte-order mark and CR LF, as Notepad reads Japanese without guessing.
{ printf '\xef\xbb\xbf'; sed "s/@VERSION@/$version/" "$root/packaging/windows/readme.txt.in"; } >"$stage/readme.txt"

rm -f "$dir/$name.zip"
(cd "$dir/package" && zip -q -r -X "$dir/$name.zip" Stratomat)
# wixl takes the files' paths relative to where it runs.
packaging=$(realpath --relative-to="$dir" "$root/packaging/windows")
(cd "$dir" && wixl -a x64 -D Version="$version" -D StageDir=package/Stratomat -D IconFile="$packaging/stratomat.ico" \
  -o "$name.msi" "$packaging/stratomat.wxs")
echo "$dir/$name.zip"
echo "$dir/$name.msi"
