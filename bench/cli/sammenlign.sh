#!/usr/bin/env bash
# rokvan-cli against "wc -l" on the same large data file, all side by side in one run, so that a
# busy machine slows every command alike and the ratios are what to read:
#   - compute --format csv over every block (streamed, on all cores);
#   - the same with one worker, against the same with one worker of the program as it was before
#     the quality figures joined every computed series (commit d7893a0, built once into the build
#     folder; REFERANSE=path/to/rokvan-cli gives another);
#   - compute of the file's last block by its key;
#   - review over every block (on all cores);
#   - peak memory of compute on the large file and on one a tenth of its size.
#
#   bench/cli/sammenlign.sh [BYGGEMAPPE] [ANTALL_BLOKKER] [RUNDER]
#
# Every block of the file has 18 verticals of 3 points between its edges. Needs hyperfine,
# /usr/bin/time, git and python3. The data files are made once with lag_datafil and kept in the
# build folder.
set -euo pipefail
cd "$(dirname "$0")/../.."

bygg=${1:-build}
antall=${2:-100000}
runder=${3:-10}
cli="$bygg/tools/rokvan-cli"
lag="$bygg/bench/cli/lag_datafil"
for f in "$cli" "$lag"; do
  [[ -x $f ]] || { echo "mangler $f: bygg først (cmake --build $bygg --target rokvan-cli lag_datafil)" >&2; exit 2; }
done
command -v hyperfine >/dev/null || { echo "mangler hyperfine" >&2; exit 2; }

# The program before the quality figures, for the cost of the quality work with one worker.
referanse=${REFERANSE:-}
if [[ -z $referanse ]]; then
  ref="$bygg/bench/cli/uten_kvalitet"
  referanse="$ref/bygg/tools/rokvan-cli"
  if [[ ! -x $referanse ]]; then
    echo "bygger rokvan-cli uten kvalitetstallene (d7893a0) i $ref ..." >&2
    rm -rf "$ref" && mkdir -p "$ref/kilde"
    git archive d7893a0 | tar -x -C "$ref/kilde"
    cmake -S "$ref/kilde" -B "$ref/bygg" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$ref/bygg" -j"$(nproc)" --target rokvan-cli >/dev/null
  fi
fi

mappe="$bygg/bench/cli/data"
mkdir -p "$mappe"
stor="$mappe/form18x3_$antall.rdt"
liten="$mappe/form18x3_$((antall / 10)).rdt"
[[ -s $stor ]] || "$lag" "$antall" "$stor" 1 18 3
[[ -s $liten ]] || "$lag" "$((antall / 10))" "$liten" 1 18 3

# The key of the last block, as list gives it: series number, date, start time.
read -r serie dato start _ < <("$cli" list "$stor" | tail -n 1)

json=$(mktemp)
trap 'rm -f "$json"' EXIT
# Read once first, so that every command finds the file in the page cache.
cat "$stor" >/dev/null
# review exits 1 when it finds a warning: that is its answer, not a failure.
hyperfine --warmup 2 --runs "$runder" --ignore-failure --style basic --export-json "$json" \
  -n wc "wc -l $stor" \
  -n alle "$cli compute $stor --format csv" \
  -n en "$cli compute $stor --format csv --jobs 1" \
  -n referanse "$referanse compute $stor --format csv --jobs 1" \
  -n siste "$cli compute $stor --series $serie --date $dato --start $start --format csv" \
  -n review "$cli review $stor"

topp() {  # peak resident set size in kB of a command (its output thrown away)
  /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }'
}
rss_stor=$(topp "$cli" compute "$stor" --format csv)
rss_liten=$(topp "$cli" compute "$liten" --format csv)

python3 - "$json" "$stor" "$antall" "$rss_stor" "$rss_liten" "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)" <<'EOF'
import json, os, sys
fil, stor, antall, rss_stor, rss_liten, kjerner, last = sys.argv[1:]
t = {r["command"]: r for r in json.load(open(fil))["results"]}
print()
print(f"fil: {stor} ({int(antall)} blokker, {os.path.getsize(stor) / 1e6:.1f} MB), {kjerner} kjerner, "
      f"last {last}")
def linje(tekst, navn, mot, maal, motnavn):
    r, m = t[navn], t[mot]
    forhold = r["mean"] / m["mean"]
    dom = "innen" if forhold <= maal else "OVER"
    print(f"{tekst:44s} {r['mean'] * 1000:8.1f} ms ± {r['stddev'] * 1000:5.1f}   "
          f"{forhold:5.2f} × {motnavn}  (mål: {maal} ×, {dom})")
linje("compute --format csv, alle kjerner", "alle", "wc", 2.5, "wc -l")
linje("compute --format csv --jobs 1", "en", "referanse", 1.10, "uten kvalitet")
linje("compute, siste blokk etter nøkkel", "siste", "wc", 1.5, "wc -l")
linje("review, alle kjerner", "review", "wc", 2.0, "wc -l")
print(f"{'compute --jobs 1 uten kvalitetstallene':44s} {t['referanse']['mean'] * 1000:8.1f} ms ± "
      f"{t['referanse']['stddev'] * 1000:5.1f}")
print(f"{'wc -l':44s} {t['wc']['mean'] * 1000:8.1f} ms ± {t['wc']['stddev'] * 1000:5.1f}")
print(f"største RSS, compute alle: {int(rss_stor) / 1024:.1f} MiB med {int(antall)} blokker, "
      f"{int(rss_liten) / 1024:.1f} MiB med {int(antall) // 10}")
EOF
