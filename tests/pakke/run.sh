#!/usr/bin/env bash
# The Debian package as a user installs it: built with scripts/package.sh (lintian without an
# error), unpacked into a scratch root, and its programs, data file, desktop entries, data type,
# icons and manual pages checked there. Called by ./test.sh after the build in build/ (or the build
# folder given).
set -euo pipefail
cd "$(dirname "$0")/../.."

deb=$(./scripts/package.sh | grep '\.deb$' | tail -n 1)
rot=$(mktemp -d)
trap 'rm -rf "$rot"' EXIT
dpkg -x "$deb" "$rot"
usr=$rot/usr
bygg=${1:-build}  # the build whose rokvan-cli gives the figures to compare with
feil=0
sjekk() {  # sjekk DESCRIPTION COMMAND...: runs the command, reports it as one check
  local hva=$1
  shift
  if "$@" >"$rot/sjekk.ut" 2>&1; then
    echo "ok    $hva"
  else
    echo "FEIL  $hva"
    sed 's/^/      /' "$rot/sjekk.ut"
    feil=$((feil + 1))
  fi
}

versjon=$(sed -n 's/^project(rokvan VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
for p in rokvan rokvanreg rokvan-cli; do
  sjekk "$p --version gives $versjon" test "$(env -u DISPLAY "$usr/bin/$p" --version)" = "$p $versjon"
done

eksempel=$usr/share/rokvan/eksempel.rdt
sjekk "the example data file is installed as it is" cmp examples/eksempel.rdt "$eksempel"
sjekk "the installed rokvan-cli computes the installed example as the built one does" \
  cmp <(cd / && "$usr/bin/rokvan-cli" compute "$eksempel" --format json | sed 's|"fil":"[^"]*"||') \
      <("$bygg/tools/rokvan-cli" compute examples/eksempel.rdt --format json | sed 's|"fil":"[^"]*"||')
sjekk "the installed rokvan-cli finds its PDF helper for report" \
  env QT_QPA_PLATFORM=offscreen "$usr/bin/rokvan-cli" report "$eksempel" \
  --series 12.345.6.1001.1 --date 150695 --start 0930 --pdf "$rot/rapport.pdf"
sjekk "the report is a PDF" grep -q '^%PDF' "$rot/rapport.pdf"

for d in "$usr"/share/applications/*.desktop; do
  sjekk "desktop entry $(basename "$d") is valid" desktop-file-validate "$d"
done
sjekk "rokvan opens the data file's type" \
  grep -qx 'MimeType=application/x-rokvandata;' "$usr/share/applications/rokvan.desktop"

cp -r "$usr/share/mime" "$rot/mime"
sjekk "the data file's type is accepted by update-mime-database" update-mime-database "$rot/mime"
sjekk "*.rdt is the data file's type" grep -qx 'application/x-rokvandata:\*.rdt' "$rot/mime/globs"
sjekk "the data file's type has a Norwegian name" \
  grep -q '<comment xml:lang="nb">' "$usr/share/mime/packages/rokvan.xml"

for s in 16 22 24 32 48 64 128 256; do
  for i in apps/rokvan apps/rokvanreg mimetypes/application-x-rokvandata; do
    f=$usr/share/icons/hicolor/${s}x${s}/$i.png
    sjekk "icon ${s}x${s} $i" test "$(head -c 8 "$f" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a
  done
done

for m in "$usr"/share/man/man1/*.1.gz; do
  sjekk "manual page $(basename "$m") renders without a warning" \
    bash -c 'out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$1" 2>&1 >/dev/null); [ -z "$out" ] || { echo "$out"; false; }' _ "$m"
done
# Every command the help names has its section: the page is made from the help texts.
for k in $("$usr/bin/rokvan-cli" --help | sed -n '/^Kommandoer:/,/^$/p' | awk 'NR > 1 && NF {print $1}'); do
  sjekk "rokvan-cli.1 explains $k" bash -c "zcat '$usr/share/man/man1/rokvan-cli.1.gz' | grep -qx '.SS $k'"
done

if [ "$feil" -ne 0 ]; then
  echo "$feil failed"
  exit 1
fi
echo "package checks: 0 failed"
