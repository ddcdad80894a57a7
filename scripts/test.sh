#!/usr/bin/env bash
# Runs every test: a normal build with all tests (the window tests under
# Xvfb), then a build with AddressSanitizer and UndefinedBehaviorSanitizer
# that runs the tests again without the window tests, then Release builds
# with GCC and with clang, so that the code stays free of warnings at every
# optimisation level. Every build treats warnings as errors. Installs what
# is missing first. No display and no sound card are needed: Xvfb is
# started here and OpenAL Soft writes to its null output.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

if [ "$(id -u)" -eq 0 ]; then
  bash scripts/install-deps.sh >/tmp/zyl59-install.log 2>&1 || {
    cat /tmp/zyl59-install.log
    exit 1
  }
fi

export ALSOFT_DRIVERS=null
jobs=$(nproc)

echo "== normal build"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZYL59_WERROR=ON >/dev/null
cmake --build build-test -j"$jobs"
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir build-test --output-on-failure -j"$jobs"

echo "== sanitizer build"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DZYL59_SANITIZE=ON -DZYL59_WERROR=ON >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE window

release_build() {
  local name=$1 compiler=$2
  echo "== release build with $name"
  cmake -S . -B "build-release-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER="$compiler" -DZYL59_WERROR=ON >/dev/null
  cmake --build "build-release-$name" -j"$jobs"
  ctest --test-dir "build-release-$name" --output-on-failure -j"$jobs" -LE window
}
release_build gcc g++
release_build clang clang++

echo "== all tests passed"
