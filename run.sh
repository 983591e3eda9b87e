#!/usr/bin/env bash
# Installs what is missing, builds Sweepwell and opens its window. Without arguments it opens on
# the bundled sample project and starts the analysis; arguments go to the program unchanged
# (for example: ./run.sh -path=/some/project -auto).
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh --run
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSWEEPWELL_BUILD_TESTS=OFF -DSWEEPWELL_BUILD_BENCH=OFF \
    >/dev/null
cmake --build build --parallel "$(nproc)" --target sweepwell sweepwell-cli >/dev/null

if [ $# -eq 0 ]; then
    exec build/bin/sweepwell -path=examples/SampleProject -auto
fi
exec build/bin/sweepwell "$@"
