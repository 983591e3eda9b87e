#!/usr/bin/env bash
# Times the analysis (sweepwell-cli) of chains of folders 500, 1,000 and 2,000 levels deep with a
# project file at every level, against the floor (bench/floor: the same walk and reads through
# descriptors, nothing else). Folders are named "d", so the deepest path stays just within the
# system's 4,096-byte limit; SWEEPWELL_DEEP_NAME names them otherwise (a longer name takes the
# chain past the limit). Every figure is the median of the rounds.
#
#   bench/deep_tree_benchmark.sh [rounds]   (default 3; trees go to $SWEEPWELL_BENCH_DIR)
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-3}
work=${SWEEPWELL_BENCH_DIR:-/tmp/sweepwell-bench}
build=build-bench
depths=(${SWEEPWELL_DEEP_DEPTHS:-500 1000 2000})
name=${SWEEPWELL_DEEP_NAME:-d}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSWEEPWELL_BUILD_SHELL=OFF >/dev/null
cmake --build "$build" -j2 --target generate_deep_tree floor sweepwell-cli >/dev/null
bin="$build/bin"
mkdir -p "$work"

# Seconds of one run; the command line's exit status 1 only says that unused items were found.
seconds() {
    local status=0
    /usr/bin/time -f "%e" -o "$work/time.txt" "$@" >"$work/out.txt" || status=$?
    if ((status > 1)); then
        echo "failed ($status): $*" >&2
        exit 1
    fi
    tail -n 1 "$work/time.txt"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%-7s %11s %7s %9s %9s %7s\n' "depth" "path bytes" "rows" "floor s" "cli s" "ratio"
for depth in "${depths[@]}"; do
    tree="$work/deep-$depth-$name"
    if [[ ! -f "$tree.done" ]]; then
        rm -rf "$tree"
        "$bin/generate_deep_tree" "$tree" "$depth" "$name" >/dev/null
        touch "$tree.done"
    fi
    : >"$work/floor.txt" && : >"$work/cli.txt"
    for ((round = 0; round < rounds; ++round)); do
        seconds "$bin/floor" "$tree" >>"$work/floor.txt"
        seconds "$bin/sweepwell-cli" --quiet --mode classic "$tree" >>"$work/cli.txt"
    done
    rows=$(($(wc -l <"$work/out.txt") - 1))
    ((rows == depth)) || { echo "expected $depth rows for $tree, got $rows" >&2; exit 1; }
    awk -v d="$depth" -v p="$(( ${#tree} + depth * (${#name} + 1) ))" -v r="$rows" \
        -v f="$(median <"$work/floor.txt")" -v c="$(median <"$work/cli.txt")" 'BEGIN {
        printf "%-7d %11d %7d %9.2f %9.2f %6.1fx\n", d, p, r, f, c, (f > 0 ? c / f : 0) }'
done
