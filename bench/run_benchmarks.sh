#!/usr/bin/env bash
# Times both analyses (sweepwell-cli --mode classic and --mode precise) against the floor
# (bench/floor: walk, read and lower-case every project file, nothing else) on synthetic projects
# of 1, 10 and 100 MB (generate_project, seed 1) and on a real-shaped project (generate_project
# --typed, 6.25 MB, seed 1: classes that inherit and override, overloads, typed calls) copied 4
# and 16 times into one folder, as vendored libraries and sub-projects make many classes share a
# name, and on real-shaped folders of 10 and 100 MB (generate_workspace, seed 1: libraries,
# applications with their vendored copies and shared folders, as users keep them). The three
# programs alternate within each round, and each analysis is also run pinned to one core
# (taskset -c 0); every figure is the median of the rounds. Prints the README's tables:
# wall-clock and processor seconds (user and system, every thread), their ratios to the floor,
# MB/s of wall-clock time, processor seconds per 100 MB, the speed-up from one core to two, peak
# memory, and the growth from 10 to 100 MB, from 4 to 16 copies and between the two real-shaped
# folders. Once, at 1 MB, the classic reference engine must give the same CSV as the index.
#
#   bench/run_benchmarks.sh [rounds]      (default 5; SWEEPWELL_BENCH_SIZES="1 10" picks sizes,
#                                          SWEEPWELL_BENCH_COPIES="4" picks the copies,
#                                          SWEEPWELL_BENCH_WORKSPACES="10" the real-shaped sizes;
#                                          an empty list leaves that kind out)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_init generate_project generate_workspace floor sweepwell-cli

rounds=${1:-5}
load=$(cut -d' ' -f1-3 /proc/loadavg)
read -ra sizes <<<"${SWEEPWELL_BENCH_SIZES-1 10 100}"
read -ra copies <<<"${SWEEPWELL_BENCH_COPIES-4 16}"
read -ra workspaces <<<"${SWEEPWELL_BENCH_WORKSPACES-10 100}"
work=$bench_work
cli="$bench_bin/sweepwell-cli"

projects=()
names=()
for size in "${sizes[@]}"; do
    bench_project "$work/project-${size}mb-seed1" "$size" 1
    projects+=("$work/project-${size}mb-seed1")
    names+=("$size MB")
done
if ((${#copies[@]} > 0)); then
    bench_project "$work/typed-6.25mb-seed1" 6.25 1 --typed
    for n in "${copies[@]}"; do
        bench_copies "$work/real-shaped-x$n" "$work/typed-6.25mb-seed1" "$n"
        projects+=("$work/real-shaped-x$n")
        names+=("real-shaped x$n")
    done
fi
for size in "${workspaces[@]}"; do
    bench_workspace "$work/workspace-${size}mb-seed1" "$size" 1
    projects+=("$work/workspace-${size}mb-seed1")
    names+=("real code $size MB")
done

# The index and the reference scans must agree byte for byte.
if [[ " ${sizes[*]} " == *" 1 "* ]]; then
    one="$work/project-1mb-seed1"
    read -r referenceWall _ < <(bench_measure "$cli" --mode classic --engine reference --quiet \
        --output "$work/reference.csv" "$one")
    rm -f "$work/indexed.csv"
    bench_measure "$cli" --mode classic --quiet --output "$work/indexed.csv" "$one" >/dev/null
    cmp -s "$work/indexed.csv" "$work/reference.csv" ||
        { echo "the classic engines disagree on $one" >&2; exit 1; }
fi

programs=(floor classic precise classic1 precise1)
run() {
    case $1 in
        floor) bench_measure "$bench_bin/floor" "$2" ;;
        classic1 | precise1) bench_measure taskset -c 0 "$cli" --mode "${1%1}" --quiet "$2" ;;
        *) bench_measure "$cli" --mode "$1" --quiet "$2" ;;
    esac
}

declare -A wall cpu peak megabytes
for p in "${!projects[@]}"; do
    project=${projects[$p]}
    megabytes[$p]=$(bench_megabytes "$project")
    for program in "${programs[@]}"; do
        : >"$work/$program.wall" && : >"$work/$program.cpu" && : >"$work/$program.peak"
    done
    for ((round = 0; round < rounds; ++round)); do
        for program in "${programs[@]}"; do
            read -r w c k < <(run "$program" "$project")
            echo "$w" >>"$work/$program.wall"
            echo "$c" >>"$work/$program.cpu"
            echo "$k" >>"$work/$program.peak"
        done
    done
    for program in "${programs[@]}"; do
        wall[$p,$program]=$(bench_median <"$work/$program.wall")
        cpu[$p,$program]=$(bench_median <"$work/$program.cpu")
        peak[$p,$program]=$(bench_median <"$work/$program.peak")
    done
