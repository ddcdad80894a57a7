#!/usr/bin/env bash
# Builds kv4 into build/ and places beside it a zyl59.ini that names the
# bundled examples/ folder as the source directory.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"
printf 'SRC=%s/examples/\r\n' "$top" > "$build/zyl59.ini"
echo "built $build/kv4"
