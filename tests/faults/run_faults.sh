#!/usr/bin/env bash
# Saving under faults: every file call of a save fails once, in turn.
#
#   run_faults.sh CASE BIN_DIR SHIM SOURCE_DIR [EDITOR_DRIVER]
#
# BIN_DIR holds zelkor-fs; EDITOR_DRIVER is editor_fault_driver (without it,
# the cases of the editor cannot run and full_disk tries zelkor-fs alone).
#
# CASE is one of
#   build        zelkor-fs build of a JSON whose names go to the properties
#                file, over an older pair
#   editor_save  the editor's "Save" of a changed copy of examples/main.fs
#   settings     the settings file the editor writes when it closes (a changed
#                language and a new recent file)
#   full_disk    the build and the editor save on a nearly full tmpfs, a
#                read-only target and a FIFO as the properties file
#
# For each of the first three, a run with the preload library SHIM counting
# gives the number N of file calls the save makes in its folder (and the
# files a fault-free save writes); then for every n in 1..N and each of
# ENOSPC, EIO and EACCES the save runs again with its n-th call failing, and
# afterwards
#   - the files are either all as they were or all as the fault-free save
#     wrote them, byte for byte, and the folder holds nothing else (no
#     temporary or side file);
#   - when they are not the new files, the failure was reported (zelkor-fs:
#     exit status 1 and the system's message; the editor: an error box);
#   - the call the library failed was really made.
# A failure after everything was written (a close of a file already renamed
# into place, say) may end with the new files.
#
# FAULTS_VERBOSE=1 prints the calls of a fault-free save and the outcome of
# every n; FAULTS_JOBS (default 4) runs that many saves side by side;
# ZELKOR_FAULT_CALLS=open,mkstemp,write,fsync,rename,link,close,unlink makes
# the removals of files count (and fail) as well.
# Exit status 0 passed, 1 failed, 77 skipped (full_disk without root or tmpfs).
#
# From a build folder: FAULTS_VERBOSE=1 ctest -R '^faults\.' -V

set -u
set -o pipefail

# The single place that says whether the editor shows an error box when the
# settings file cannot be written at close: "required" fails the test when
# no box comes; "reported-only" prints each such case and passes.
SETTINGS_ERROR_BOX="${FAULTS_SETTINGS_ERROR_BOX:-required}"

CASE="${1:?case}"
BIN_DIR="$(cd "${2:?bin dir}" && pwd)"
SHIM="$(realpath "${3:?shim library}")"
SOURCE_DIR="$(cd "${4:?source dir}" && pwd)"
VERBOSE="${FAULTS_VERBOSE:-0}"
JOBS="${FAULTS_JOBS:-4}"
SKIP=77

ZELKOR_FS="$BIN_DIR/zelkor-fs"
EDITOR_DRIVER="${5:+$(realpath "$5")}"
DB="$SOURCE_DIR/data/zelkor.dbf"
ERRNOS=(ENOSPC EIO EACCES)

# The system's messages of the injected errors (C locale, as the drivers run).
declare -A MESSAGE=([ENOSPC]="No space left on device" [EIO]="Input/output error"
                    [EACCES]="Permission denied")
export LC_ALL=C
export QT_QPA_PLATFORM=offscreen

WORK="$(mktemp -d "${TMPDIR:-/tmp}/zelkor-faults-$CASE.XXXXXX")"
MOUNTED=""
export XDG_CONFIG_HOME="$WORK/config"
cleanup() {
    if [ -n "$MOUNTED" ]; then umount "$MOUNTED" 2>/dev/null || umount -l "$MOUNTED"; fi
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

say() { printf '%s\n' "$*"; }
fail_now() { say "FAIL: $*"; exit 1; }

# In a GCC sanitizer build the drivers load the address sanitizer's runtime,
# which must come first among the loaded libraries: it is preloaded before
# the library. (A runtime linked in, as clang does, needs nothing: its
# interceptors pass the calls on to the library.) Sanitizer reports get an
# exit status of their own.
PRELOAD="$SHIM"
preload_for() {
    local asan
    asan="$(ldd "$1" 2>/dev/null | awk '/libasan\.so/ {print $3; exit}')"
    if [ -n "$asan" ]; then PRELOAD="$asan:$SHIM"; else PRELOAD="$SHIM"; fi
}
SANITIZER_EXIT=97
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}exitcode=$SANITIZER_EXIT"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}exitcode=$SANITIZER_EXIT"

