#!/bin/sh
# Times zelkor-fs against the least that does the necessary work of each
# job, side by side, the medians of RUNS turns (FOLDER_RUNS for the dump of
# a folder, one process a menu):
#  - check of 1,000 distinct menus against cat of them: budget 1.5 times;
#  - lint --root of 1,000 and of 10,000 distinct menus (bench/write_menu_folder:
#    properties files, links between them, applications and pictures)
#    against cat of the menus and their properties files: 1.5 and 1.3 times;
#  - dump of each of the 10,000 menus, a process each, against cat of each
#    menu with its properties file, a process each: 1.3 times;
#  - diff of the largest menu and its ASCII twin against cat of their four
#    files: 3 times;
#  - build of the largest menu against bench/build_floor, which reads the
#    JSON, writes as many bytes as the build writes to a temporary file,
#    flushes it and renames it over the file: 1.5 times. The same two into
#    a folder in memory (a tmpfs under /dev/shm, when there is one), where
#    the flush costs nothing, are shown beside them, without a budget.
# usage: bench/run_tool.sh BIN_DIR [RUNS] [FOLDER_RUNS]
set -eu
[ $# -ge 1 ] || { echo "usage: $0 BIN_DIR [RUNS] [FOLDER_RUNS]" >&2; exit 2; }
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
runs=${2:-11}
folder_runs=${3:-3}
tool="$bin/zelkor-fs"
work=$(mktemp -d)
memory=
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    memory=$(mktemp -d -p /dev/shm)
fi
trap 'rm -rf "$work" ${memory:+"$memory"}' EXIT

"$bin/write_menu_folder" 1000 "$work/small"
"$bin/write_menu_folder" 10000 "$work/large"
"$bin/write_largest_menu" "$work/largest.fs"
"$bin/write_largest_menu" --ascii "$work/largest_ascii.fs"
"$tool" dump "$work/largest.fs" > "$work/largest.json"
"$tool" build --save-name --save-url "$work/largest.json" "$work/built.fs"
built_bytes=$(wc -c < "$work/built.fs")

. "$here/timing.sh"

# Each menu of the current folder dumped, and each with its properties file
# taken by cat, one process a menu.
dump_each() { ls menu*.fs | xargs -n 1 "$tool" dump; }
cat_each() { ls menu*.fs | sed 's/\.fs$//' | xargs -I '{}' cat '{}.fs' '{}.properties'; }

cd "$work/small"
small_menus=$(ls menu*.fs)
small_all=$(ls menu*.fs menu*.properties)
cd "$work/large"
large_menus=$(ls menu*.fs)
large_all=$(ls menu*.fs menu*.properties)
cd "$work"
for name in cat_small check_small cat_small_all lint_small cat_large_all lint_large \
    cat_largest diff build_floor build build_floor_memory build_memory cat_each dump_each; do
    : > "$name.times"
done
turn=1
while [ "$turn" -le "$runs" ]; do
    cd "$work/small"
    # shellcheck disable=SC2086
    timed cat $small_menus >> ../cat_small.times
    # shellcheck disable=SC2086
    timed "$tool" check $small_menus >> ../check_small.times
    # shellcheck disable=SC2086
    timed cat $small_all >> ../cat_small_all.times
    # shellcheck disable=SC2086
    timed "$tool" lint --root . $small_menus >> ../lint_small.times
    cd "$work/large"
    # shellcheck disable=SC2086
    timed cat $large_all >> ../cat_large_all.times
    # shellcheck disable=SC2086
    timed "$tool" lint --root . $large_menus >> ../lint_large.times
    cd "$work"
    timed cat largest.fs largest.properties largest_ascii.fs largest_ascii.properties >> cat_largest.times
    timed "$tool" diff largest.fs largest_ascii.fs >> diff.times
    timed "$bin/build_floor" largest.json floor.fs "$built_bytes" >> build_floor.times
    timed "$tool" build --save-name --save-url largest.json built.fs >> build.times
    if [ -n "$memory" ]; then
        timed "$bin/build_floor" largest.json "$memory/floor.fs" "$built_bytes" >> build_floor_memory.times
        timed "$tool" build --save-name --save-url largest.json "$memory/built.fs" >> build_memory.times
    fi
    if [ "$turn" -le "$folder_runs" ]; then
        cd "$work/large"
        timed cat_each >> ../cat_each.times
        timed dump_each >> ../dump_each.times
        cd "$work"
    fi
    turn=$((turn + 1))
done

status=0
report() {  # name, times file, floor name, floor times file, budget (none: no budget)
    t=$(median < "$2")
    y=$(median < "$4")
    if [ "$5" = none ]; then
        awk -v n="$1" -v t="$t" -v yn="$3" -v y="$y" \
            'BEGIN { printf "%-30s %9.2f ms  %-32s %9.2f ms  %5.2fx  no budget: the flush costs nothing there\n", n, t / 1000, yn, y / 1000, t / y }'
        return
    fi
    verdict=$(awk -v t="$t" -v y="$y" -v b="$5" 'BEGIN { print (t <= b * y) ? "met" : "MISSED" }')
    [ "$verdict" = met ] || status=1
    awk -v n="$1" -v t="$t" -v yn="$3" -v y="$y" -v b="$5" -v v="$verdict" \
        'BEGIN { printf "%-30s %9.2f ms  %-32s %9.2f ms  %5.2fx  within %.1fx: %s\n", n, t / 1000, yn, y / 1000, t / y, b, v }'
}
echo "Medians of $runs turns ($folder_runs for the dumps), side by side:"
report "check, 1,000 menus" check_small.times "cat of the menus" cat_small.times 1.5
report "lint, 1,000 menus" lint_small.times "cat of menus and properties" cat_small_all.times 1.5
report "lint, 10,000 menus" lint_large.times "cat of menus and properties" cat_large_all.times 1.3
report "dump of each of 10,000 menus" dump_each.times "cat of each menu and properties" cat_each.times 1.3
report "diff of the largest menus" diff.times "cat of their four files" cat_largest.times 3
report "build of the largest menu" build.times "build_floor" build_floor.times 1.5
if [ -n "$memory" ]; then
    report "build into a tmpfs" build_memory.times "build_floor into a tmpfs" build_floor_memory.times none
fi
exit $status
