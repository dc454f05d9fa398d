#!/bin/bash
# `zelkor --export-preview` of the largest menu against the editor's start-up
# with the same menu until its window is shown with the rows.
#
#   bench/run_export.sh [BIN_DIR] [RUNS]
#
# BIN_DIR holds zelkor, startup_zelkor and write_largest_menu (a release
# build: build-bench/bin). The two run as processes, taking turns, RUNS times
# each (default 15):
#   shown    startup_zelkor with the largest menu (Cyrillic), ended once its
#            window is shown with the rows in the lists
#   export   zelkor --export-preview OUT.png --scale 2 with the same menu,
#            which reads it, lays out and paints the phone's screen on the
#            offscreen platform and writes the PNG picture
# The script reports the median wall time of each (fork to exit, seen from
# this shell) and their ratio against the budget: the export within 1.5 times
# the start-up. Settings and per-user files go to a scratch folder.
set -euo pipefail

bin=${1:-build-bench/bin}
runs=${2:-15}

for program in zelkor startup_zelkor write_largest_menu; do
    if [ ! -x "$bin/$program" ]; then
        echo "run_export: $bin/$program is missing; build the bench targets first" >&2
        exit 2
    fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME="$scratch/config"
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

menu="$scratch/largest.fs"
"$bin/write_largest_menu" "$menu"
picture="$scratch/largest.png"

command_of() {
    case $1 in
        shown) echo "$bin/startup_zelkor $menu" ;;
        export) echo "$bin/zelkor --export-preview $picture --scale 2 $menu" ;;
    esac
}

fail() {
    echo "run_export: $1 failed:" >&2
    cat "$scratch/err" >&2
    exit 1
}

# One timed run: appends the wall time in microseconds to $scratch/$1.times.
run_timed() {
    local start end
    start=${EPOCHREALTIME/./}
    # shellcheck disable=SC2046
    $(command_of "$1") >"$scratch/out" 2>"$scratch/err" || fail "$(command_of "$1")"
    end=${EPOCHREALTIME/./}
    echo $((end - start)) >>"$scratch/$1.times"
}

median() {
    sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

# A first run of each warms the file cache and checks what it gives; it is
# not counted.
for run in shown export; do
    $(command_of $run) >"$scratch/out" 2>"$scratch/err" || fail "$(command_of $run)"
done
if [ "$(od -An -tu1 -j16 -N8 "$picture" | tr -s ' ' | sed 's/^ //;s/ $//')" != "0 0 1 8 0 0 1 96" ]; then
    echo "run_export: the export did not write a picture of 264 x 352 pixels" >&2
    exit 1
fi

for ((i = 0; i < runs; i++)); do
    for run in shown export; do
        run_timed $run
    done
done

shown=$(median "$scratch/shown.times")
exported=$(median "$scratch/export.times")
awk -v runs="$runs" -v shown="$shown" -v exported="$exported" 'BEGIN {
    printf "Preview export against the start-up, medians of %d runs each (offscreen platform):\n", runs
    printf "  %-52s %7.1f ms\n", "startup_zelkor (largest menu, shown with its rows)", shown / 1000
    printf "  %-52s %7.1f ms\n", "zelkor --export-preview --scale 2 (largest menu)", exported / 1000
    r = exported / shown
    printf "  export / start-up: %.2fx (budget 1.5x: %s)\n", r, r <= 1.5 ? "met" : "MISSED"
    exit (r <= 1.5) ? 0 : 1
}'
