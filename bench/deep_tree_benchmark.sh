#!/usr/bin/env bash
# Times the analysis (sweepwell-cli) of chains of folders 500, 1,000 and 2,000 levels deep with a
# project file at every level, against the floor (bench/floor: the same walk and reads through
# descriptors, nothing else). Folders are named "d", so the deepest path stays just within the
# system's 4,096-byte limit; SWEEPWELL_DEEP_NAME names them otherwise (a longer name takes the
# chain past the limit). Every figure is the median of the rounds.
#
#   bench/deep_tree_benchmark.sh [rounds]   (default 3; trees go to $SWEEPWELL_BENCH_DIR)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_init generate_deep_tree floor sweepwell-cli

rounds=${1:-3}
work=$bench_work
depths=(${SWEEPWELL_DEEP_DEPTHS:-500 1000 2000})
name=${SWEEPWELL_DEEP_NAME:-d}

# Wall-clock seconds of one run.
seconds() {
    bench_measure "$@" | awk '{ print $1 }'
}

printf '%-7s %11s %7s %9s %9s %7s\n' "depth" "path bytes" "rows" "floor s" "cli s" "ratio"
for depth in "${depths[@]}"; do
    tree="$work/deep-$depth-$name"
    bench_make "$tree" "$bench_bin/generate_deep_tree" "$tree" "$depth" "$name"
    : >"$work/floor.txt" && : >"$work/cli.txt"
    for ((round = 0; round < rounds; ++round)); do
        seconds "$bench_bin/floor" "$tree" >>"$work/floor.txt"
        seconds "$bench_bin/sweepwell-cli" --quiet --mode classic "$tree" >>"$work/cli.txt"
    done
    rm -f "$work/out.txt"
    # Status 1 only says that unused items were found; anything above it is a failure.
    status=0
    "$bench_bin/sweepwell-cli" --quiet --mode classic --output "$work/out.txt" "$tree" || status=$?
    ((status <= 1)) || { echo "sweepwell-cli failed ($status) on $tree" >&2; exit 1; }
    rows=$(($(wc -l <"$work/out.txt") - 1))
    ((rows == depth)) || { echo "expected $depth rows for $tree, got $rows" >&2; exit 1; }
    awk -v d="$depth" -v p="$(( ${#tree} + depth * (${#name} + 1) ))" -v r="$rows" \
        -v f="$(bench_median <"$work/floor.txt")" -v c="$(bench_median <"$work/cli.txt")" 'BEGIN {
        printf "%-7d %11d %7d %9.2f %9.2f %6.1fx\n", d, p, r, f, c, (f > 0 ? c / f : 0) }'
done
