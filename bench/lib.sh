# What the benchmark scripts share, sourced by each: the Release build they time, projects made
# once and kept between runs, one measured run of a program, medians. Projects and other files go
# to $SWEEPWELL_BENCH_DIR (default /tmp/sweepwell-bench).
#
#   source "$(dirname "$0")/lib.sh"
#   bench_init TARGET...          builds measure and the targets; sets bench_bin and bench_work

# Builds the targets (and measure) in build-bench/ as Release, from the repository's root.
bench_init() {
    cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 1
    bench_work=${SWEEPWELL_BENCH_DIR:-/tmp/sweepwell-bench}
    local build=build-bench
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSWEEPWELL_BUILD_SHELL=OFF >/dev/null
    cmake --build "$build" -j2 --target measure "$@" >/dev/null
    bench_bin="$build/bin"
    mkdir -p "$bench_work"
}

# Makes a project folder once: bench_make FOLDER COMMAND... runs the command (which writes into
# FOLDER) unless an earlier call finished it.
bench_make() {
    local folder=$1
    shift
    if [[ ! -f "$folder.done" ]]; then
        rm -rf "$folder"
        "$@" >/dev/null
        touch "$folder.done"
    fi
}

# A synthetic project, made once: bench_project FOLDER MEGABYTES SEED [--typed].
bench_project() {
    bench_make "$1" "$bench_bin/generate_project" "$@"
}

# A real-shaped folder of libraries and applications, made once: bench_workspace FOLDER MEGABYTES
# SEED.
bench_workspace() {
    bench_make "$1" "$bench_bin/generate_workspace" "$@"
}

# COUNT copies of a project side by side in one folder ("Copy 1", "Copy 2", ...), made once:
# bench_copies FOLDER BASE COUNT.
bench_copies() {
    local folder=$1 base=$2 count=$3
    if [[ ! -f "$folder.done" ]]; then
        rm -rf "$folder"
        mkdir -p "$folder"
        for ((k = 1; k <= count; ++k)); do
            cp -r "$base" "$folder/Copy $k"
        done
        touch "$folder.done"
    fi
}

# Runs a command once; prints "wall-seconds processor-seconds peak-kilobytes". Its standard output
# is dropped. An exit status of 1 only says that unused items were found; above that the
# benchmark stops.
bench_measure() {
    local wall cpu peak status
    read -r wall cpu peak status < <("$bench_bin/measure" "$@")
    if ((status > 1)); then
        echo "failed ($status): $*" >&2
        exit 1
    fi
    echo "$wall $cpu $peak"
}

# The median of the numbers on standard input, one a line.
bench_median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The least of the numbers on standard input: what other work on a shared machine only raises.
bench_least() {
    sort -g | head -n 1
}

# Bytes of the files below a folder, and the same in megabytes (2^20 bytes).
bench_bytes() {
    find "$1" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }'
}
bench_megabytes() {
    bench_bytes "$1" | awk '{ printf "%.3f", $1 / 1048576 }'
}
