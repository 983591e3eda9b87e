#!/usr/bin/env bash
# Installs what is missing, builds Sweepwell and analyses a project folder (by default the
# bundled sample project).
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$(nproc)" >/dev/null

exec build/bin/sweepwell-cli "${1:-examples/SampleProject}"
