#!/usr/bin/env bash
# Builds everything and runs every test: first a normal build, then the same tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
# Every tracked C++ file as clang-format writes it, before anything is built.
./scripts/sjekk-format.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROKVAN_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
# The Debian package, installed into a scratch root and checked there.
./tests/pakke/run.sh build

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DROKVAN_SANITIZE=ON -DROKVAN_WERROR=ON \
  -DROKVAN_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"
