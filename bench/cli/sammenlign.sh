#!/usr/bin/env bash
# rokvan-cli against "wc -l" on the same large data file, in one run:
#   compute over every block (streamed, on all cores), and compute of the file's last block by
#   its key; peak memory of the first on the large file and on one a tenth of its size.
#
#   bench/cli/sammenlign.sh [BYGGEMAPPE] [ANTALL_BLOKKER]
#
# Needs hyperfine, /usr/bin/time and python3. The data files are made once with lag_datafil and
# kept in the build folder.
set -euo pipefail
cd "$(dirname "$0")/../.."

bygg=${1:-build}
antall=${2:-100000}
cli="$bygg/tools/rokvan-cli"
lag="$bygg/bench/cli/lag_datafil"
for f in "$cli" "$lag"; do
  [[ -x $f ]] || { echo "mangler $f: bygg først (cmake --build $bygg --target rokvan-cli lag_datafil)" >&2; exit 2; }
done
command -v hyperfine >/dev/null || { echo "mangler hyperfine" >&2; exit 2; }

mappe="$bygg/bench/cli/data"
mkdir -p "$mappe"
stor="$mappe/blokker_$antall.rdt"
liten="$mappe/blokker_$((antall / 10)).rdt"
[[ -s $stor ]] || "$lag" "$antall" "$stor"
[[ -s $liten ]] || "$lag" "$((antall / 10))" "$liten"

# The key of the last block, as list gives it: series number, date, start time.
read -r serie dato start _ < <("$cli" list "$stor" | tail -n 1)

json=$(mktemp)
trap 'rm -f "$json"' EXIT
# Read once first, so that every command finds the file in the page cache.
cat "$stor" >/dev/null
hyperfine --warmup 3 --runs 15 --style basic --export-json "$json" \
  -n wc "wc -l $stor" \
  -n alle "$cli compute $stor --format csv" \
  -n siste "$cli compute $stor --series $serie --date $dato --start $start --format csv"

topp() {  # peak resident set size in kB of a command (its output thrown away)
  /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }'
}
rss_stor=$(topp "$cli" compute "$stor" --format csv)
rss_liten=$(topp "$cli" compute "$liten" --format csv)

python3 - "$json" "$stor" "$antall" "$rss_stor" "$rss_liten" "$(nproc)" <<'EOF'
import json, os, sys
fil, stor, antall, rss_stor, rss_liten, kjerner = sys.argv[1:]
t = {r["command"]: r for r in json.load(open(fil))["results"]}
wc = t["wc"]["mean"]
print()
print(f"fil: {stor} ({int(antall)} blokker, {os.path.getsize(stor) / 1e6:.1f} MB), {kjerner} kjerner")
for navn, tekst, maal in (("alle", "compute, alle blokker", 3), ("siste", "compute, siste blokk etter nøkkel", 2)):
    r = t[navn]
    print(f"{tekst:38s} {r['mean'] * 1000:8.1f} ms ± {r['stddev'] * 1000:5.1f}   "
          f"{r['mean'] / wc:5.2f} × wc -l  (mål: innen {maal} ×)")
print(f"{'wc -l':38s} {wc * 1000:8.1f} ms ± {t['wc']['stddev'] * 1000:5.1f}")
print(f"største RSS, compute alle: {int(rss_stor) / 1024:.1f} MiB med {int(antall)} blokker, "
      f"{int(rss_liten) / 1024:.1f} MiB med {int(antall) // 10}")
EOF
