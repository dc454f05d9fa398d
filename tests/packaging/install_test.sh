#!/bin/sh
# Installs a finished build into a temporary prefix and checks the installed
# tree: the programs run from there; the shell completions of zelkor-fs are
# where bash-completion, zsh and fish look; the editor's desktop files sit
# where the desktop looks for them, agree with each other and pass their
# validators (each validator is skipped when it is not installed); and a MIME database
# with the installed type tells menu files from F# sources, which share the
# ".fs" extension; the thumbnailer entry's command, run without a display,
# draws a menu file's preview at the size asked for.
#
# usage: install_test.sh CMAKE BUILD_DIR SOURCE_DIR VERSION HAS_EDITOR HAS_FS_TOOL MIME_PROBE
#   HAS_EDITOR, HAS_FS_TOOL: 1 when the build defines zelkor / zelkor-fs, else 0
#   MIME_PROBE: the mime_type_of program, or "-" when it is not built
set -u

if [ $# -ne 7 ]; then
    echo "usage: $0 CMAKE BUILD_DIR SOURCE_DIR VERSION HAS_EDITOR HAS_FS_TOOL MIME_PROBE" >&2
    exit 2
fi
cmake=$1 build=$2 source=$3 version=$4 has_editor=$5 has_fs_tool=$6 mime_probe=$7

id=org.zelkor.Zelkor
status=0
fail() { echo "FAIL: $*"; status=1; }
skip() { echo "skipped: $*"; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zelkor-install.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
share=$prefix/share
desktop=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml
mime_package=$share/mime/packages/$id.xml
desktop_files="share/applications/$id.desktop share/metainfo/$id.metainfo.xml
share/mime/packages/$id.xml share/icons/hicolor/scalable/apps/$id.svg
share/icons/hicolor/48x48/apps/$id.png share/icons/hicolor/256x256/apps/$id.png
share/thumbnailers/$id.thumbnailer"

if ! "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "FAIL: cmake --install did not complete"
    exit 1
fi
echo "installed tree:"
(cd "$prefix" && find . -type f | sort)

must_exist() {
    for f in "$@"; do
        [ -f "$prefix/$f" ] || fail "missing $f"
    done
}

# --- the programs, the starter database and the documentation ---
must_exist share/zelkor/zelkor.dbf share/doc/zelkor-fs/copyright share/doc/zelkor-fs/changelog.gz \
    share/man/man1/zelkor-fs.1.gz share/bash-completion/completions/zelkor-fs \
    share/zsh/vendor-completions/_zelkor-fs share/fish/vendor_completions.d/zelkor-fs.fish
if [ -f "$share/zelkor/zelkor.dbf" ] && ! cmp -s "$source/data/zelkor.dbf" "$share/zelkor/zelkor.dbf"; then
    fail "the installed database differs from data/zelkor.dbf"
fi
cd "$work" || exit 1
if [ "$has_fs_tool" = 1 ]; then
    must_exist bin/zelkor-fs
    if [ -x "$prefix/bin/zelkor-fs" ]; then
        "$prefix/bin/zelkor-fs" --help >"$work/help.txt" 2>&1
        code=$?
        [ $code -eq 0 ] || { cat "$work/help.txt"; fail "zelkor-fs --help exited with $code"; }
        [ -s "$work/help.txt" ] || fail "zelkor-fs --help printed nothing"
    fi
fi
if [ "$has_editor" = 1 ]; then
    must_exist bin/zelkor share/man/man1/zelkor.1.gz share/doc/zelkor/copyright share/doc/zelkor/changelog.gz
    if [ -x "$prefix/bin/zelkor" ]; then
        answer=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/zelkor" --version 2>&1)
        code=$?
        [ $code -eq 0 ] || fail "zelkor --version exited with $code"
        [ "$answer" = "zelkor $version" ] || fail "zelkor --version printed '$answer', not 'zelkor $version'"
    fi
fi

if [ "$has_editor" != 1 ]; then
    # Without the editor there is nothing for the desktop to launch.
    for f in $desktop_files; do
        [ ! -e "$prefix/$f" ] || fail "$f is installed without the editor"
    done
    [ $status -eq 0 ] && echo "install tree OK"
    exit $status
fi

# --- the editor's desktop files are there and agree with each other ---
# shellcheck disable=SC2086
must_exist $desktop_files
# A PNG header holds width and height at bytes 16-23, big-endian.
for size in 48 256; do
    png=$share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$png" ] || continue
    dims=$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //;s/ $//')
    expected="0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))"
    [ "$dims" = "$expected" ] || fail "the ${size}x${size} icon has header bytes $dims"
done
key() { sed -n "s/^$1=//p" "$desktop"; }
if [ -f "$desktop" ]; then
    [ "$(key Exec)" = "zelkor %f" ] || fail "desktop entry: Exec is '$(key Exec)'"
    [ "$(key Icon)" = "$id" ] || fail "desktop entry: Icon '$(key Icon)' is not the installed icon $id"
    mime_type=$(key MimeType | cut -d';' -f1)
    if [ -f "$mime_package" ]; then
        grep -q "<mime-type type=\"$mime_type\">" "$mime_package" ||
            fail "desktop entry: MimeType '$mime_type' is not the installed MIME type"
    fi
fi
if [ -f "$metainfo" ]; then
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "metainfo: the launchable is not $id.desktop"
    grep -q "<release version=\"$version\"" "$metainfo" ||
        fail "metainfo: no release entry for version $version"
fi

# --- the thumbnailer: its entry, and its command run as a file manager runs it ---
thumbnailer=$share/thumbnailers/$id.thumbnailer
if [ -f "$thumbnailer" ]; then
    entry() { sed -n "s/^$1=//p" "$thumbnailer"; }
    head -n 1 "$thumbnailer" | grep -qx '\[Thumbnailer Entry\]' || fail "thumbnailer: no [Thumbnailer Entry] group"
    [ "$(entry TryExec)" = zelkor ] || fail "thumbnailer: TryExec is '$(entry TryExec)'"
    if [ -f "$mime_package" ]; then
        grep -q "<mime-type type=\"$(entry MimeType | cut -d';' -f1)\">" "$mime_package" ||
            fail "thumbnailer: MimeType '$(entry MimeType)' is not the installed MIME type"
    fi
    exec_line=$(entry Exec)
    case $exec_line in
    "zelkor "*) ;;
    *) fail "thumbnailer: Exec '$exec_line' does not run zelkor" ;;
    esac
    cp "$source/examples/main.fs" "$source/examples/main.properties" "$work/"
    # %i the menu file, %o the picture, %s its longer side; no display.
    for size in 128 256; do
        thumbnail=$work/thumbnail-$size.png
        command=$(echo "$exec_line" | sed "s|^zelkor |$prefix/bin/zelkor |;s|%i|$work/main.fs|;s|%o|$thumbnail|;s|%s|$size|")
        # shellcheck disable=SC2086
        (unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; XDG_CONFIG_HOME=$work/config $command) >"$work/thumbnailer.log" 2>&1
        code=$?
        [ $code -eq 0 ] || { cat "$work/thumbnailer.log"; fail "thumbnailer: '$command' exited with $code"; }
        [ -f "$thumbnail" ] || { fail "thumbnailer: no picture for size $size"; continue; }
        # A PNG header holds width and height at bytes 16-23, big-endian: the
        # screen is 3:4, its height the longer side.
        width=$((size * 3 / 4))
        dims=$(od -An -tu1 -j16 -N8 "$thumbnail" | tr -s ' ' | sed 's/^ //;s/ $//')
        expected="0 0 $((width / 256)) $((width % 256)) 0 0 $((size / 256)) $((size % 256))"
        [ "$dims" = "$expected" ] || fail "thumbnailer: the picture for size $size has header bytes $dims"
    done
