#!/usr/bin/env bash
# Installs what is missing, builds Sweepwell and opens its window. Without arguments it opens on
# the bundled sample project and starts the analysis; arguments go to the program, a relative
# -path= taken from the current folder (for example: ./run.sh -path=some/project -auto).
set -euo pipefail

# A relative project folder names a folder below where the caller stands, not below this
# checkout, which the script moves into: make it absolute first. Like the program, the value is
# everything after the first "=".
args=()
for arg in "$@"; do
    case "${arg,,}" in
        -path=* | --path=*)
            option=${arg%%=*}
            value=${arg#*=}
            case "$value" in
                "" | /*) ;;
                "~") arg="$option=$HOME" ;;
                "~/"*) arg="$option=$HOME/${value#"~/"}" ;;
                *) arg="$option=$PWD/$value" ;;
            esac
            ;;
    esac
    args+=("$arg")
done
cd "$(dirname "$0")"

scripts/install-deps.sh --run
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSWEEPWELL_BUILD_TESTS=OFF -DSWEEPWELL_BUILD_BENCH=OFF \
    >/dev/null
cmake --build build --parallel "$(nproc)" --target sweepwell sweepwell-cli >/dev/null

if [ $# -eq 0 ]; then
    exec build/bin/sweepwell -path=examples/SampleProject -auto
fi
exec build/bin/sweepwell "${args[@]}"
