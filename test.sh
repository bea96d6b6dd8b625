#!/usr/bin/env bash
# Builds Train Ride and runs every test, then builds the libraries and the
# game once more with clang (not tested again: the point is that both
# compilers take the code). On a fresh Debian machine it first installs what
# is missing. `./test.sh --sanitize` runs the tests in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer instead.
#
# Both builds keep line tables only (-g1): enough for a sanitizer's or a
# debugger's stack trace with file and line, at a fraction of the build time
# of full debug information.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup-debian.sh

build=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DTRAINRIDE_WERROR=ON)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-sanitize
  # The benchmarks are built (and measured) in the normal build only.
  options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DTRAINRIDE_WERROR=ON
           -DTRAINRIDE_SANITIZE=ON -DTRAINRIDE_BENCH=OFF)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
# What the steps have cost so far in CPU time: CI's budget is kept in CPU
# minutes, not in wall time. (`times` in this very shell: in a pipe or a
# $(...) it would speak for a subshell that started nothing.)
spent() { echo "test.sh: after $1, CPU time (user system) of this script, then of all it started:"; times; }
jobs=$(nproc)
cmake -S . -B "$build" "${options[@]}"
cmake --build "$build" -j "$jobs"
spent "the $build build"
ctest --test-dir "$build" --output-on-failure -j "$jobs"
spent "its tests"

if [ "${1:-}" != "--sanitize" ]; then
  # Unoptimised and without debug information: the compiler's front end is
  # what is checked, and that is quick.
  cmake -S . -B build-clang -DCMAKE_TOOLCHAIN_FILE=cmake/clang-toolchain.cmake -DCMAKE_BUILD_TYPE=None \
    -DTRAINRIDE_WERROR=ON -DTRAINRIDE_BENCH=OFF
  cmake --build build-clang --target trainride -j "$jobs"
  spent "the clang build"
fi