fi

# --- validators ---
if ! command -v desktop-file-validate >/dev/null 2>&1; then
    skip "desktop-file-validate is not installed"
elif [ -f "$desktop" ]; then
    # Hints and warnings count as faults too.
    report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate rejects the entry"
    [ -z "$report" ] || fail "desktop-file-validate: $report"
fi
if ! command -v appstreamcli >/dev/null 2>&1; then
    skip "appstreamcli is not installed"
elif [ -f "$metainfo" ]; then
    # The tree check also looks for the launchable's desktop entry; --strict
    # fails on every issue above the pedantic ones.
    appstreamcli validate-tree --no-net --strict "$prefix" || fail "appstreamcli rejects the metainfo"
fi

# --- the MIME type ---
# A database of its own holds the installed type, with the system's database
# behind it for the base types (Debian's has no type for F# sources).
if ! command -v update-mime-database >/dev/null 2>&1; then
    skip "update-mime-database is not installed"
elif [ -f "$mime_package" ]; then
    data=$work/mime-data
    mkdir -p "$data/mime/packages"
    cp "$mime_package" "$data/mime/packages/"
    # Any message means the package has something the database does not take.
    report=$(XDG_DATA_DIRS="$data:/usr/share" update-mime-database "$data/mime" 2>&1) ||
        fail "update-mime-database rejects the MIME package"
    [ -z "$report" ] || fail "update-mime-database: $report"

    samples=$work/samples
    mkdir -p "$samples"
    printf '\011\002\000\000\000\001M\000\0031.5\377\377\000\000\000\000\000' >"$samples/main.fs"
    printf '\011\001\000\000\000\001L\000\0031.5\377\377\000\000\000\000\000' >"$samples/LIST.FS"
    cp "$samples/main.fs" "$samples/main.bin"
    printf 'module Program\n\n[<EntryPoint>]\nlet main _ = 0\n' >"$samples/program.fs"
    # file, what the lookup reads (content: name and content; name: the name
    # alone), the type it must give, or with "!" one it must not give: an F#
    # source is no menu file, by its content or by its name.
    expectations="main.fs content application/x-siemens-fs-menu
