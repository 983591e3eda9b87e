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
source "$(dirname "$0")/lib.sh"
bench_init generate_project generate_odd_names sweepwell-cli

rounds=${1:-3}
work=$bench_work
seed=1
references=${SWEEPWELL_BENCH_REFERENCE:-yes}

# Runs the analysis once; prints "wall-seconds peak-kilobytes"; the rows go to $work/ENGINE.csv.
analysis() {
    local engine=$1 project=$2
    rm -f "$work/$engine.csv"
    bench_measure "$bench_bin/sweepwell-cli" --mode classic --engine "$engine" --quiet \
        --output "$work/$engine.csv" "$project" | awk '{ print $1, $3 }'
}

# measure <project> <ordinary project of the same size> <run the reference engine: yes|no>
measure() {
    local project=$1 ordinary=$2 reference=$3 size times=() ordinaryTimes=() peaks=() ordinaryPeaks=()
    size=$(bench_megabytes "$project")
    for ((round = 0; round < rounds; ++round)); do
        read -r seconds peak < <(analysis indexed "$project")
        times+=("$seconds")
        peaks+=("$peak")
        read -r seconds peak < <(analysis indexed "$ordinary")
        ordinaryTimes+=("$seconds")
        ordinaryPeaks+=("$peak")
    done
    local indexed ordinaryTime peak ordinaryPeak referenceTime="-" same="-"
    indexed=$(printf '%s\n' "${times[@]}" | bench_median)
    ordinaryTime=$(printf '%s\n' "${ordinaryTimes[@]}" | bench_median)
    peak=$(printf '%s\n' "${peaks[@]}" | bench_median)
    ordinaryPeak=$(printf '%s\n' "${ordinaryPeaks[@]}" | bench_median)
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

bench_make "$work/nested-700" "$bench_bin/generate_odd_names" "$work/nested-700" nested 700
bench_make "$work/nested-2000" "$bench_bin/generate_odd_names" "$work/nested-2000" nested 2000
for size in 1 50; do
    bench_project "$work/ordinary-${size}mb" "$size" "$seed"
    bench_make "$work/short-names-${size}mb" sh -c "'$bench_bin/generate_project' '$work/short-names-${size}mb' $size $seed &&
        '$bench_bin/generate_odd_names' '$work/short-names-${size}mb' short 700"
done
# Ordinary projects as large as the nested ones.
bench_project "$work/ordinary-nested-700" "$(bench_megabytes "$work/nested-700")" "$seed"
bench_project "$work/ordinary-nested-2000" "$(bench_megabytes "$work/nested-2000")" "$seed"

printf '%-22s %8s %10s %10s %10s %8s %8s %8s %11s %5s\n' "project" "MB" "indexed s" "s/MB" \
    "ordinary" "ratio" "peak MB" "ordinary" "reference s" "same"
measure "$work/nested-700" "$work/ordinary-nested-700" yes
measure "$work/nested-2000" "$work/ordinary-nested-2000" yes
measure "$work/short-names-1mb" "$work/ordinary-1mb" yes
measure "$work/short-names-50mb" "$work/ordinary-50mb" no
