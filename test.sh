#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the Release build with the desktop
# shell, the style checks (clang-format, clang-tidy), then the engine and command-line tests
# again under AddressSanitizer and UBSan and under ThreadSanitizer (the analyses run on worker
# threads), then each fuzz target for 30 seconds (clang, also under both sanitizers), then the
# Windows build under Wine, compared with the Linux build.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSWEEPWELL_BUILD_TESTS=ON -DSWEEPWELL_WERROR=ON \
    >/dev/null
cmake --build build --parallel "$jobs"
ctest --test-dir build --output-on-failure --parallel "$jobs"
scripts/lint.sh build

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSWEEPWELL_SANITIZE=ON -DSWEEPWELL_WERROR=ON \
    -DSWEEPWELL_BUILD_SHELL=OFF -DSWEEPWELL_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan --parallel "$jobs"
ctest --test-dir build-asan --output-on-failure --parallel "$jobs"

cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSWEEPWELL_SANITIZE_THREAD=ON \
    -DSWEEPWELL_WERROR=ON -DSWEEPWELL_BUILD_SHELL=OFF -DSWEEPWELL_BUILD_BENCH=OFF >/dev/null
cmake --build build-tsan --parallel "$jobs"
# ThreadSanitizer's runtime cannot map its shadow memory under some kernels' address-space
# randomisation; without it, it always can.
fixed=()
if setarch "$(uname -m)" -R true 2>/dev/null; then
    fixed=(setarch "$(uname -m)" -R)
fi
TSAN_OPTIONS=halt_on_error=1 "${fixed[@]}" ctest --test-dir build-tsan --output-on-failure \
    --parallel "$jobs"

tests/fuzz/run_fuzzers.sh 30

scripts/test-windows.sh build/bin/sweepwell-cli
