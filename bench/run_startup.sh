#!/bin/bash
# Start-up of the editor with the largest menu against a minimal Qt program.
#
#   bench/run_startup.sh [BIN_DIR] [RUNS]
#
# BIN_DIR holds startup_zelkor, startup_minimal and write_largest_menu (a
# release build: build-bench/bin). Each program runs 2 x RUNS times (default
# 15), the two taking turns, as processes on the offscreen platform: RUNS
# timed runs, whose median wall time (fork to exit, seen from this shell) is
# reported with the ratio of the two, and RUNS runs under /usr/bin/time -v,
# whose median peak memory (maximum resident set size) is reported likewise.
# Budgets: start-up within 1.5 times the minimal program, peak memory within
# 1.3 times. Settings and per-user files go to a scratch folder.
set -euo pipefail

bin=${1:-build-bench/bin}
runs=${2:-15}
time_tool=/usr/bin/time

for program in startup_zelkor startup_minimal write_largest_menu; do
    if [ ! -x "$bin/$program" ]; then
        echo "run_startup: $bin/$program is missing; build the bench targets first" >&2
        exit 2
    fi
done
if [ ! -x "$time_tool" ]; then
    echo "run_startup: $time_tool is missing (Debian package time)" >&2
    exit 2
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME="$scratch/config"
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

menu="$scratch/largest.fs"
"$bin/write_largest_menu" "$menu"

# One timed run of "$@": appends its wall time in microseconds to
# $scratch/$name.times.
run_timed() {
    local name=$1
    shift
    local start end
    start=${EPOCHREALTIME/./}
    "$@" >"$scratch/out" 2>"$scratch/err" || {
        echo "run_startup: $* failed:" >&2
        cat "$scratch/err" >&2
        exit 1
    }
    end=${EPOCHREALTIME/./}
    echo $((end - start)) >>"$scratch/$name.times"
}

# One run of "$@" under /usr/bin/time -v (not timed, it adds its own cost):
# appends the peak resident set in KB to $scratch/$name.rss.
run_measured() {
    local name=$1
    shift
    "$time_tool" -v -o "$scratch/time.out" "$@" >"$scratch/out" 2>"$scratch/err" || {
        echo "run_startup: $* failed:" >&2
        cat "$scratch/err" >&2
        exit 1
    }
    sed -n 's/^\s*Maximum resident set size (kbytes): //p' "$scratch/time.out" >>"$scratch/$name.rss"
}

median() {
    sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

# A first run of each warms the file cache and checks that the editor
# really shows the rows; it is not counted.
"$bin/startup_minimal"
shown=$("$bin/startup_zelkor" "$menu" 2>/dev/null)
if [ "$shown" != "255 softkeys and 255 items shown" ]; then
    echo "run_startup: the editor did not show the largest menu: $shown" >&2
    exit 1
fi

for ((i = 0; i < runs; i++)); do
    run_timed minimal "$bin/startup_minimal"
    run_timed zelkor "$bin/startup_zelkor" "$menu"
    run_measured minimal "$bin/startup_minimal"
    run_measured zelkor "$bin/startup_zelkor" "$menu"
done

zelkor_time=$(median "$scratch/zelkor.times")
minimal_time=$(median "$scratch/minimal.times")
zelkor_rss=$(median "$scratch/zelkor.rss")
minimal_rss=$(median "$scratch/minimal.rss")

awk -v zt="$zelkor_time" -v mt="$minimal_time" -v zr="$zelkor_rss" -v mr="$minimal_rss" -v runs="$runs" '
function verdict(ok) { return ok ? "met" : "MISSED" }
BEGIN {
    tr = zt / mt
    rr = zr / mr
    printf "Start-up, medians of %d runs each (offscreen platform):\n", runs
    printf "  %-38s %8.1f ms   %7d KB peak\n", "startup_zelkor (largest menu shown)", zt / 1000, zr
    printf "  %-38s %8.1f ms   %7d KB peak\n", "startup_minimal (one empty dialog)", mt / 1000, mr
    printf "  ratio: time %.2fx (budget 1.5x: %s), peak memory %.2fx (budget 1.3x: %s)\n",
           tr, verdict(tr <= 1.5), rr, verdict(rr <= 1.3)
}'
