#!/usr/bin/env bash
# Saves killed half-way: the writer of a pair dies, and the next open finds
# one whole pair, old or new, and the next save leaves no stray file.
#
#   run_killed.sh MODE BIN_DIR SHIM SOURCE_DIR [RUNS]
#
# The save is "zelkor-fs build" of a JSON whose names go to the properties
# file, over an older pair (examples/main.fs and main.properties); the open is
# "zelkor-fs dump" of the pair, which completes or undoes a save cut short.
# MODE is one of
#   every_step  the preload library SHIM kills the writer with SIGKILL at its
#               n-th file call in the folder (removals included), for every n;
#               then, as root, a save killed between its renames in a folder
#               mounted read-only afterwards
#   loop        RUNS saves (default 100) are slowed down by the library (a
#               pause before each file call in the folder) and killed with
#               SIGKILL from outside at a random moment of the save; every
#               other one has a rival save of the same menu that must succeed
# After each run: the pair is all old or all new, byte for byte; the open
# succeeds and, when it found an interrupted save, says so on standard error;
# the next save succeeds and leaves nothing in the folder but the pair.
# KILLED_JOBS (default 3) runs that many side by side. Prints one summary
# line; exit status 0 passed, 1 failed.

set -u
set -o pipefail

MODE="${1:?mode}"
BIN_DIR="$(cd "${2:?bin dir}" && pwd)"
SHIM="$(realpath "${3:?shim library}")"
SOURCE_DIR="$(cd "${4:?source dir}" && pwd)"
RUNS="${5:-100}"
JOBS="${KILLED_JOBS:-3}"
ZELKOR_FS="$BIN_DIR/zelkor-fs"
DB="$SOURCE_DIR/data/zelkor.dbf"
DELAY_US=2000
export LC_ALL=C

WORK="$(mktemp -d "${TMPDIR:-/tmp}/zelkor-killed.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
trap 'exit 1' INT TERM

say() { printf '%s\n' "$*"; }
fail_now() { say "FAIL: $*"; exit 1; }

# In a GCC sanitizer build the address sanitizer's runtime comes first.
PRELOAD="$SHIM"
asan="$(ldd "$ZELKOR_FS" 2>/dev/null | awk '/libasan\.so/ {print $3; exit}')"
[ -n "$asan" ] && PRELOAD="$asan:$SHIM"

set_up() {
    rm -rf "$1"
    mkdir -p "$1"
    cp "$SOURCE_DIR/examples/main.fs" "$SOURCE_DIR/examples/main.properties" "$1/"
}

# The save into folder $1, with the library's settings in the environment;
# the shell is replaced by it, so that a kill reaches the writer itself.
save() {
    ZELKOR_FAULT_DIR="$1" ZELKOR_FAULT_CALLS=open,mkstemp,write,fsync,rename,link,close,unlink \
        LD_PRELOAD="$PRELOAD" exec "$ZELKOR_FS" build --db "$DB" "$WORK/new.json" "$1/main.fs"
}

# old, new or MIXED: the pair in folder $1.
pair_of() {
    local kind
    for kind in old new; do
        if cmp -s "$1/main.fs" "$WORK/$kind/main.fs" &&
            cmp -s "$1/main.properties" "$WORK/$kind/main.properties"; then
            echo "$kind"
            return
        fi
    done
    echo MIXED
}

# Checks folder $1 after a killed save; writes "<pair> <notice> <problems>" to $2.
after_kill() {
    local dir="$1" result="$2" pair notice=none problems=""
    "$ZELKOR_FS" dump --db "$DB" "$dir/main.fs" >/dev/null 2>"$dir.open.err" ||
        problems+="the open failed: $(tr '\n' ' ' <"$dir.open.err"); "
    grep -q 'was completed' "$dir.open.err" && notice=completed
    grep -q 'was undone' "$dir.open.err" && notice=undone
    pair="$(pair_of "$dir")"
    [ "$pair" = MIXED ] && problems+="a mixed pair; "
    [ "$notice" = completed ] && [ "$pair" != new ] && problems+="completed, but not new; "
    [ "$notice" = undone ] && [ "$pair" != old ] && problems+="undone, but not old; "
    if ! "$ZELKOR_FS" build --db "$DB" "$WORK/new.json" "$dir/main.fs" 2>"$dir.next.err"; then
        problems+="the next save failed: $(tr '\n' ' ' <"$dir.next.err"); "
    fi
    local strays
    strays="$(cd "$dir" && LC_ALL=C ls -A | grep -vx -e main.fs -e main.properties | tr '\n' ' ')"
    [ -n "$strays" ] && problems+="stray files: $strays; "
    printf '%s %s %s\n' "$pair" "$notice" "${problems:-ok}" >"$result"
    [ -z "$problems" ] && rm -rf "$dir" "$dir".*
}

kill_at_step() {
    local n="$1" dir="$WORK/runs/$1"
    set_up "$dir"
    (ZELKOR_FAULT_ACTION=kill ZELKOR_FAULT_AT="$n" save "$dir") >/dev/null 2>&1
    after_kill "$dir" "$WORK/results/$n"
}

