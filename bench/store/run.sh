#!/usr/bin/env bash
# Times replacing the block in the middle of a 50 MB data file (search, copy into the temporary
# file, force it to disk, rename) against copying the same file with cp and flushing the copy.
# Both start from a file that is in the page cache. Goal: the replace within 1.5 times the copy.
# Then times the computation program's reader finding and reading the file's last block, once per
# run and ten times in one run (the difference is the reading alone, without starting the program).
#
#   bench/store/run.sh [BUILD_DIR]    default build-rel, configured for Release when missing
# The data file goes to TMPDIR (default /tmp): run it on the file system to be measured.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-rel}
bin="$build/bench/store/bench_store"
if [ ! -x "$bin" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DROKVAN_TESTS=OFF >/dev/null
  cmake --build "$build" -j6 --target bench_store
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/bench-store-XXXXXX")
trap 'rm -rf "$dir"' EXIT

"$bin" generate "$dir/orig.rdt" 50
# The third row is the copy made to take the file's place, as the replace does: it also pays for
# the file system freeing the old version.
hyperfine --warmup 2 --runs 20 \
  --prepare "cp $dir/orig.rdt $dir/elv.rdt && sync $dir/elv.rdt && rm -f $dir/kopi.rdt $dir/elv.rdt.lck" \
  -n "replace the middle block" "$bin replace $dir/elv.rdt" \
  -n "cp + sync" "cp $dir/elv.rdt $dir/kopi.rdt && sync $dir/kopi.rdt" \
  -n "cp + sync + mv over the file" \
  "cp $dir/elv.rdt $dir/kopi.rdt && sync $dir/kopi.rdt && mv $dir/kopi.rdt $dir/elv.rdt"

echo
hyperfine --warmup 2 --runs 20 -N \
  -n "read the last block" "$bin read $dir/orig.rdt" \
  -n "read the last block ten times" "$bin read $dir/orig.rdt 10"

echo
echo "One replace, measured by /usr/bin/time -v:"
cp "$dir/orig.rdt" "$dir/elv.rdt" && sync "$dir/elv.rdt"
/usr/bin/time -v "$bin" replace "$dir/elv.rdt" 2>&1 |
  grep -E "Elapsed|Maximum resident|File system (inputs|outputs)"
