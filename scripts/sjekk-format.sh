#!/usr/bin/env bash
# Fails, naming each file and line, when a tracked C++ file is not as clang-format 14 writes it
# with the repository's .clang-format. Fix with: clang-format-14 -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."

cf=$(command -v clang-format-14 || true)
if [ -z "$cf" ]; then
  echo "sjekk-format: clang-format-14 is missing (scripts/install-deps.sh installs it)" >&2
  exit 2
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' filer < <(git ls-files -z -- '*.cpp' '*.h')
else
  mapfile -d '' filer < <(find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0)
fi
[ ${#filer[@]} -gt 0 ] || exit 0
"$cf" --dry-run -Werror "${filer[@]}"