done

echo "| Project | Size | Floor | Classic | Classic / floor | Classic MB/s | Precise | Precise / floor | Precise MB/s |"
echo "|---|---|---|---|---|---|---|---|---|"
for p in "${!projects[@]}"; do
    awk -v n="${names[$p]}" -v mb="${megabytes[$p]}" \
        -v fw="${wall[$p,floor]}" -v fc="${cpu[$p,floor]}" \
        -v cw="${wall[$p,classic]}" -v cc="${cpu[$p,classic]}" \
        -v pw="${wall[$p,precise]}" -v pc="${cpu[$p,precise]}" 'BEGIN {
        printf "| %s | %.1f MB | %.3f s (%.3f) | %.3f s (%.3f) | %.1fx (%.1fx) | %.0f | %.3f s (%.3f) | %.1fx (%.1fx) | %.0f |\n",
            n, mb, fw, fc, cw, cc, cw / fw, cc / fc, mb / cw, pw, pc, pw / fw, pc / fc, mb / pw }'
done
echo
echo "Processor seconds (user and system, every thread) per 100 MB, and the speed-up of wall-clock"
echo "time from one core (taskset -c 0) to two:"
echo
echo "| Project | Size | Floor per 100 MB | Classic per 100 MB | Precise per 100 MB | Classic on 1 core | Classic speed-up | Precise on 1 core | Precise speed-up |"
echo "|---|---|---|---|---|---|---|---|---|"
for p in "${!projects[@]}"; do
    awk -v n="${names[$p]}" -v mb="${megabytes[$p]}" -v fc="${cpu[$p,floor]}" \
        -v cw="${wall[$p,classic]}" -v cc="${cpu[$p,classic]}" -v c1="${wall[$p,classic1]}" \
        -v pw="${wall[$p,precise]}" -v pc="${cpu[$p,precise]}" -v p1="${wall[$p,precise1]}" 'BEGIN {
        printf "| %s | %.1f MB | %.2f s | %.2f s | %.2f s | %.3f s | %.2fx | %.3f s | %.2fx |\n",
            n, mb, fc / mb * 100, cc / mb * 100, pc / mb * 100, c1, c1 / cw, p1, p1 / pw }'
done
echo
echo "| Project | Size | Floor peak | Classic peak | Classic / size | Precise peak | Precise / size |"
echo "|---|---|---|---|---|---|---|"
for p in "${!projects[@]}"; do
    awk -v n="${names[$p]}" -v mb="${megabytes[$p]}" -v f="${peak[$p,floor]}" \
        -v c="${peak[$p,classic]}" -v r="${peak[$p,precise]}" 'BEGIN {
        printf "| %s | %.1f MB | %.0f MB | %.0f MB | %.1fx | %.0f MB | %.1fx |\n",
            n, mb, f / 1024, c / 1024, c / 1024 / mb, r / 1024, r / 1024 / mb }'
done
echo

# Growth: the larger project's time over the smaller's, and the same per MB.
growth() {
    local label=$1 small=$2 large=$3
    for program in classic precise; do
        awk -v l="$label" -v p="$program" -v ws="${wall[$small,$program]}" \
            -v wl="${wall[$large,$program]}" -v cs="${cpu[$small,$program]}" \
            -v cl="${cpu[$large,$program]}" -v ms="${megabytes[$small]}" -v ml="${megabytes[$large]}" 'BEGIN {
            printf "%s, %s: %.1fx the time (%.1fx the processor time) for %.1fx the size; per MB %.2fx (%.2fx)\n",
                l, p, wl / ws, cl / cs, ml / ms, (wl / ml) / (ws / ms), (cl / ml) / (cs / ms) }'
    done
}
for p in "${!projects[@]}"; do
    case ${names[$p]} in
        "10 MB") ten=$p ;;
        "100 MB") hundred=$p ;;
        "real-shaped x4") four=$p ;;
        "real-shaped x16") sixteen=$p ;;
        "real code 10 MB") realTen=$p ;;
        "real code 100 MB") realHundred=$p ;;
    esac
done
[[ -n ${ten:-} && -n ${hundred:-} ]] && growth "10 MB to 100 MB" "$ten" "$hundred"
[[ -n ${four:-} && -n ${sixteen:-} ]] && growth "4 to 16 copies" "$four" "$sixteen"
[[ -n ${realTen:-} && -n ${realHundred:-} ]] && growth "real code, 10 MB to 100 MB" "$realTen" "$realHundred"
if [[ -n ${referenceWall:-} ]]; then
    printf "1 MB: the classic reference engine took %.1f s and gave the index's CSV byte for byte\n" "$referenceWall"
fi
echo "rounds: $rounds; cores: $(nproc); load averages at the start: $load"