# Runs the save of the case in folder $1 with the library failing call $2
# (0: none) with error $3; beside the folder go $1.out.stdout, .stderr, .rc
# (the exit status), .count and .trace (see fault_shim.cpp).
run_save() {
    local dir="$1" at="$2" err="$3" rc
    local out="$dir.out"
    rm -f "$out".count "$out".trace
    (
        cd "$WORK" || exit 2
        export ZELKOR_FAULT_DIR="$dir" ZELKOR_FAULT_AT="$at" ZELKOR_FAULT_ERRNO="$err"
        export ZELKOR_FAULT_COUNT="$out.count" ZELKOR_FAULT_TRACE="$out.trace"
        export LD_PRELOAD="$PRELOAD"
        case "$CASE" in
        build)
            export ZELKOR_FAULT_ARMED=1
            exec "$ZELKOR_FS" build --db "$DB" "$WORK/new.json" "$dir/main.fs" ;;
        editor_save)
            export ZELKOR_FAULT_ARMED=0
            exec "$EDITOR_DRIVER" save "$DB" "$dir/main.fs" "$WORK/config" ;;
        settings)
            export ZELKOR_FAULT_ARMED=0
            exec "$EDITOR_DRIVER" settings "$DB" "$dir/zelkor.ini" "$WORK/src/main.fs" ;;
        esac
    ) >"$out.stdout" 2>"$out.stderr"
    rc=$?
    echo "$rc" >"$out.rc"
}

# The files of a case's folder that a save may change.
targets() {
    case "$CASE" in
    build | editor_save) echo main.fs main.properties ;;
    settings) echo zelkor.ini ;;
    esac
}

# The JSON of the build: examples/main.json under another name (a change of
# the properties file) and without names under the icons (a change of the
# menu file).
new_json() {
    NEW_NAME="Главное меню 2"
    sed -e "s/\"name\": \"Главное меню\"/\"name\": \"$NEW_NAME\"/" \
        -e 's/"itemsNameUnderIcon": true/"itemsNameUnderIcon": false/' \
        "$SOURCE_DIR/examples/main.json"
}

# The old files of the case in folder $1.
set_up() {
    local dir="$1"
    mkdir -p "$dir"
    case "$CASE" in
    build | editor_save)
        cp "$SOURCE_DIR/examples/main.fs" "$SOURCE_DIR/examples/main.properties" "$dir/" ;;
    settings)
        printf '[Main]\r\nLanguage=0\r\nSaveName=0\r\nSaveUrl=1\r\n\r\n[Recent]\r\nFile1=/nowhere/a.fs\r\n' \
            >"$dir/zelkor.ini" ;;
    esac
}

# The paths of a trace relative to folder $1, the folder itself as "./".
short_paths() { sed "s|$1/\$|./|; s|$1/ |./ |g; s|$1/||g"; }

# Compares the targets in folder $1 with those in folder $2: each missing in
# both or there in both with the same bytes.
same_files() {
    local name
    for name in $(targets); do
        if [ -e "$2/$name" ]; then
            cmp -s "$1/$name" "$2/$name" || return 1
        elif [ -e "$1/$name" ]; then
            return 1
        fi
    done
}

# The names in folder $1 that are none of the targets.
other_names() {
    local name
    (cd "$1" && LC_ALL=C ls -A) | while read -r name; do
        case " $(targets) " in *" $name "*) ;; *) printf '%s ' "$name" ;; esac
    done
}

