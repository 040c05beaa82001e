#!/usr/bin/env bash
# For run.sh on a machine without a display: builds rokvan-cli, prints the figures of every series
# in the example file with it, and says how the windowed programs are started.
#
#   tools/rokvan-cli/uten-skjerm.sh [BUILD_FOLDER]     (default: build, already configured)
set -euo pipefail
cd "$(dirname "$0")/../.."
bygg=${1:-build}
cmake --build "$bygg" -j"$(nproc)" --target rokvan-cli >/dev/null
"$bygg/tools/rokvan-cli" compute examples/eksempel.rdt || true
cat <<HINT

No display was found, so the windowed programs were not started; the figures above are the
example file's series, computed by rokvan-cli ("$bygg/tools/rokvan-cli --help" for more).
To start the computation program on the example data:
  with a display:        ./run.sh   (or $bygg/rokvan/rokvan examples/eksempel.rdt)
  on a virtual display:  xvfb-run -a $bygg/rokvan/rokvan examples/eksempel.rdt
HINT
if [[ -x $bygg/rokvanreg/rokvanreg ]]; then
  echo "The registration program: $bygg/rokvanreg/rokvanreg examples/eksempel.rdt"
fi