LIST.FS content application/x-siemens-fs-menu
main.bin content application/x-siemens-fs-menu
program.fs content !application/x-siemens-fs-menu
program.fs name !application/x-siemens-fs-menu"

    # Prints a line for each case whose type, as the command given prints it
    # for a mode (content or name) and a file, is not the expected one.
    check_probe() {
        name=$1
        shift
        echo "$expectations" | while read -r file mode expected; do
            got=$("$@" "$mode" "$samples/$file")
            case $expected in
            !*) [ "$got" != "${expected#!}" ] || echo "FAIL: $name: $file by $mode is '$got'" ;;
            *) [ "$got" = "$expected" ] || echo "FAIL: $name: $file by $mode is '$got', not $expected" ;;
            esac
        done
    }
    # The two lookups, called through check_probe.
    # shellcheck disable=SC2317
    qt_type() {
        if [ "$1" = name ]; then "$mime_probe" --by-name "$2"; else "$mime_probe" "$2"; fi
    }
    # shellcheck disable=SC2317
    gio_type() {
        attribute=standard::content-type
        [ "$1" = name ] && attribute=standard::fast-content-type
        gio info -a "$attribute" "$2" | sed -n "s/^ *$attribute: //p"
    }
    mismatches=$(
        export XDG_DATA_HOME="$work/no-user-data" XDG_DATA_DIRS="$data:/usr/share" GIO_USE_VFS=local
        if [ "$mime_probe" != - ]; then
            check_probe Qt qt_type
        else
            echo "skipped: Qt's MIME lookup (mime_type_of is not built)"
        fi
        if command -v gio >/dev/null 2>&1; then
            check_probe GIO gio_type
        else
            echo "skipped: GIO's MIME lookup (gio is not installed)"
        fi
    )
    [ -z "$mismatches" ] || echo "$mismatches"
    case $mismatches in *FAIL:*) status=1 ;; esac
fi

[ $status -eq 0 ] && echo "install tree OK"
exit $status
