#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) in
# build-fuzz and runs each on a copy of its seed corpus, all targets side by side.
#
#   fuzz/run.sh [seconds per target] [target ...]
#
#   FUZZ_SECONDS  time per target when not given as the first argument (default 60)
#   FUZZ_WORKERS  processes per target (default 1; more uses libFuzzer's fork mode)
#   FUZZ_KEEP     when set, the folder with the grown corpora and logs is kept and named
#
# Every seed and regression input in fuzz/corpus is run first. Fails when any target finds a
# crash, a sanitizer report or a broken check, and names the file that holds the input; copy it
# into fuzz/corpus/<corpus>/ together with the fix, so it stays a regression case.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=${1:-${FUZZ_SECONDS:-60}}
shift || true
workers=${FUZZ_WORKERS:-1}

# target and the corpus it starts from
declare -A corpus=(
  [fuzz_finnblokk]=datafil
  [fuzz_lesdata]=datafil
  [fuzz_les_ark]=datafil
  [fuzz_beregning]=datafil
  [fuzz_feltsjekk]=felt
  [fuzz_blokkvis]=datafil
  [fuzz_kurve]=maalinger
)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_finnblokk fuzz_lesdata fuzz_les_ark fuzz_beregning fuzz_feltsjekk
                                     fuzz_blokkvis fuzz_kurve)
for t in "${targets[@]}"; do
  [ -n "${corpus[$t]:-}" ] || { echo "unknown fuzz target: $t" >&2; exit 2; }
done

if [ ! -f build-fuzz/CMakeCache.txt ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DROKVAN_FUZZ=ON -DROKVAN_TESTS=OFF -DROKVAN_BENCH=OFF -DROKVAN_WERROR=ON >/dev/null
fi
jobs=$(nproc)
[ "$jobs" -le 6 ] || jobs=6
cmake --build build-fuzz -j"$jobs" --target "${targets[@]}"

work=$(mktemp -d "${TMPDIR:-/tmp}/rokvan-fuzz.XXXXXX")
keep=${FUZZ_KEEP:-}
cleanup() { [ -n "$keep" ] || rm -rf "$work"; }
trap cleanup EXIT

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

declare -A pid
for t in "${targets[@]}"; do
  mkdir -p "$work/$t/corpus" "$work/$t/funn"
  cp fuzz/corpus/"${corpus[$t]}"/* "$work/$t/corpus/"
  args=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$work/$t/funn/")
  [ "$workers" -le 1 ] || args+=(-fork="$workers")
  # Run from its own folder: fork mode leaves its scratch files in the current directory.
  (cd "$work/$t" && exec "$root/build-fuzz/fuzz/$t" "${args[@]}" corpus) >"$work/$t.log" 2>&1 &
  pid[$t]=$!
done

failed=()
for t in "${targets[@]}"; do
  if ! wait "${pid[$t]}"; then failed+=("$t"); fi
done

echo "fuzzing, ${seconds} s per target, ${workers} process(es) each:"
for t in "${targets[@]}"; do
  runs=$(awk '/stat::number_of_executed_units/ {s += $2} END {print s + 0}' "$work/$t.log")
  if [ "$runs" -eq 0 ]; then
    # Fork mode reports its running total on its status lines instead.
    runs=$(grep -oE '^#[0-9]+' "$work/$t.log" | tail -1 | tr -d '#' || true)
  fi
  printf '  %-16s %12s executions\n' "$t" "${runs:-?}"
done

if [ ${#failed[@]} -gt 0 ]; then
  keep=1
  for t in "${failed[@]}"; do
    echo
    echo "=== $t found a fault; log: $work/$t.log"
    grep -E 'ERROR|broken:|runtime error|SUMMARY' "$work/$t.log" | head -20 || true
    found=$(find "$work/$t/funn" -type f 2>/dev/null)
    if [ -n "$found" ]; then
      echo "input(s) that show it (add to fuzz/corpus/${corpus[$t]}/ with the fix):"
      echo "$found" | sed 's/^/  /'
    fi
  done
  exit 1
fi
[ -z "$keep" ] || echo "corpora and logs kept in $work"