# What a driver's output says about reporting: 1 when the failure was shown.
was_reported() {
    local out="$1" err="$2"
    case "$CASE" in
    build)
        [ "$(cat "$out.rc")" = 1 ] && grep -qi "${MESSAGE[$err]}" "$out.stderr" ;;
    editor_save | settings)
        grep -q '^error ' "$out.stdout" ;;
    esac
}

wrong_message() {
    local out="$1" err="$2"
    case "$CASE" in
    build) ! grep -qi "${MESSAGE[$err]}" "$out.stderr" && [ -s "$out.stderr" ] ;;
    *) grep -q '^error ' "$out.stdout" && ! grep -qi "^error .*${MESSAGE[$err]}" "$out.stdout" ;;
    esac
}

# One run: n, errno. Writes "<n> <errno> <outcome> <reported> <problems>|<call>"
# to the result file.
one_case() {
    local n="$1" err="$2" dir="$WORK/runs/$1-$2"
    set_up "$dir"
    run_save "$dir" "$n" "$err"
    local out="$dir.out" rc outcome reported=no problems="" call
    rc="$(cat "$out.rc")"
    if same_files "$dir" "$WORK/old"; then
        outcome=old
    elif same_files "$dir" "$WORK/new"; then
        outcome=new
    else
        outcome=MIXED
        problems+="the files are neither all old nor all new; "
    fi
    local leftovers
    leftovers="$(other_names "$dir")"
    [ -n "$leftovers" ] && problems+="left behind: $leftovers; "
    if was_reported "$out" "$err"; then reported=yes; fi
    if [ "$outcome" != new ] && [ "$reported" = no ]; then
        if [ "$CASE" = settings ] && [ "$SETTINGS_ERROR_BOX" != required ]; then
            reported=NOT-REPORTED
        else
            problems+="the failure was not reported; "
        fi
    fi
    if [ "$reported" = yes ] && wrong_message "$out" "$err"; then
        problems+="the message does not name the error ($err); "
    fi
    if [ "$CASE" = editor_save ] && grep -q '^saved 1' "$out.stdout" && [ "$outcome" != new ]; then
        problems+="the editor took the save as done; "
    fi
    case "$rc" in
    0 | 1) ;;
    "$SANITIZER_EXIT") problems+="sanitizer report; " ;;
    *) problems+="exit status $rc; " ;;
    esac
    call="$(grep -m1 'FAILED$' "$out.trace" 2>/dev/null | cut -d' ' -f2-)"
    [ -z "$call" ] && problems+="call $n was not made; "
    call="$(short_paths "$dir" <<<"${call% FAILED}")"
    printf '%s %s %s %s %s|%s\n' "$n" "$err" "$outcome" "$reported" "${problems:-ok}" "$call" \
        >"$WORK/results/$n-$err"
    if [ -n "$problems" ]; then
        {
            say "  stdout: $(tr '\n' ' ' <"$out.stdout")"
            say "  stderr: $(tr '\n' ' ' <"$out.stderr")"
            say "  folder: $(cd "$dir" && ls -A | tr '\n' ' ')"
            say "  trace:"
            sed 's/^/    /' "$out.trace" 2>/dev/null
            for name in $(targets); do
                if [ -f "$dir/$name" ]; then
                    say "  $name: $(cmp -s "$dir/$name" "$WORK/old/$name" && echo old ||
                        (cmp -s "$dir/$name" "$WORK/new/$name" && echo new || echo other)), $(wc -c <"$dir/$name") bytes"
                else
                    say "  $name: missing"
                fi
            done
        } >"$WORK/results/$n-$err.detail"
    else
        rm -rf "$dir" "$dir".out.*
    fi
}

