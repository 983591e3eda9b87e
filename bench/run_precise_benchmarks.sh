#!/usr/bin/env bash
# The precise analysis at scale and on dense input:
# - scaling: one typed synthetic project (generate_project --typed, 5 MB, seed 1) copied 1, 4
#   and 16 times into one folder, as vendored copies of a library or sub-projects sharing a
#   folder make many classes share a name; prints the processor time (user and system) per MB
#   of each and the ratio of 16 copies to 1, which must stay within 1.25. The least processor
#   time of the rounds: on a machine that other work shares, that work only ever adds time
#   (waiting for a core, caches emptied), none of which is the analysis's own;
# - memory: one 40 MB line of code in one method (names and calls, distinct names, declarations
#   of locals); prints the peak resident size per input byte, which must stay within 8;
# - overloads: 8,000 overloads of one name, each of its own parameter type, called 4,000 times
#   with a typed local; the processor time must stay within 1 s (a search of the overloads
#   already seen per candidate made it cubic: 31 s).
#
#   bench/run_precise_benchmarks.sh [rounds]   (default 5; files go to $SWEEPWELL_BENCH_DIR)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_init generate_project sweepwell-cli

rounds=${1:-5}
work=$bench_work/precise
mkdir -p "$work"

# Runs the precise analysis once; prints "processor-seconds peak-kilobytes".
precise() {
    bench_measure "$bench_bin/sweepwell-cli" --mode precise --quiet "$1" | awk '{ print $2, $3 }'
}

base="$work/typed-5mb-seed1"
bench_project "$base" 5 1 --typed
copies=(1 4 16)
for n in "${copies[@]}"; do
    bench_copies "$work/copies-$n" "$base" "$n"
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
    megabytes=$(bench_megabytes "$work/copies-$n")
    seconds=$(bench_least <"$work/seconds.txt")
    perMegabyte[$n]=$(awk -v s="$seconds" -v m="$megabytes" 'BEGIN { printf "%.4f", s / m }')
    awk -v n="$n" -v m="$megabytes" -v s="$seconds" -v r="${perMegabyte[$n]}" \
        -v p="$(bench_median <"$work/peak.txt")" \
        'BEGIN { printf "%-8s %8.1f %9.2f %9.4f %9.0f\n", n, m, s, r, p / 1024 }'
done
# A figure past its limit is printed like the others, then fails the script at its end.
over=0
awk -v a="${perMegabyte[16]}" -v b="${perMegabyte[1]}" \
    'BEGIN { printf "time per MB, 16 copies / 1 copy: %.2f (limit 1.25)\n", a / b
             exit a / b > 1.25 }' || over=1

# One method whose body is a single line of about 40 MB.
dense() {
    local folder="$work/dense-$1"
    bench_make "$folder" write_dense "$@"
    read -r seconds peak < <(precise "$folder")
    awk -v k="$1" -v s="$seconds" -v p="$peak" -v b="$(bench_bytes "$folder")" \
        'BEGIN { printf "%-10s %6.1f MB %7.2f s %7.0f MB peak %5.2f bytes per input byte\n",
                 k, b / 1048576, s, p / 1024, p * 1024 / b
                 exit p * 1024 / b > 8 }' || over=1
}

# Writes the dense project of one kind: write_dense KIND FIRST-WORDS.
write_dense() {
    local folder="$work/dense-$1"
    mkdir -p "$folder"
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
}
echo "one 40 MB line (limit 8 bytes per input byte):"
dense names "total = "
dense distinct "total = "
dense locals "Var "
# One module with COUNT overloads Pick(a As Tk) and a method calling every other one.
write_overloads() {
    local folder=$1 count=$2
    mkdir -p "$folder"
    awk -v n="$count" 'BEGIN {
        printf "#tag Module\nProtected Module Many\n"
        for (k = 0; k < n; ++k)
            printf "\t#tag Method, Flags = &h0\n\t\tSub Pick(a As T%d)\n\t\tEnd Sub\n\t#tag EndMethod\n\n", k
        printf "\t#tag Method, Flags = &h0\n\t\tSub Run()\n"
        for (k = 0; k < n; k += 2)
            printf "\t\t  Var v%d As T%d\n\t\t  Pick(v%d)\n", k, k, k
        printf "\t\tEnd Sub\n\t#tag EndMethod\n\nEnd Module\n#tag EndModule\n"
    }' >"$folder/Many.xojo_code"
}
overloads="$work/overloads-8000"
bench_make "$overloads" write_overloads "$overloads" 8000
: >"$work/seconds.txt"
for ((round = 0; round < rounds; ++round)); do
    precise "$overloads" | awk '{ print $1 }' >>"$work/seconds.txt"
done
awk -v s="$(bench_least <"$work/seconds.txt")" \
    'BEGIN { printf "8,000 overloads of one name, 4,000 calls: %.2f s (limit 1)\n", s
             exit s > 1 }' || over=1
if ((over)); then
    echo "a figure is past its limit" >&2
    exit 1
fi
