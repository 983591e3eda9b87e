#!/usr/bin/env bash
# Times the analysis (sweepwell-cli) of synthetic projects of 1, 10 and 100 MB against the floor
# (finding, reading and lower-casing the files, nothing else), and at 1 MB the reference search
# against the index, whose CSV results must be identical. The programs alternate within each
# round; every figure is the median of the rounds.
#
#   bench/run_benchmarks.sh [rounds]        (default 3; projects go to $SWEEPWELL_BENCH_DIR)
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-3}
work=${SWEEPWELL_BENCH_DIR:-/tmp/sweepwell-bench}
build=build-bench
sizes=(${SWEEPWELL_BENCH_SIZES:-1 10 100})
seed=1

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSWEEPWELL_BUILD_SHELL=OFF >/dev/null
cmake --build "$build" -j2 --target generate_project floor analyze sweepwell-cli >/dev/null
bin="$build/bin"
mkdir -p "$work"

# Runs a command once under /usr/bin/time; prints "seconds peak-kilobytes". The command line's
# exit status 1 only says that unused items were found.
timed() {
    local status=0
    /usr/bin/time -f "%e %M" -o "$work/time.txt" "$@" >/dev/null || status=$?
    if ((status > 1)); then
        echo "failed ($status): $*" >&2
        exit 1
    fi
    tail -n 1 "$work/time.txt"  # after a line on a non-zero exit status, if any
}

# The analysis as a user runs it; the result goes to a file so both engines can be compared.
analysis() { timed "$bin/sweepwell-cli" --mode classic --engine "$1" --quiet --output "$work/$1.csv" "$2"; }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%-6s %7s %8s %9s %10s %6s %9s %9s %11s %9s\n' \
    "size" "files" "items" "floor s" "indexed s" "ratio" "peak MB" "peak/size" "reference s" "ref/index"
declare -A indexedTime
for size in "${sizes[@]}"; do
    project="$work/project-${size}mb-seed$seed"
    if [[ ! -f "$project.done" ]]; then
        rm -rf "$project"
        "$bin/generate_project" "$project" "$size" "$seed" >/dev/null
        touch "$project.done"
    fi
    bytes=$(find "$project" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }')
    : >"$work/floor.txt" && : >"$work/indexed.txt" && : >"$work/peak.txt" && : >"$work/reference.txt"
    read -r files _ items _ < <("$bin/analyze" "$project")
    for ((round = 0; round < rounds; ++round)); do
        timed "$bin/floor" "$project" | awk '{ print $1 }' >>"$work/floor.txt"
        read -r seconds peak < <(analysis indexed "$project")
        echo "$seconds" >>"$work/indexed.txt"
        echo "$peak" >>"$work/peak.txt"
        if [[ $size == 1 ]]; then
            analysis reference "$project" | awk '{ print $1 }' >>"$work/reference.txt"
            cmp -s "$work/indexed.csv" "$work/reference.csv" ||
                { echo "the engines disagree on $project" >&2; exit 1; }
        fi
    done
    floorTime=$(median <"$work/floor.txt")
    indexed=$(median <"$work/indexed.txt")
    indexedTime[$size]=$indexed
    peak=$(median <"$work/peak.txt")
    reference="-"
    speedup="-"
    if [[ $size == 1 ]]; then
        reference=$(median <"$work/reference.txt")
        speedup=$(awk -v r="$reference" -v i="$indexed" 'BEGIN { printf "%.0fx", r / i }')
    fi
    awk -v s="$size" -v f="$files" -v n="$items" -v fl="$floorTime" -v ix="$indexed" \
        -v pk="$peak" -v by="$bytes" -v rf="$reference" -v sp="$speedup" 'BEGIN {
        printf "%-6s %7d %8d %9.2f %10.2f %5.1fx %9.0f %8.1fx %11s %9s\n",
            s " MB", f, n, fl, ix, ix / fl, pk / 1024, pk * 1024 / by, rf, sp }'
done
if [[ -n ${indexedTime[100]:-} && -n ${indexedTime[10]:-} ]]; then
    awk -v a="${indexedTime[100]}" -v b="${indexedTime[10]}" \
        'BEGIN { printf "indexed 100 MB / 10 MB: %.1fx\n", a / b }'
fi
