#!/usr/bin/env bash
# Builds everything and runs every test: first a normal build, then the same tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer. Installs what is missing first.
# The tests draw with the project's own font sets (tests/fonts/), never with whatever fonts the
# machine has: all of them with fonts-dejavu-core alone, and those that depend on the fonts once
# more with a desktop's mix.
set -euo pipefail
cd "$(dirname "$0")"

stages=(
  "installing what the build and the tests need"
  "checking the format of the C++ files"
  "building"
  "running the tests (font set dejavu)"
  "running the font-dependent tests again (font set desktop)"
  "checking the Debian package"
  "building with the sanitizers"
  "running the tests with the sanitizers (font set dejavu)"
)
stage=0
stage() {
  stage=$((stage + 1))
  echo
  echo "=== test.sh: stage $stage of ${#stages[@]}: ${stages[$((stage - 1))]}"
}
finished() {
  local rc=$?
  if [ "$rc" -ne 0 ] && [ "$stage" -gt 0 ]; then
    echo
    echo "=== test.sh: FAILED in stage $stage of ${#stages[@]}: ${stages[$((stage - 1))]}" >&2
    if [ "$stage" -lt ${#stages[@]} ]; then
      echo "=== test.sh: these stages did not run:" >&2
      for ((i = stage; i < ${#stages[@]}; i++)); do echo "    $((i + 1)). ${stages[$i]}" >&2; done
    fi
  elif [ "$rc" -eq 0 ]; then
    echo
    echo "=== test.sh: all ${#stages[@]} stages passed"
  fi
}
trap finished EXIT

fonts_dejavu="$PWD/tests/fonts/dejavu.conf"
fonts_desktop="$PWD/tests/fonts/desktop.conf"

stage
./scripts/install-deps.sh

stage
# Every tracked C++ file as clang-format writes it, before anything is built.
./scripts/sjekk-format.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export FONTCONFIG_FILE="$fonts_dejavu"

stage
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROKVAN_WERROR=ON >/dev/null
cmake --build build -j"$jobs"

stage
ctest --test-dir build --output-on-failure -j"$jobs"

stage
# The desktop set must really be there, or this run would only repeat the one before.
for family in "Noto Sans Mono" "Nimbus Mono PS" "Liberation Mono" "DejaVu Sans Mono"; do
  if ! FONTCONFIG_FILE="$fonts_desktop" fc-list : family | grep -qx "$family"; then
    echo "font set desktop: \"$family\" is not installed (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
done
FONTCONFIG_FILE="$fonts_desktop" ctest --test-dir build --output-on-failure -j"$jobs" -L fonts

stage
# The Debian package, installed into a scratch root and checked there.
./tests/pakke/run.sh build

stage
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DROKVAN_SANITIZE=ON -DROKVAN_WERROR=ON \
  -DROKVAN_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"

stage
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"
