#!/bin/sh
# Times zelkor-fs against the cheapest thing that reads the same files,
# side by side, the medians of RUNS turns:
#  - check and lint of 1,000 menu files (copies of examples/firmware/main.fs
#    with their properties files, and the menus they link to) against cat
#    of the same files: budget 1.5 times;
#  - dump and build of the largest menu against check of it: budget 1.5
#    times each. The build replaces its file as every save does, with a
#    flush to the disk before the rename; the same build into a folder in
#    memory (a tmpfs under /dev/shm, when there is one), where the flush
#    costs nothing, is shown beside it, without a budget.
# usage: bench/run_tool.sh BIN_DIR [RUNS]
set -eu
[ $# -ge 1 ] || { echo "usage: $0 BIN_DIR [RUNS]" >&2; exit 2; }
bin=$(cd "$1" && pwd)
runs=${2:-11}
here=$(cd "$(dirname "$0")/.." && pwd)
tool="$bin/zelkor-fs"
work=$(mktemp -d)
memory=
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    memory=$(mktemp -d -p /dev/shm)
fi
trap 'rm -rf "$work" ${memory:+"$memory"}' EXIT

# The folder of 1,000 menus: they share the linked menus, applications and pictures.
cp -r "$here/examples/firmware/." "$work/"
i=1
while [ "$i" -le 1000 ]; do
    cp "$work/main.fs" "$work/menu$i.fs"
    cp "$work/main.properties" "$work/menu$i.properties"
    i=$((i + 1))
done
"$bin/write_largest_menu" "$work/largest.fs"
"$tool" dump "$work/largest.fs" > "$work/largest.json"

now() { date +%s%N; }

# The median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Runs the command "$@" once and prints its wall time in microseconds.
timed() {
    start=$(now)
    "$@" > /dev/null 2>&1 || true
    end=$(now)
    echo $(((end - start) / 1000))
}

cd "$work"
menus=$(ls menu*.fs | sort)
texts=$(ls menu*.properties | sort)
: > cat_fs.times; : > check.times; : > cat_all.times; : > lint.times
: > check_largest.times; : > dump.times; : > build.times; : > build_memory.times
turn=1
while [ "$turn" -le "$runs" ]; do
    # shellcheck disable=SC2086
    timed cat $menus >> cat_fs.times
    # shellcheck disable=SC2086
    timed "$tool" check $menus >> check.times
    # shellcheck disable=SC2086
    timed cat $menus $texts >> cat_all.times
    # shellcheck disable=SC2086
    timed "$tool" lint --root . $menus >> lint.times
    timed "$tool" check largest.fs >> check_largest.times
    timed "$tool" dump largest.fs >> dump.times
    timed "$tool" build --save-name --save-url largest.json built.fs >> build.times
    if [ -n "$memory" ]; then
        timed "$tool" build --save-name --save-url largest.json "$memory/built.fs" >> build_memory.times
    fi
    turn=$((turn + 1))
done

status=0
report() {  # name, times file, yardstick name, yardstick times file, budget
    t=$(median < "$2")
    y=$(median < "$4")
    verdict=$(awk -v t="$t" -v y="$y" -v b="$5" 'BEGIN { print (t <= b * y) ? "met" : "MISSED" }')
    [ "$verdict" = met ] || status=1
    awk -v n="$1" -v t="$t" -v yn="$3" -v y="$y" -v b="$5" -v v="$verdict" \
        'BEGIN { printf "%-28s %8.2f ms  %-22s %8.2f ms  %5.2fx  within %.1fx: %s\n", n, t / 1000, yn, y / 1000, t / y, b, v }'
}
echo "Medians of $runs turns, side by side:"
report "check, 1,000 menus" check.times "cat of the menus" cat_fs.times 1.5
report "lint, 1,000 menus" lint.times "cat of menus+properties" cat_all.times 1.5
report "dump of the largest menu" dump.times "check of it" check_largest.times 1.5
report "build of the largest menu" build.times "check of it" check_largest.times 1.5
if [ -n "$memory" ]; then
    t=$(median < build_memory.times)
    y=$(median < check_largest.times)
    awk -v t="$t" -v y="$y" \
        'BEGIN { printf "%-28s %8.2f ms  %-22s %8.2f ms  %5.2fx  (no budget: the flush costs nothing there)\n", "build into a tmpfs", t / 1000, "check of it", y / 1000, t / y }'
fi
exit $status
