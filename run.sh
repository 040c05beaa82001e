#!/usr/bin/env bash
# Builds the programs and starts the computation program on the bundled example data.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target rokvan
exec ./build/rokvan/rokvan "$PWD/examples/eksempel.rdt"
