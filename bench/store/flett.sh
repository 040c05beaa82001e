#!/usr/bin/env bash
# Times rokvan-cli merge into an archive of 30,000 blocks (about 34 MB, in the page cache):
# 200 new blocks, and 200 new versions of blocks spread over the archive with --replace, against
# copying the archive with cp and flushing the copy; then 2,000 against 200 of each kind.
# Goals: each merge of 200 within 3 times cp + sync, and 2,000 within 1.5 times 200. The row with
# mv is the copy taking the archive's place, as a rebuild does: it also pays for the file system
# freeing the old version.
#
#   bench/store/flett.sh [BUILD_DIR]    default build-rel, configured for Release when missing
# The files go to TMPDIR (default /tmp): run it on the file system to be measured.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-rel}
bin="$build/bench/store/bench_store"
cli="$build/tools/rokvan-cli"
if [ ! -x "$bin" ] || [ ! -x "$cli" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DROKVAN_TESTS=OFF >/dev/null
  cmake --build "$build" -j6 --target bench_store rokvan-cli
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/bench-merge-XXXXXX")
trap 'rm -rf "$dir"' EXIT

"$bin" blocks "$dir/arkiv.rdt" 30000 0 1
"$bin" blocks "$dir/ny200.rdt" 200 30000 1
"$bin" blocks "$dir/ny2000.rdt" 2000 30000 1
"$bin" blocks "$dir/endret200.rdt" 200 75 150 1200
"$bin" blocks "$dir/endret2000.rdt" 2000 7 15 1200
ls -l "$dir"/*.rdt

prep="cp $dir/arkiv.rdt $dir/elv.rdt && sync $dir/elv.rdt && rm -f $dir/kopi.rdt"
hyperfine --warmup 2 --runs 15 --export-markdown "$dir/flett.md" \
  --prepare "$prep" \
  -n "cp + sync of the archive" "cp $dir/elv.rdt $dir/kopi.rdt && sync $dir/kopi.rdt" \
  -n "cp + sync + mv over the archive" \
  "cp $dir/elv.rdt $dir/kopi.rdt && sync $dir/kopi.rdt && mv $dir/kopi.rdt $dir/elv.rdt" \
  -n "merge 200 new" "$cli merge $dir/ny200.rdt $dir/elv.rdt" \
  -n "merge 2000 new" "$cli merge $dir/ny2000.rdt $dir/elv.rdt" \
  -n "merge --replace 200" "$cli merge $dir/endret200.rdt $dir/elv.rdt --replace" \
  -n "merge --replace 2000" "$cli merge $dir/endret2000.rdt $dir/elv.rdt --replace"
cat "$dir/flett.md"

echo
echo "merge --replace 2000, measured by /usr/bin/time -v:"
eval "$prep"
/usr/bin/time -v "$cli" merge "$dir/endret2000.rdt" "$dir/elv.rdt" --replace 2>&1 |
  grep -E "lagret|Elapsed|Maximum resident|File system (inputs|outputs)"