# The fault-free save: the new files, and N.
reference() {
    set_up "$WORK/old"
    set_up "$WORK/new"
    # First without the library at all, then with it counting: the library
    # must not change what is written.
    set_up "$WORK/plain"
    local saved_preload="$PRELOAD"
    PRELOAD=""
    run_save "$WORK/plain" 0 EIO
    PRELOAD="$saved_preload"
    [ "$(cat "$WORK/plain.out.rc")" = 0 ] ||
        fail_now "the fault-free save failed: $(cat "$WORK/plain.out.stderr" "$WORK/plain.out.stdout")"
    run_save "$WORK/new" 0 EIO
    [ "$(cat "$WORK/new.out.rc")" = 0 ] ||
        fail_now "the fault-free save with the library failed: $(cat "$WORK/new.out.stderr")"
    same_files "$WORK/new" "$WORK/plain" || fail_now "the library changed what the save writes"
    local name
    for name in $(targets); do
        # Every file changes, so that a pair of an old and a new file shows.
        cmp -s "$WORK/new/$name" "$WORK/old/$name" && fail_now "the save does not change $name"
    done
    [ -z "$(other_names "$WORK/new")" ] || fail_now "the fault-free save left $(other_names "$WORK/new")"
    if grep -q '^error ' "$WORK/new.out.stdout"; then
        fail_now "the fault-free save showed an error: $(cat "$WORK/new.out.stdout")"
    fi
    case "$CASE" in
    build | editor_save)
        # The new pair reads back whole, with the changed name.
        "$ZELKOR_FS" check "$WORK/new/main.fs" >/dev/null || fail_now "the new menu file does not read back"
        "$ZELKOR_FS" dump --db "$DB" "$WORK/new/main.fs" >"$WORK/new.json.dump" 2>"$WORK/new.dump.err" ||
            fail_now "the new pair does not dump: $(cat "$WORK/new.dump.err")"
        [ -s "$WORK/new.dump.err" ] && fail_now "the new pair dumps with a notice: $(cat "$WORK/new.dump.err")"
        grep -q "\"$NEW_NAME\"" "$WORK/new.json.dump" || fail_now "the new pair lacks \"$NEW_NAME\""
        ;;
    settings)
        grep -q '^Language=1' "$WORK/new/zelkor.ini" || fail_now "the language was not written"
        grep -q "^File1=$WORK/src/main.fs" "$WORK/new/zelkor.ini" || fail_now "the recent file was not written"
        ;;
    esac
    COUNT="$(cat "$WORK/new.out.count" 2>/dev/null)"
    [ -n "$COUNT" ] && [ "$COUNT" -gt 0 ] ||
        fail_now "the library counted no call (is it loaded? count '${COUNT:-}')"
}

run_all_faults() {
    local started=$SECONDS
    mkdir -p "$WORK/runs" "$WORK/results" "$WORK/config" "$WORK/src"
    cp "$SOURCE_DIR/examples/main.fs" "$SOURCE_DIR/examples/main.properties" "$WORK/src/"
    case "$CASE" in
    build)
        new_json >"$WORK/new.json"
        preload_for "$ZELKOR_FS" ;;
    editor_save)
        NEW_NAME="Contacts"
        preload_for "$EDITOR_DRIVER" ;;
    settings)
        preload_for "$EDITOR_DRIVER" ;;
    esac
    reference
    say "$CASE: N = $COUNT file calls in the folder"
    if [ "$VERBOSE" = 1 ]; then
        say "the calls of a fault-free save:"
        sed 's/ ok$//; s/^/  /' "$WORK/new.out.trace" | short_paths "$WORK/new"
    fi

    local n err
    for n in $(seq 1 "$COUNT"); do
        for err in "${ERRNOS[@]}"; do
            while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n; done
            one_case "$n" "$err" &
        done
    done
    wait

    local old=0 new=0 newReported=0 notReported=0 faults=0 line
    for n in $(seq 1 "$COUNT"); do
        for err in "${ERRNOS[@]}"; do
            line="$(cat "$WORK/results/$n-$err" 2>/dev/null)" || line="$n $err MISSING no the run left no result|"
            read -r _ _ outcome reported rest <<<"$line"
            problems="${rest%%|*}"
            call="${rest#*|}"
            case "$outcome" in
            old) old=$((old + 1)) ;;
            new) new=$((new + 1)); [ "$reported" = yes ] && newReported=$((newReported + 1)) ;;
            esac
            [ "$reported" = NOT-REPORTED ] && notReported=$((notReported + 1))
            if [ "$problems" != ok ]; then
                faults=$((faults + 1))
                say "FAULT: $CASE n=$n $err ($call): $outcome, reported $reported: $problems"
                cat "$WORK/results/$n-$err.detail" 2>/dev/null
            elif [ "$VERBOSE" = 1 ] || [ "$reported" = NOT-REPORTED ]; then
                say "  n=$n $err $call: $outcome, reported $reported"
            fi
        done
    done
    say "$CASE: $((COUNT * ${#ERRNOS[@]})) faulty saves: $old ended with the old files," \
        "$new with the new files ($newReported of them reported a failure);" \
        "$faults faults; $((SECONDS - started)) s"
    if [ "$notReported" -gt 0 ]; then
        say "$CASE: $notReported failed writes were NOT reported (no error box)"
    fi
    [ "$faults" -eq 0 ]
}

