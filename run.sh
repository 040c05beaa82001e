#!/usr/bin/env bash
# Builds the three programs and starts the computation program on the bundled example data.
# Without a display it prints the example file's figures with rokvan-cli instead.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target rokvan rokvanreg rokvan-cli

example="$PWD/examples/eksempel.rdt"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/rokvan/rokvan "$example"
fi

echo "No display: the figures of every series in $example, computed by rokvan-cli:"
echo
./build/tools/rokvan-cli compute "$example"
cat <<MSG

To use the windowed program, start it on a desktop (or under a virtual display):
  ./build/rokvan/rokvan "$example"
  xvfb-run -a ./build/rokvan/rokvan "$example"
MSG
