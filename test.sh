#!/usr/bin/env bash
# Builds Train Ride and runs every test, then builds the libraries and the
# game once more with clang (not tested again: the point is that both
# compilers take the code). On a fresh Debian machine it first installs what
# is missing. `./test.sh --sanitize` runs the tests in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer instead.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup-debian.sh

build=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAINRIDE_WERROR=ON)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-sanitize
  options+=(-DTRAINRIDE_SANITIZE=ON)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
jobs=$(nproc)
cmake -S . -B "$build" "${options[@]}"
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

if [ "${1:-}" != "--sanitize" ]; then
  # Unoptimised: the compiler's front end is what is checked, and that is quick.
  cmake -S . -B build-clang -DCMAKE_TOOLCHAIN_FILE=cmake/clang-toolchain.cmake -DCMAKE_BUILD_TYPE=Debug \
    -DTRAINRIDE_WERROR=ON
  cmake --build build-clang --target trainride -j "$jobs"
fi
