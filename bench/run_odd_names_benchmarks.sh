#!/usr/bin/env bash
# Times the classic analysis (sweepwell-cli --mode classic) of projects whose item names strain a
# text index, against ordinary projects of the same size: methods x, xx, ... up to 700 and 2,000
# letters, and a 50 MB project (and a 1 MB one) with 700 one- and two-letter property names
# added. Both classic engines where the reference engine finishes in reasonable time (it scans
# the whole text per question: hours at 50 MB), and their CSV results must be identical. Every
# indexed figure is the median of the rounds; the reference engine runs once.
#
#   bench/run_odd_names_benchmarks.sh [rounds]   (default 3; projects go to $SWEEPWELL_BENCH_DIR;
#                                                SWEEPWELL_BENCH_REFERENCE=no skips the reference)
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-3}
work=${SWEEPWELL_BENCH_DIR:-/tmp/sweepwell-bench}
build=build-bench
seed=1
references=${SWEEPWELL_BENCH_REFERENCE:-yes}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSWEEPWELL_BUILD_SHELL=OFF >/dev/null
cmake --build "$build" -j2 --target generate_project generate_odd_names sweepwell-cli >/dev/null
bin="$build/bin"
mkdir -p "$work"

# Makes a project once: make_project <name> <command...>, the command writing into $project.
make_project() {
    project="$work/$1"
    shift
    if [[ ! -f "$project.done" ]]; then
        rm -rf "$project"
        "$@" >/dev/null
        touch "$project.done"
    fi
}

megabytes() { find "$1" -type f -printf '%s\n' | awk '{ s += $1 } END { printf "%.3f", s / 1048576 }'; }

# Runs the analysis once; prints "seconds peak-kilobytes". Exit status 1 only says that unused
# items were found.
analysis() {
    local engine=$1 project=$2 status=0 start end
    start=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$work/peak.txt" "$bin/sweepwell-cli" --mode classic --engine "$engine" \
        --quiet --output "$work/$engine.csv" "$project" >/dev/null || status=$?
    end=$(date +%s%N)
    if ((status > 1)); then
        echo "failed ($status): $engine $project" >&2
        exit 1
    fi
    echo "$(((end - start) / 1000000)) $(tail -n 1 "$work/peak.txt")" |
        awk '{ printf "%.3f %d\n", $1 / 1000, $2 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# measure <project> <ordinary project of the same size> <run the reference engine: yes|no>
measure() {
    local project=$1 ordinary=$2 reference=$3 size times=() ordinaryTimes=() peaks=() ordinaryPeaks=()
    size=$(megabytes "$project")
    for ((round = 0; round < rounds; ++round)); do
        read -r seconds peak < <(analysis indexed "$project")
        times+=("$seconds")
        peaks+=("$peak")
        read -r seconds peak < <(analysis indexed "$ordinary")
        ordinaryTimes+=("$seconds")
        ordinaryPeaks+=("$peak")
    done
    local indexed ordinaryTime peak ordinaryPeak referenceTime="-" same="-"
    indexed=$(printf '%s\n' "${times[@]}" | median)
    ordinaryTime=$(printf '%s\n' "${ordinaryTimes[@]}" | median)
    peak=$(printf '%s\n' "${peaks[@]}" | median)
    ordinaryPeak=$(printf '%s\n' "${ordinaryPeaks[@]}" | median)
    if [[ $reference == yes && $references == yes ]]; then
        analysis indexed "$project" >/dev/null
        read -r referenceTime _ < <(analysis reference "$project")
        same=no
        cmp -s "$work/indexed.csv" "$work/reference.csv" && same=yes
    fi
    awk -v n="$(basename "$project")" -v mb="$size" -v ix="$indexed" -v or="$ordinaryTime" \
        -v pk="$peak" -v op="$ordinaryPeak" -v rf="$referenceTime" -v sm="$same" 'BEGIN {
        printf "%-22s %8.2f %10.3f %10.3f %10.3f %7.2fx %8.0f %8.0f %11s %5s\n",
            n, mb, ix, ix / mb, or / mb, ix / or, pk / 1024, op / 1024, rf, sm }'
}

make_project nested-700 "$bin/generate_odd_names" "$work/nested-700" nested 700
make_project nested-2000 "$bin/generate_odd_names" "$work/nested-2000" nested 2000
for size in 1 50; do
    make_project "ordinary-${size}mb" "$bin/generate_project" "$work/ordinary-${size}mb" "$size" "$seed"
    make_project "short-names-${size}mb" sh -c "'$bin/generate_project' '$work/short-names-${size}mb' $size $seed &&
        '$bin/generate_odd_names' '$work/short-names-${size}mb' short 700"
done
# Ordinary projects as large as the nested ones.
make_project ordinary-nested-700 "$bin/generate_project" "$work/ordinary-nested-700" \
    "$(megabytes "$work/nested-700")" "$seed"
make_project ordinary-nested-2000 "$bin/generate_project" "$work/ordinary-nested-2000" \
    "$(megabytes "$work/nested-2000")" "$seed"

printf '%-22s %8s %10s %10s %10s %8s %8s %8s %11s %5s\n' "project" "MB" "indexed s" "s/MB" \
    "ordinary" "ratio" "peak MB" "ordinary" "reference s" "same"
measure "$work/nested-700" "$work/ordinary-nested-700" yes
measure "$work/nested-2000" "$work/ordinary-nested-2000" yes
measure "$work/short-names-1mb" "$work/ordinary-1mb" yes
measure "$work/short-names-50mb" "$work/ordinary-50mb" no
