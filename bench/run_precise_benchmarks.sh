#!/usr/bin/env bash
# The precise analysis at scale and on dense input:
# - scaling: one typed synthetic project (generate_project --typed, 5 MB, seed 1) copied 1, 4
#   and 16 times into one folder, as vendored copies of a library or sub-projects sharing a
#   folder make many classes share a name; prints the processor time (user and system) per MB
#   of each and the ratio of 16 copies to 1, which must stay within 1.25. The least processor
#   time of the rounds: on a machine that other work shares, that work only ever adds time
#   (waiting for a core, caches emptied), none of which is the analysis's own;
# - memory: one 40 MB line of code in one method (names and calls, distinct names, declarations
#   of locals); prints the peak resident size per input byte, which must stay within 8.
#
#   bench/run_precise_benchmarks.sh [rounds]   (default 5; files go to $SWEEPWELL_BENCH_DIR)
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-5}
work=${SWEEPWELL_BENCH_DIR:-/tmp/sweepwell-bench}/precise
build=build-bench

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSWEEPWELL_BUILD_SHELL=OFF >/dev/null
cmake --build "$build" -j2 --target generate_project sweepwell-cli >/dev/null
bin="$build/bin"
mkdir -p "$work"

# Runs the precise analysis once; prints "processor-seconds peak-kilobytes". Exit status 1
# only says that unused items were found.
precise() {
    local status=0
    /usr/bin/time -f "%U %S %M" -o "$work/time.txt" \
        "$bin/sweepwell-cli" --mode precise --quiet --output "$work/rows.csv" "$1" || status=$?
    if ((status > 1)); then
        echo "failed ($status): $1" >&2
        exit 1
    fi
    tail -n 1 "$work/time.txt" | awk '{ printf "%.2f %d\n", $1 + $2, $3 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
least() { sort -g | head -n 1; }
bytes() { find "$1" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }'; }

base="$work/typed-5mb-seed1"
if [[ ! -f "$base.done" ]]; then
    rm -rf "$base"
    "$bin/generate_project" "$base" 5 1 --typed >/dev/null
    touch "$base.done"
fi
copies=(1 4 16)
for n in "${copies[@]}"; do
    if [[ ! -f "$work/copies-$n.done" ]]; then
        rm -rf "$work/copies-$n"
        mkdir -p "$work/copies-$n"
        for ((k = 1; k <= n; ++k)); do
            cp -r "$base" "$work/copies-$n/Copy $k"
        done
        touch "$work/copies-$n.done"
    fi
done

printf '%-8s %8s %9s %9s %9s\n' "copies" "MB" "CPU s" "s per MB" "peak MB"
declare -A perMegabyte
for n in "${copies[@]}"; do
    : >"$work/seconds.txt" && : >"$work/peak.txt"
    for ((round = 0; round < rounds; ++round)); do
        read -r seconds peak < <(precise "$work/copies-$n")
        echo "$seconds" >>"$work/seconds.txt"
        echo "$peak" >>"$work/peak.txt"
    done
    megabytes=$(awk -v b="$(bytes "$work/copies-$n")" 'BEGIN { printf "%.1f", b / 1048576 }')
    seconds=$(least <"$work/seconds.txt")
    perMegabyte[$n]=$(awk -v s="$seconds" -v m="$megabytes" 'BEGIN { printf "%.4f", s / m }')
    awk -v n="$n" -v m="$megabytes" -v s="$seconds" -v r="${perMegabyte[$n]}" \
        -v p="$(median <"$work/peak.txt")" \
        'BEGIN { printf "%-8s %8.1f %9.2f %9.4f %9.0f\n", n, m, s, r, p / 1024 }'
done
awk -v a="${perMegabyte[16]}" -v b="${perMegabyte[1]}" \
    'BEGIN { printf "time per MB, 16 copies / 1 copy: %.2f (limit 1.25)\n", a / b }'

# One method whose body is a single line of about 40 MB.
dense() {
    local folder="$work/dense-$1"
    if [[ ! -f "$folder.done" ]]; then
        rm -rf "$folder" && mkdir -p "$folder"
        {
            printf '#tag Module\nProtected Module Dense\n\t#tag Method, Flags = &h0\n'
            printf '\t\tSub Sum()\n\t\t  Var total As Integer\n\t\t  %s' "$2"
            awk -v kind="$1" 'BEGIN {
                for (k = 0; size < 40 * 1048576; ++k) {
                    if (kind == "names") piece = "alpha.Helper(beta" k % 997 ") + mTotal + gamma.delta"
                    else if (kind == "distinct") piece = "n" k ".m" k
                    else piece = "v" k " As Integer"
                    sep = kind == "locals" ? ", " : " + "
                    printf "%s%s", (k ? sep : ""), piece
                    size += length(piece) + length(sep)
                }
            }'
            printf '\n\t\tEnd Sub\n\t#tag EndMethod\n\n\t#tag Method, Flags = &h0\n'
            printf '\t\tFunction Helper(x As Integer) As Integer\n\t\t  Return x\n\t\tEnd Function\n'
            printf '\t#tag EndMethod\n\n\t#tag Property, Flags = &h0\n\t\tmTotal As Integer\n'
            printf '\t#tag EndProperty\nEnd Module\n#tag EndModule\n'
        } >"$folder/Dense.xojo_code"
        touch "$folder.done"
    fi
    read -r seconds peak < <(precise "$folder")
    awk -v k="$1" -v s="$seconds" -v p="$peak" -v b="$(bytes "$folder")" \
        'BEGIN { printf "%-10s %6.1f MB %7.2f s %7.0f MB peak %5.2f bytes per input byte\n",
                 k, b / 1048576, s, p / 1024, p * 1024 / b }'
}
echo "one 40 MB line (limit 8 bytes per input byte):"
dense names "total = "
dense distinct "total = "
dense locals "Var "
