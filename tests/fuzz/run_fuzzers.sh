#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and UBSan (in build-fuzz/) and
# runs each one for SECONDS (default 30), as many at once as there are cores. The seeds are the
# project files of the sample project and of the test fixtures, one by one and each folder's
# files joined into one input (the targets that take a project split it at NUL bytes), and
# projects with an expression of each nesting construct 4,000 levels deep. What the
# fuzzers find is kept in build-fuzz/corpus/ and grows from run to run; a crash, a sanitizer
# report or a disagreement of the search engines leaves its input in build-fuzz/artifacts/ and
# fails the script.
#
#   tests/fuzz/run_fuzzers.sh [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-30}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
    targets=(DeclarationParser XojoLexer ProjectModel PreciseAnalysis ClassicRun ProjectManifest)
fi
build=build-fuzz
compiler=$(command -v clang++-14 || command -v clang++ || true)
if [[ -z $compiler ]]; then
    echo "run_fuzzers: no clang++, so no fuzzing (scripts/install-deps.sh installs clang-14)" >&2
    exit 1
fi

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSWEEPWELL_FUZZ=ON -DSWEEPWELL_SANITIZE=ON -DSWEEPWELL_WERROR=ON -DSWEEPWELL_BUILD_SHELL=OFF \
    -DSWEEPWELL_BUILD_TESTS=OFF -DSWEEPWELL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]/%/Fuzzer}" WriteNestedSeeds

seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds" "$build/corpus" "$build/artifacts" "$build/logs"
sources=(examples/SampleProject tests/engine/precise/fixtures tests/cli/fixtures)
count=0
while IFS= read -r -d '' file; do
    cp "$file" "$seeds/file-$((count += 1))"
done < <(find "${sources[@]}" -type f \( -name '*.xojo_code' -o -name '*.xojo_window' -o -name '*.xojo_project' \) -print0 | sort -z)
while IFS= read -r -d '' folder; do
    while IFS= read -r -d '' file; do
        cat "$file"
        printf '\0'
    done < <(find "$folder" -maxdepth 1 -type f \( -name '*.xojo_code' -o -name '*.xojo_window' \) -print0 | sort -z) \
        >"$seeds/project-$((count += 1))"
done < <(find "${sources[@]}" -type d -print0 | sort -z)
"$build/bin/WriteNestedSeeds" "$seeds"
find "$seeds" -empty -delete

run() {
    local target=$1
    mkdir -p "$build/corpus/$target"
    if ! "$build/bin/${target}Fuzzer" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
        "$build/corpus/$target" "$seeds" >"$build/logs/$target.log" 2>&1; then
        echo "fuzzing $target failed; its log, $build/logs/$target.log, ends:" >&2
        tail -n 40 "$build/logs/$target.log" >&2
        return 1
    fi
    echo "fuzzed $target: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/logs/$target.log" |
        grep -o '[0-9]*$') inputs in ${seconds} s"
}
export -f run
export build seconds seeds
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run {}'