# --- the real file system ----------------------------------------------------

# A JSON list of many items whose long names go to the properties file.
large_json() {
    local count="$1" suffix="$2" i
    printf '{"documentKind": "list", "name": "Large %s", "items": [' "$suffix"
    for ((i = 1; i <= count; i++)); do
        [ "$i" -gt 1 ] && printf ','
        printf '\n {"name": "Item %03d %s %s", "function": "MESG_MESSGEMENU"}' "$i" "$suffix" \
            "$(printf 'x%.0s' $(seq 1 90))"
    done
    printf '\n]}\n'
}

FULL_FAILURES=0
check() {
    # check DESCRIPTION CONDITION...: counts and prints a failed condition.
    local what="$1"
    shift
    if "$@"; then
        [ "$VERBOSE" = 1 ] && say "  ok: $what"
        return 0
    fi
    say "FAIL: $what"
    FULL_FAILURES=$((FULL_FAILURES + 1))
    return 1
}

no_side_files() { [ -z "$(cd "$1" && ls -A | grep '^\.')" ]; }
same_bytes() { cmp -s "$1" "$2"; }
contains() { grep -q -- "$2" "$1"; }
reads_back() { "$ZELKOR_FS" check "$1" >/dev/null; }

# Fills the file system of folder $1 up to about $2 KB of free room.
fill_up() {
    local dir="$1" leave="$2"
    dd if=/dev/zero of="$dir/filler" bs=1k 2>/dev/null
    local size
    size="$(stat -c %s "$dir/filler")"
    truncate -s $((size - leave * 1024)) "$dir/filler"
}

editor_save_in() {
    # editor_save_in FILE.fs NAME: output in $WORK/editor.out/.err, status returned.
    LD_PRELOAD="" "$EDITOR_DRIVER" save "$DB" "$1" "$WORK/config" "$2" \
        >"$WORK/editor.out" 2>"$WORK/editor.err"
}

