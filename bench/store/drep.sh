#!/usr/bin/env bash
# The kill campaign with children: stores (appends of one block, a 10 MB merge appending 600
# blocks, replaces, merges that rebuild the file) killed together with every process they started
# at random moments, each followed by one store more, which must find the old file or the new one
# (a torn append put back) and leave nothing beside it. The test runs a few hundred; this runs
# as many as asked (default 1200) and prints the figures.
#
#   bench/store/drep.sh [RUNS] [BUILD_DIR]    default 1200 runs, build dir build
# The data file goes to TMPDIR (default /tmp): run it on the file system to be measured.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-1200}
build=${2:-build}
bin="$build/tests/store/test_store_processes"
if [ ! -x "$bin" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j6 --target test_store_processes store_child
fi
ROKVAN_KILL_RUNS=$runs ROKVAN_KILL_BLOCKS=600 "$bin" \
  --gtest_filter='KrasjMedBarn.AStoreKilledWithEveryProcessItStartedLeavesTheOldFileOrTheNewOne' |
  grep -E "kill campaign|OK|FAILED|Failure|Expected|Which is"