# A save killed between its renames in a folder that is then mounted
# read-only (root only, else skipped): the open reports that the folder
# cannot be changed and shows the new pair from the save's side files,
# changing nothing.
read_only_folder() {
    local dir="$WORK/ro-source" view="$WORK/ro-view" second
    set_up "$dir"
    mkdir -p "$view"
    second="$(grep -n ' rename ' "$WORK/trace" | sed -n 2p | cut -d' ' -f1)"
    { (ZELKOR_FAULT_ACTION=kill ZELKOR_FAULT_AT="$second" save "$dir") >/dev/null 2>&1; } 2>/dev/null
    if ! mount --bind "$dir" "$view" 2>/dev/null; then
        say "killed $MODE: read-only folder skipped (no bind mount)"
        return 0
    fi
    local result=ok before after
    mount -o remount,bind,ro "$view" 2>/dev/null || result="not read-only"
    before="$(cd "$dir" && ls -A | tr '\n' ' ')"
    "$ZELKOR_FS" dump --db "$DB" "$view/main.fs" >"$WORK/ro.json" 2>"$WORK/ro.err" || result="the open failed"
    grep -q "could not be completed on disk: Read-only file system" "$WORK/ro.err" || result="no notice: $(cat "$WORK/ro.err")"
    grep -q "\"$NEW_NAME\"" "$WORK/ro.json" || result="the new pair is not shown"
    after="$(cd "$dir" && ls -A | tr '\n' ' ')"
    [ "$before" = "$after" ] || result="the folder changed: $before to $after"
    umount "$view" || umount -l "$view"
    if [ "$result" != ok ]; then
        say "FAULT: read-only folder: $result"
        return 1
    fi
    say "killed $MODE: read-only folder: the new pair shown, the folder unchanged"
}

# Every other run has a rival: a second save of the same menu (the old pair's
# JSON, neither slowed down nor killed) that starts at another random moment.
# It must succeed: a save that cleans up after the killed one must never
# take the files of a save still running.
kill_from_outside() {
    local i="$1" dir="$WORK/runs/$1" rival=""
    set_up "$dir"
    (ZELKOR_FAULT_DELAY_US="$DELAY_US" save "$dir") >/dev/null 2>&1 &
    local writer=$!
    if [ $((i % 2)) = 0 ]; then
        (
            sleep "$(printf '0.%03d' $((RANDOM % SPAN_MS)))"
            exec "$ZELKOR_FS" build --db "$DB" "$SOURCE_DIR/examples/main.json" "$dir/main.fs"
        ) >/dev/null 2>"$dir.rival.err" &
        rival=$!
    fi
    sleep "$(printf '0.%03d' $((RANDOM % SPAN_MS)))"
    kill -KILL "$writer" 2>/dev/null
    wait "$writer" 2>/dev/null
    if [ -n "$rival" ] && ! wait "$rival"; then
        echo "rival-failed none the rival save failed: $(tr '\n' ' ' <"$dir.rival.err")" >"$WORK/results/$i"
        return
    fi
    after_kill "$dir" "$WORK/results/$i"
}

NEW_NAME="Главное меню 2"
sed -e "s/\"name\": \"Главное меню\"/\"name\": \"$NEW_NAME\"/" \
    -e 's/"itemsNameUnderIcon": true/"itemsNameUnderIcon": false/' \
    "$SOURCE_DIR/examples/main.json" >"$WORK/new.json"
set_up "$WORK/old"
set_up "$WORK/new"
(ZELKOR_FAULT_COUNT="$WORK/count" ZELKOR_FAULT_TRACE="$WORK/trace" save "$WORK/new") || fail_now "the fault-free save failed"
COUNT="$(cat "$WORK/count")"
[ "$COUNT" -gt 0 ] || fail_now "the library counted no call"
for name in main.fs main.properties; do
    cmp -s "$WORK/old/$name" "$WORK/new/$name" && fail_now "the save does not change $name"
done
mkdir -p "$WORK/runs" "$WORK/results"

started=$SECONDS
case "$MODE" in
every_step)
    RUNS="$COUNT"
    for n in $(seq 1 "$COUNT"); do
        while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n; done
        kill_at_step "$n" 2>/dev/null &
    done
    read_only_folder || faults_before=1 ;;
loop)
    # The kill lands anywhere from the start of the program to the end of a
    # slowed-down save (timed once).
    set_up "$WORK/timed"
    begun="$(date +%s%N)"
    (ZELKOR_FAULT_DELAY_US="$DELAY_US" save "$WORK/timed") || fail_now "the slowed-down save failed"
    SPAN_MS=$((($(date +%s%N) - begun) / 1000000 + 1))
    [ "$SPAN_MS" -gt 999 ] && SPAN_MS=999
    for i in $(seq 1 "$RUNS"); do
        while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n; done
        kill_from_outside "$i" 2>/dev/null &
    done ;;
*) fail_now "unknown mode $MODE" ;;
esac
wait

declare -A seen=([old]=0 [new]=0 [MIXED]=0 [completed]=0 [undone]=0 [none]=0)
faults="${faults_before:-0}" strays=0
for i in $(seq 1 "$RUNS"); do
    line="$(cat "$WORK/results/$i" 2>/dev/null)" || line="MISSING none the run left no result"
    read -r pair notice problems <<<"$line"
    seen[$pair]=$((${seen[$pair]:-0} + 1))
    seen[$notice]=$((${seen[$notice]:-0} + 1))
    case "$problems" in *"stray files"*) strays=$((strays + 1)) ;; esac
    if [ "$problems" != ok ]; then
        faults=$((faults + 1))
        say "FAULT: run $i: $pair, notice $notice: $problems"
    fi
done
say "killed $MODE: $RUNS saves killed ($COUNT file calls each): ${seen[old]} old pairs," \
    "${seen[new]} new, ${seen[MIXED]} mixed; the open completed ${seen[completed]}" \
    "and undid ${seen[undone]}; $strays with stray files after the next save;" \
    "$faults faults; $((SECONDS - started)) s"
[ "$faults" -eq 0 ]