full_disk() {
    mkdir -p "$WORK/config" "$WORK/src"
    large_json 150 a >"$WORK/large-a.json"
    large_json 150 b >"$WORK/large-b.json"
    # The large pair, written where there is room.
    "$ZELKOR_FS" build --db "$DB" "$WORK/large-a.json" "$WORK/src/large.fs" ||
        fail_now "the large menu cannot be built"
    local large_size=$(($(stat -c %s "$WORK/src/large.fs") + $(stat -c %s "$WORK/src/large.properties")))
    say "full_disk: the large pair holds $large_size bytes"

    local disk="$WORK/disk" full=no
    mkdir -p "$disk"
    if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=64k,mode=0755 zelkor-faults "$disk" 2>/dev/null; then
        MOUNTED="$disk"
        full=yes
    else
        say "full_disk: no tmpfs can be mounted here (needs root); the full disk is not tried"
    fi

    if [ "$full" = yes ]; then
        local leave d rc
        # Room for the temporary menu file but not for the properties file,
        # then no room at all.
        for leave in 8 0; do
            # zelkor-fs build of the large menu over a small old pair.
            d="$disk/build"
            mkdir -p "$d"
            cp "$SOURCE_DIR/examples/main.fs" "$SOURCE_DIR/examples/main.properties" "$d/"
            fill_up "$disk" "$leave"
            say "full_disk: $(df -k --output=avail "$disk" | tail -1 | tr -d ' ') KB left"
            "$ZELKOR_FS" build --db "$DB" "$WORK/large-b.json" "$d/main.fs" 2>"$WORK/build.err"
            rc=$?
            say "full_disk: build on the full disk: exit $rc, $(cat "$WORK/build.err")"
            check "build on a full disk fails" [ "$rc" = 1 ]
            check "build on a full disk says so" contains "$WORK/build.err" "No space left on device"
            check "build on a full disk keeps the menu file" \
                same_bytes "$d/main.fs" "$SOURCE_DIR/examples/main.fs"
            check "build on a full disk keeps the properties file" \
                same_bytes "$d/main.properties" "$SOURCE_DIR/examples/main.properties"
            check "build on a full disk leaves no side file" no_side_files "$d"
            rm -rf "$d" "$disk/filler"

            # The editor's save of a large menu.
            [ -n "$EDITOR_DRIVER" ] || continue
            d="$disk/editor"
            mkdir -p "$d"
            cp "$WORK/src/large.fs" "$WORK/src/large.properties" "$d/"
            fill_up "$disk" "$leave"
            editor_save_in "$d/large.fs" "Renamed on a full disk"
            rc=$?
            say "full_disk: editor save on the full disk: exit $rc, $(tr '\n' ' ' <"$WORK/editor.out")"
            check "editor save on a full disk fails" [ "$rc" = 1 ]
            check "editor save on a full disk shows the error" contains "$WORK/editor.out" \
                "^error .*No space left on device"
            check "editor save on a full disk keeps the menu file" \
                same_bytes "$d/large.fs" "$WORK/src/large.fs"
            check "editor save on a full disk keeps the properties file" \
                same_bytes "$d/large.properties" "$WORK/src/large.properties"
            check "editor save on a full disk leaves no side file" no_side_files "$d"
            rm -rf "$d" "$disk/filler"
        done
        # Room again for what follows.
        check "the tmpfs is empty again" [ -z "$(ls -A "$disk")" ]
    fi

    # A read-only target and a FIFO as the properties file, on the tmpfs
    # when it is there.
    local base="$disk"
    [ "$full" = yes ] || base="$WORK/plain-disk"
    mkdir -p "$base"
    new_json >"$WORK/new.json"
    local target d rc
    for target in main.fs main.properties; do
        d="$base/readonly-$target"
        mkdir -p "$d"
        cp "$SOURCE_DIR/examples/main.fs" "$SOURCE_DIR/examples/main.properties" "$d/"
        chmod 0444 "$d/$target"
        "$ZELKOR_FS" build --db "$DB" "$WORK/new.json" "$d/main.fs" 2>"$WORK/ro.err"
        rc=$?
        if [ "$rc" = 0 ]; then
            say "full_disk: build over a read-only $target: replaced (mode $(stat -c %a "$d/$target"))"
            check "read-only $target: the new pair is whole" reads_back "$d/main.fs"
            check "read-only $target keeps its mode" [ "$(stat -c %a "$d/$target")" = 444 ]
            check "read-only $target: the properties file is new" \
                contains "$d/main.properties" "$NEW_NAME"
        else
            say "full_disk: build over a read-only $target: refused, exit $rc: $(cat "$WORK/ro.err")"
            check "read-only $target: refused with a message" [ -s "$WORK/ro.err" ]
            check "read-only $target: the menu file stays" same_bytes "$d/main.fs" "$SOURCE_DIR/examples/main.fs"
            check "read-only $target: the properties file stays" \
                same_bytes "$d/main.properties" "$SOURCE_DIR/examples/main.properties"
        fi
        check "read-only $target: no side file" no_side_files "$d"
    done

    d="$base/fifo"
    mkdir -p "$d"
    cp "$SOURCE_DIR/examples/main.fs" "$d/"
    mkfifo "$d/main.properties"
    # A reader that stops waiting, should anything open the FIFO to write.
    timeout 10 "$ZELKOR_FS" build --db "$DB" "$WORK/new.json" "$d/main.fs" 2>"$WORK/fifo.err"
    rc=$?
    say "full_disk: build with a FIFO as the properties file: exit $rc, $(cat "$WORK/fifo.err")"
    check "FIFO properties: the build fails" [ "$rc" = 1 ]
    check "FIFO properties: the message says why" contains "$WORK/fifo.err" "not a regular file"
    check "FIFO properties: the menu file stays" same_bytes "$d/main.fs" "$SOURCE_DIR/examples/main.fs"
    check "FIFO properties: the FIFO stays" [ -p "$d/main.properties" ]
    check "FIFO properties: no side file" no_side_files "$d"
    if [ -n "$EDITOR_DRIVER" ]; then
        timeout 20 "$EDITOR_DRIVER" save "$DB" "$d/main.fs" "$WORK/config" "Contacts" \
            >"$WORK/editor.out" 2>"$WORK/editor.err"
        rc=$?
        say "full_disk: editor save with a FIFO as the properties file: exit $rc, $(tr '\n' ' ' <"$WORK/editor.out")"
        check "FIFO properties: the editor's save fails" [ "$rc" = 1 ]
        check "FIFO properties: the editor shows why" contains "$WORK/editor.out" "^error .*not a regular file"
        check "FIFO properties: the editor keeps the menu file" same_bytes "$d/main.fs" "$SOURCE_DIR/examples/main.fs"
        check "FIFO properties: the FIFO stays after the editor" [ -p "$d/main.properties" ]
        check "FIFO properties: no side file after the editor" no_side_files "$d"

        d="$base/readonly-editor"
        mkdir -p "$d"
        cp "$SOURCE_DIR/examples/main.fs" "$SOURCE_DIR/examples/main.properties" "$d/"
        chmod 0444 "$d/main.fs"
        editor_save_in "$d/main.fs" "Contacts"
        rc=$?
        if [ "$rc" = 0 ]; then
            say "full_disk: editor save over a read-only menu file: replaced (mode $(stat -c %a "$d/main.fs"))"
            check "read-only menu file: the editor's pair is whole" reads_back "$d/main.fs"
            check "read-only menu file keeps its mode after the editor" [ "$(stat -c %a "$d/main.fs")" = 444 ]
        else
            say "full_disk: editor save over a read-only menu file: refused: $(tr '\n' ' ' <"$WORK/editor.out")"
            check "read-only menu file: the editor shows why" contains "$WORK/editor.out" "^error "
            check "read-only menu file: the editor keeps it" same_bytes "$d/main.fs" "$SOURCE_DIR/examples/main.fs"
            check "read-only menu file: the editor keeps the properties file" \
                same_bytes "$d/main.properties" "$SOURCE_DIR/examples/main.properties"
        fi
        check "read-only menu file: no side file after the editor" no_side_files "$d"
    fi

    [ "$FULL_FAILURES" -eq 0 ] || exit 1
    [ "$full" = yes ] || exit "$SKIP"
}

case "$CASE" in
build | editor_save | settings)
    if [ "$CASE" != build ] && [ ! -x "${EDITOR_DRIVER:-/nonexistent}" ]; then fail_now "no editor driver given"; fi
    run_all_faults ;;
full_disk) full_disk ;;
*) say "unknown case $CASE"; exit 2 ;;
esac
