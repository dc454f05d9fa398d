#!/bin/bash
# Start-up of the editor with the largest menu against a minimal Qt program.
#
#   bench/run_startup.sh [BIN_DIR] [RUNS]
#
# BIN_DIR holds startup_zelkor, startup_minimal, startup_table and
# write_largest_menu (a release build: build-bench/bin). Five start-ups are
# measured, taking turns, RUNS times each (default 15), as processes on the
# offscreen platform:
#   minimal   startup_minimal: one empty dialog
#   label     startup_table --label: a dialog with one label
#   table     startup_table: the controls the editor's window shows (menu
#             bar, group boxes, buttons, drop-down lists, tables of 255 rows
#             of long Cyrillic cells), without the editor
#   empty     startup_zelkor without a file: the editor's window alone
#   largest   startup_zelkor with the largest menu that fits
# each ended once its window is shown with its content (the rows in the
# lists), and again once the window has also been painted (--painted). The
# script reports the median wall time (fork to exit, seen from this shell) of
# each, and the median peak memory (maximum resident set size, from separate
# runs under /usr/bin/time -v, which adds its own cost to the time), shown and
# painted, with the proportional set size at the end of the painted runs (the
# pages shared with other processes counted in part; the runs go one after
# the other, so little is shared). Then the ratios of the largest menu to the
# minimal dialog, beside the table's own (no budget: the dialog shows no
# text), and of the largest menu to the table, both painted, against the
# budgets: within 1.1 times the time and 1.05 times the peak memory; the exit
# status is 1 when either is missed. Settings and per-user files go to a
# scratch folder.
set -euo pipefail

bin=${1:-build-bench/bin}
runs=${2:-15}
time_tool=/usr/bin/time

for program in startup_zelkor startup_minimal startup_table write_largest_menu; do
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

# The command of start-up $1 ("minimal", "empty", "largest"); $2 is empty or --painted.
command_of() {
    case $1 in
        minimal) echo "$bin/startup_minimal $2" ;;
        label) echo "$bin/startup_table $2 --label" ;;
        table) echo "$bin/startup_table $2" ;;
        empty) echo "$bin/startup_zelkor $2" ;;
        largest) echo "$bin/startup_zelkor $2 $menu" ;;
    esac
}

fail() {
    echo "run_startup: $1 failed:" >&2
    cat "$scratch/err" >&2
    exit 1
}

# One timed run: appends the wall time in microseconds to $scratch/$1$2.times.
run_timed() {
    local start end
    start=${EPOCHREALTIME/./}
    # shellcheck disable=SC2046
    $(command_of "$1" "$2") >"$scratch/out" 2>"$scratch/err" || fail "$(command_of "$1" "$2")"
    end=${EPOCHREALTIME/./}
    echo $((end - start)) >>"$scratch/$1$2.times"
}

# One run under /usr/bin/time -v: appends the peak resident set in KB to
# $scratch/$1$2.rss and the proportional set size at the end (the second
# figure the program writes to STARTUP_MEMORY_FILE) to $scratch/$1$2.pss.
run_measured() {
    rm -f "$scratch/memory.out"
    # shellcheck disable=SC2046
    STARTUP_MEMORY_FILE="$scratch/memory.out" "$time_tool" -v -o "$scratch/time.out" \
        $(command_of "$1" "$2") >"$scratch/out" 2>"$scratch/err" || fail "$(command_of "$1" "$2")"
    sed -n 's/^\s*Maximum resident set size (kbytes): //p' "$scratch/time.out" >>"$scratch/$1$2.rss"
    awk '{ print $2 }' "$scratch/memory.out" >>"$scratch/$1$2.pss"
}

median() {
    sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

# A first run of each warms the file cache and checks that the editor
# really shows the rows; it is not counted.
for startup in minimal label table empty largest; do
    $(command_of $startup --painted) >"$scratch/out" 2>"$scratch/err" || fail "$(command_of $startup --painted)"
done
shown=$($(command_of largest ""))
if [ "$shown" != "255 softkeys and 255 items shown" ]; then
    echo "run_startup: the editor did not show the largest menu: $shown" >&2
    exit 1
fi

for ((i = 0; i < runs; i++)); do
    for startup in minimal label table empty largest; do
        run_timed $startup ""
        run_timed $startup --painted
        run_measured $startup ""
        run_measured $startup --painted
    done
done

{
    for startup in minimal label table empty largest; do
        echo "$startup $(median "$scratch/$startup.times") $(median "$scratch/$startup--painted.times")" \
            "$(median "$scratch/$startup.rss") $(median "$scratch/$startup--painted.rss")" \
            "$(median "$scratch/$startup--painted.pss")"
    done
} | awk -v runs="$runs" '
function verdict(ok) { return ok ? "met" : "MISSED" }
{ shown[$1] = $2; painted[$1] = $3; rss[$1] = $4; prss[$1] = $5; ppss[$1] = $6 }
END {
    name["minimal"] = "startup_minimal (one empty dialog)"
    name["label"] = "startup_table --label (one label)"
    name["table"] = "startup_table (the window, no editor)"
    name["empty"] = "startup_zelkor (window, no file)"
    name["largest"] = "startup_zelkor (largest menu)"
    printf "Start-up, medians of %d runs each (offscreen platform):\n", runs
    printf "  %-36s %10s %10s %12s %12s %12s\n", "", "shown", "painted", "peak, shown", "peak, painted", "PSS, painted"
    split("minimal label table empty largest", order, " ")
    for (i = 1; i <= 5; i++) {
        s = order[i]
        printf "  %-36s %7.1f ms %7.1f ms %9d KB %10d KB %10d KB\n", name[s], shown[s] / 1000, painted[s] / 1000, rss[s], prss[s], ppss[s]
    }
    t = shown["largest"] / shown["minimal"]
    p = painted["largest"] / painted["minimal"]
    m = rss["largest"] / rss["minimal"]
    # The dialog shows no text, so no program that shows the window of the
    # editor comes near it: the ratios of the floor are shown beside.
    printf "  largest menu / minimal dialog: start-up %.2fx shown, %.2fx painted; peak memory %.2fx\n", t, p, m
    printf "  (no budget: the floor, startup_table, is itself %.2fx shown and %.2fx the peak memory)\n", shown["table"] / shown["minimal"], rss["table"] / rss["minimal"]
    tp = painted["largest"] / painted["table"]
    tm = prss["largest"] / prss["table"]
    printf "  largest menu / table, painted: start-up %.2fx (budget 1.1x: %s), peak memory %.2fx (budget 1.05x: %s), PSS %.2fx\n", tp, verdict(tp <= 1.1), tm, verdict(tm <= 1.05), ppss["largest"] / ppss["table"]
    printf "  largest menu / one label, painted: start-up %.2fx, peak memory %.2fx, PSS %.2fx\n", painted["largest"] / painted["label"], prss["largest"] / prss["label"], ppss["largest"] / ppss["label"]
    exit (tp <= 1.1 && tm <= 1.05) ? 0 : 1
}'
