#!/usr/bin/env bash
# Builds the Debian package of the three programs into out/ (the same as `cpack` in a build folder
# configured as below) and checks it with lintian. Installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

# Hardened as Debian builds its own packages.
cmake -S . -B build-pakke -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROKVAN_TESTS=OFF -DROKVAN_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-D_FORTIFY_SOURCE=2 -fstack-protector-strong" \
  -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro -Wl,-z,now" >/dev/null
cmake --build build-pakke -j"$(nproc)"
mkdir -p out
(cd build-pakke && cpack -G DEB -B "$PWD/../out" >/dev/null)
rm -rf out/_CPack_Packages
deb=$(ls -t out/rokvan_*.deb | head -n 1)
echo "$deb"
# Errors fail the build; warnings and notes are shown.
root=()
[ "$(id -u)" -eq 0 ] && root=(--allow-root)
lintian "${root[@]}" --fail-on error --tag-display-limit 0 "$deb"
