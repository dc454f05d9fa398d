#!/bin/sh
# The examples saved by zelkor.exe itself, under Wine, keep their bytes: each
# is copied into a folder with a Cyrillic name, opened in the editor's window
# on a virtual X server, saved with Ctrl+S and compared with the original.
# The window is driven as a user drives it (xdotool), with the settings each
# example was saved with: names and links in the companion file (SaveName,
# SaveUrl) for tools.fs, not for main.fs. Skipped, and says so, where Xvfb, openbox or xdotool is
# missing (tools/install-deps look).
#
# usage: windows_editor_save.sh WINE_RUN ZELKOR_EXE EXAMPLES_DIR OUT_DIR
#   WINE_RUN: the command that runs a Windows program (tools/run-under-wine
#   ...), in a Wine prefix that no program without this display runs in
set -u

if [ $# -ne 4 ]; then
    echo "usage: $0 WINE_RUN ZELKOR_EXE EXAMPLES_DIR OUT_DIR" >&2
    exit 2
fi
wine_run=$1 editor=$2 examples=$3 out=$4

for tool in Xvfb openbox xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "zelkor.exe's save: skipped ($tool is not installed; tools/install-deps look)"
        exit 0
    fi
done

settings="$(dirname "$editor")/zelkor.ini"
if [ -e "$settings" ]; then
    echo "zelkor.exe's save: $settings exists already; it is not overwritten" >&2
    exit 1
fi
rm -rf "$out" && mkdir -p "$out"

display_file=$(mktemp)
Xvfb -displayfd 1 -screen 0 1280x900x24 >"$display_file" 2>/dev/null &
xvfb=$!
openbox_pid=""
cleanup() {
    [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    rm -f "$display_file" "$settings"
}
trap cleanup EXIT
tries=0
while [ ! -s "$display_file" ] && [ $tries -lt 50 ]; do sleep 0.1; tries=$((tries + 1)); done
DISPLAY=:$(cat "$display_file")
export DISPLAY
openbox >/dev/null 2>&1 &
openbox_pid=$!

status=0
for example in main:0 tools:1; do
    menu=${example%:*} saved=${example#*:}
    printf '[Main]\r\nLanguage=1\r\nSaveName=%s\r\nSaveUrl=%s\r\n' "$saved" "$saved" >"$settings"
    cp "$examples/$menu.fs" "$out/"
    [ -f "$examples/$menu.properties" ] && cp "$examples/$menu.properties" "$out/"
    # shellcheck disable=SC2086
    $wine_run "$editor" "$out/$menu.fs" >/dev/null 2>&1 &
    editor_pid=$!
    window=""
    tries=0
    while [ -z "$window" ] && [ $tries -lt 60 ]; do
        sleep 1
        window=$(xdotool search --name "^$menu.fs " 2>/dev/null | head -1)
        tries=$((tries + 1))
    done
    if [ -z "$window" ]; then
        echo "zelkor.exe's save: no window for $menu.fs" >&2
        kill "$editor_pid" 2>/dev/null
        exit 1
    fi
    before=$(stat -c %.9Y "$out/$menu.fs" 2>/dev/null || echo none)
    sleep 1
    xdotool windowactivate --sync "$window" key ctrl+s
    tries=0
    while [ "$(stat -c %.9Y "$out/$menu.fs")" = "$before" ] && [ $tries -lt 30 ]; do
        sleep 0.5
        tries=$((tries + 1))
    done
    xdotool windowactivate --sync "$window" key alt+F4
    wait "$editor_pid"
    if [ "$(stat -c %.9Y "$out/$menu.fs")" = "$before" ]; then
        echo "zelkor.exe's save: $menu.fs was not written" >&2
        status=1
    fi
    for file in "$menu.fs" "$menu.properties"; do
        [ -f "$examples/$file" ] || continue
        cmp "$examples/$file" "$out/$file" || status=1
    done
done
[ $status -eq 0 ] && echo "zelkor.exe: Ctrl+S in the window saves the examples byte for byte, in a folder with a Cyrillic name"
exit $status
