#!/bin/sh
# Checks the Debian packages of a finished build: zelkor-fs (the tool, with
# no Qt) and, with the editor, zelkor (depending on zelkor-fs of the same
# version). For each: its control fields, that its files belong to root with
# the usual permissions, the documentation Debian asks for, stripped
# programs. Then zelkor-fs is unpacked alone into a temporary root and run
# from there, and zelkor beside it; and where tumbler is installed, a
# thumbnail of a menu file is asked of tumblerd in a private D-Bus session
# and looked for in the thumbnail cache.
#
# usage: deb_test.sh CMAKE BUILD_DIR SOURCE_DIR VERSION HAS_EDITOR [PACKAGE_DIR]
#   Without PACKAGE_DIR, the folder that holds the packages, they are made
#   from BUILD_DIR first by CPack (the cpack beside CMAKE) with the build's
#   package settings; its preinstall step finds the build up to date.
set -u

if [ $# -lt 5 ] || [ $# -gt 6 ]; then
    echo "usage: $0 CMAKE BUILD_DIR SOURCE_DIR VERSION HAS_EDITOR [PACKAGE_DIR]" >&2
    exit 2
fi
cmake=$1 build=$2 source=$3 version=$4 has_editor=$5

status=0
fail() { echo "FAIL: $*"; status=1; }
skip() { echo "skipped: $*"; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zelkor-deb.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
arch=$(dpkg --print-architecture) || exit 1

if [ $# -eq 6 ]; then
    packages=$(cd "$6" && pwd) || exit 1
else
    umask 022
    case $cmake in */*) cpack=$(dirname "$cmake")/cpack ;; *) cpack=cpack ;; esac
    packages=$work/out
    if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$packages" >"$work/pack.log" 2>&1; then
        cat "$work/pack.log"
        echo "FAIL: the packages could not be made"
        exit 1
    fi
fi
tool_deb=$packages/zelkor-fs_${version}_$arch.deb
editor_deb=$packages/zelkor_${version}_$arch.deb
[ -f "$tool_deb" ] || { echo "FAIL: no package $tool_deb"; exit 1; }
if [ "$has_editor" = 1 ]; then
    [ -f "$editor_deb" ] || { echo "FAIL: no package $editor_deb"; exit 1; }
    debs="$tool_deb $editor_deb"
else
    [ ! -e "$editor_deb" ] || fail "a build without the editor made $editor_deb"
    debs=$tool_deb
fi

# --- control fields ---
field() { dpkg-deb -f "$1" "$2"; }
for deb in $debs; do
    name=$(basename "$deb")
    [ "$(field "$deb" Version)" = "$version" ] || fail "$name: Version is '$(field "$deb" Version)', not $version"
    [ "$(field "$deb" Architecture)" = "$arch" ] || fail "$name: Architecture is '$(field "$deb" Architecture)'"
    [ "$(field "$deb" Section)" = utils ] || fail "$name: Section is '$(field "$deb" Section)'"
    case $(field "$deb" Depends) in *libc6*) ;; *) fail "$name: Depends lacks libc6: '$(field "$deb" Depends)'" ;; esac
    # An extended description: lines after the synopsis.
    [ "$(field "$deb" Description | wc -l)" -gt 1 ] || fail "$name: the description has no extended part"
done
[ "$(field "$tool_deb" Package)" = zelkor-fs ] || fail "Package of zelkor-fs is '$(field "$tool_deb" Package)'"
# The tool needs the C and C++ runtimes alone.
case $(field "$tool_deb" Depends) in
*qt* | *Qt* | *zelkor*) fail "zelkor-fs depends on '$(field "$tool_deb" Depends)'" ;;
esac
[ -z "$(field "$tool_deb" Recommends)" ] || fail "zelkor-fs recommends '$(field "$tool_deb" Recommends)'"
if [ "$has_editor" = 1 ]; then
    [ "$(field "$editor_deb" Package)" = zelkor ] || fail "Package of zelkor is '$(field "$editor_deb" Package)'"
    [ "$(field "$editor_deb" Recommends)" = qt6-translations-l10n ] ||
        fail "zelkor: Recommends is '$(field "$editor_deb" Recommends)'"
    depends=$(field "$editor_deb" Depends)
    case $depends in *libqt6widgets6*) ;; *) fail "zelkor: Depends lacks Qt: '$depends'" ;; esac
    case ", $depends," in *", zelkor-fs (= $version),"*) ;; *) fail "zelkor: Depends lacks zelkor-fs (= $version): '$depends'" ;; esac
fi

# --- owners and permissions: root, 0755 for folders and programs, else 0644 ---
for deb in $debs; do
    dpkg-deb -c "$deb" | while read -r mode owner _ _ _ path _; do
        [ "$owner" = root/root ] || echo "FAIL: $path belongs to $owner"
        case $mode:$path in
        d*) [ "$mode" = drwxr-xr-x ] || echo "FAIL: folder $path has mode $mode" ;;
        *:./usr/bin/*) [ "$mode" = -rwxr-xr-x ] || echo "FAIL: program $path has mode $mode" ;;
        *) [ "$mode" = -rw-r--r-- ] || echo "FAIL: $path has mode $mode" ;;
        esac
    done
done >"$work/modes.txt"
[ -s "$work/modes.txt" ] && { cat "$work/modes.txt"; status=1; }

# --- the files of each package, unpacked apart ---
# Checks the unpacked root $1 of package $2: its documentation, manual
# pages and programs (the names after $2: programs, each with a page).
check_unpacked() {
    root=$1 package=$2
    shift 2
    doc=$root/usr/share/doc/$package
    head -n 1 "$doc/copyright" 2>/dev/null |
        grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "$package: usr/share/doc/$package/copyright is not in the machine-readable format"
    gzip -dc "$doc/changelog.gz" 2>/dev/null | head -n 1 | grep -q "^zelkor ($version)" ||
        fail "$package: usr/share/doc/$package/changelog.gz does not begin with version $version"
    for program in "$@"; do
        gzip -t "$root/usr/share/man/man1/$program.1.gz" 2>/dev/null || fail "$package: no compressed manual page $program.1.gz"
        if [ ! -x "$root/usr/bin/$program" ]; then
            fail "$package: usr/bin/$program is missing"
        elif readelf -S "$root/usr/bin/$program" | grep -q '\.symtab'; then
            fail "$package: usr/bin/$program is not stripped"
        fi
    done
}

tool_root=$work/tool
dpkg-deb -x "$tool_deb" "$tool_root" || { echo "FAIL: dpkg-deb -x zelkor-fs"; exit 1; }
check_unpacked "$tool_root" zelkor-fs zelkor-fs
for f in usr/share/zelkor/zelkor.dbf usr/share/bash-completion/completions/zelkor-fs \
    usr/share/zsh/vendor-completions/_zelkor-fs usr/share/fish/vendor_completions.d/zelkor-fs.fish; do
    [ -f "$tool_root/$f" ] || fail "zelkor-fs lacks $f"
done
# The JSON schemas of the source tree come with the tool.
for schema in "$source"/data/schema/*.json; do
    [ -f "$schema" ] || continue
    [ -f "$tool_root/usr/share/zelkor/schema/$(basename "$schema")" ] ||
        fail "zelkor-fs lacks usr/share/zelkor/schema/$(basename "$schema")"
done
[ ! -e "$tool_root/usr/bin/zelkor" ] || fail "zelkor-fs holds the editor"
[ ! -e "$tool_root/usr/share/applications" ] || fail "zelkor-fs holds desktop files"
readelf -d "$tool_root/usr/bin/zelkor-fs" | grep -i 'NEEDED.*qt' && fail "zelkor-fs links a Qt library"

# zelkor-fs alone, from its unpacked root: it reads the example and finds
# the installed database at ../share/zelkor.
cd "$source/examples" || exit 1
tool=$tool_root/usr/bin/zelkor-fs
answer=$(HOME=$work/home XDG_CONFIG_HOME=$work/home/.config "$tool" check main.fs 2>&1) || fail "zelkor-fs check: $answer"
case $answer in "main.fs: menu,"*) ;; *) fail "zelkor-fs check printed '$answer'" ;; esac
installed=$(HOME=$work/home XDG_CONFIG_HOME=$work/home/.config "$tool" dump main.fs 2>&1)
given=$("$tool" dump --db "$source/data/zelkor.dbf" main.fs 2>&1)
[ -n "$installed" ] && [ "$installed" = "$given" ] || fail "zelkor-fs does not find its installed database"

if [ "$has_editor" = 1 ]; then
    editor_root=$work/editor
    dpkg-deb -x "$editor_deb" "$editor_root" || { echo "FAIL: dpkg-deb -x zelkor"; exit 1; }
    check_unpacked "$editor_root" zelkor zelkor
    # The two packages share no file.
    (cd "$tool_root" && find . ! -type d) | sort >"$work/tool-files"
    (cd "$editor_root" && find . ! -type d) | sort >"$work/editor-files"
    shared=$(comm -12 "$work/tool-files" "$work/editor-files")
    [ -z "$shared" ] || fail "both packages hold $shared"
    # Installed together, as the dependency has it.
    dpkg-deb -x "$tool_deb" "$editor_root" || fail "dpkg-deb -x zelkor-fs beside zelkor"
    answer=$(QT_QPA_PLATFORM=offscreen "$editor_root/usr/bin/zelkor" --version 2>&1) || fail "zelkor --version failed"
    [ "$answer" = "zelkor $version" ] || fail "zelkor --version printed '$answer', not 'zelkor $version'"
fi

# --- a thumbnail through tumblerd, as file managers such as Thunar ask for it ---
# In a private D-Bus session, with the unpacked packages as the only data
# folder besides the system's and a HOME of its own; tumblerd runs the
# thumbnailer entry's command and reads the picture through the descriptor of
# the file it created. The thumbnail lands in the cache named by the MD5 sum
# of the file's URI.
tumblerd=""
for candidate in /usr/lib/*/tumbler-1/tumblerd /usr/lib/tumbler-1/tumblerd; do
    [ -x "$candidate" ] && tumblerd=$candidate && break
done
if [ "$has_editor" != 1 ]; then
    :
elif [ -z "$tumblerd" ] || ! command -v dbus-run-session >/dev/null 2>&1 ||
    ! command -v dbus-send >/dev/null 2>&1; then
    skip "the thumbnail through tumblerd (tumbler, dbus-run-session or dbus-send is not installed)"
else
    home=$work/thumbnail-home
    mkdir -p "$home" "$work/menus"
    cp "$source/examples/main.fs" "$source/examples/main.properties" "$work/menus/"
    uri=file://$work/menus/main.fs
    thumbnail=$home/.cache/thumbnails/normal/$(printf '%s' "$uri" | md5sum | cut -c1-32).png
    # shellcheck disable=SC2016
    (
        unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_CACHE_HOME XDG_CONFIG_HOME
        export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_DATA_DIRS="$editor_root/usr/share:/usr/share" \
            PATH="$editor_root/usr/bin:$PATH" TUMBLERD="$tumblerd" URI="$uri" THUMBNAIL="$thumbnail"
        dbus-run-session -- sh -c '
            "$TUMBLERD" & tumbler=$!
            call() {
                dbus-send --session --print-reply --dest=org.freedesktop.thumbnails.Thumbnailer1 \
                    /org/freedesktop/thumbnails/Thumbnailer1 "org.freedesktop.thumbnails.Thumbnailer1.$@"
            }
            # Until tumblerd has taken its name on the bus.
            tries=0
            until call GetFlavors >/dev/null 2>&1 || [ $tries -ge 50 ]; do sleep 0.2; tries=$((tries + 1)); done
            call Queue "array:string:$URI" array:string:application/x-siemens-fs-menu \
                string:normal string:default uint32:0 >/dev/null
            tries=0
            until [ -s "$THUMBNAIL" ] || [ $tries -ge 100 ]; do sleep 0.2; tries=$((tries + 1)); done
            kill $tumbler 2>/dev/null
            wait $tumbler 2>/dev/null
            true'
    ) >"$work/tumbler.log" 2>&1
    if [ ! -s "$thumbnail" ]; then
        cat "$work/tumbler.log"
        fail "tumblerd made no thumbnail of $uri in $thumbnail"
    elif [ "$(od -An -tx1 -N8 "$thumbnail" | tr -d ' ')" != 89504e470d0a1a0a ]; then
        fail "the thumbnail of $uri is no PNG picture"
    else
        echo "tumblerd made the thumbnail $thumbnail"
    fi
fi

[ $status -eq 0 ] && echo "packages $(for deb in $debs; do basename "$deb"; done | tr '\n' ' ')OK"
exit $status
