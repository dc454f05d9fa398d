#!/bin/sh
# Times the firmware panel against zelkor-fs lint over the same folder of
# 10,000 distinct menus (bench/write_firmware_folder: each with its
# properties file, linked to each other through 100 folders), side by side,
# the medians of RUNS turns: the panel opening the folder until its tree is
# shown (firmware_panel_scan, offscreen), against lint of every menu file of
# the folder with the folder as its root: budget 1.5 times.
# usage: bench/run_firmware.sh BIN_DIR [RUNS]
set -eu
[ $# -ge 1 ] || { echo "usage: $0 BIN_DIR [RUNS]" >&2; exit 2; }
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
runs=${2:-5}
count=10000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bin/write_firmware_folder" "$count" "$work/firmware"
cd "$work/firmware"
find . -name '*.fs' | sort > "$work/menus"
[ "$(wc -l < "$work/menus")" -eq "$count" ] || { echo "$0: not $count menus" >&2; exit 1; }

. "$here/timing.sh"

: > "$work/lint.times"; : > "$work/panel.times"
turn=1
while [ "$turn" -le "$runs" ]; do
    # shellcheck disable=SC2046
    timed "$bin/zelkor-fs" lint --root . $(cat "$work/menus") >> "$work/lint.times"
    timed env QT_QPA_PLATFORM=offscreen "$bin/firmware_panel_scan" . >> "$work/panel.times"
    turn=$((turn + 1))
done

t=$(median < "$work/panel.times")
y=$(median < "$work/lint.times")
verdict=$(awk -v t="$t" -v y="$y" 'BEGIN { print (t <= 1.5 * y) ? "met" : "MISSED" }')
echo "Medians of $runs turns, side by side:"
awk -v t="$t" -v y="$y" -v v="$verdict" \
    'BEGIN { printf "%-28s %8.2f ms  %-22s %8.2f ms  %5.2fx  within 1.5x: %s\n", "panel, 10,000 menus", t / 1000, "lint of the folder", y / 1000, t / y, v }'
[ "$verdict" = met ]
