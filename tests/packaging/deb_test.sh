#!/bin/sh
# Checks the Debian package of a finished build: its control fields, that its
# files belong to root with the usual permissions, the documentation Debian
# asks for, stripped programs; then unpacks it into a temporary root and runs
# both programs from there on an example.
#
# usage: deb_test.sh CMAKE BUILD_DIR SOURCE_DIR VERSION HAS_EDITOR [PACKAGE.deb]
#   Without PACKAGE.deb, the package is made from BUILD_DIR first: its
#   stripped install tree, packed by CPack (the cpack beside CMAKE) with the
#   build's package settings. Unlike "cpack" alone, this builds nothing.
set -u

if [ $# -lt 5 ] || [ $# -gt 6 ]; then
    echo "usage: $0 CMAKE BUILD_DIR SOURCE_DIR VERSION HAS_EDITOR [PACKAGE.deb]" >&2
    exit 2
fi
cmake=$1 build=$2 source=$3 version=$4 has_editor=$5

status=0
fail() { echo "FAIL: $*"; status=1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zelkor-deb.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
arch=$(dpkg --print-architecture) || exit 1
name=zelkor_${version}_$arch.deb

if [ $# -eq 6 ]; then
    deb=$6
else
    umask 022
    case $cmake in */*) cpack=$(dirname "$cmake")/cpack ;; *) cpack=cpack ;; esac
    stage=$work/stage
    if ! "$cmake" --install "$build" --prefix "$stage/usr" --strip >"$work/pack.log" 2>&1 ||
        ! "$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" \
            -D CPACK_INSTALL_CMAKE_PROJECTS= -D "CPACK_INSTALLED_DIRECTORIES=$stage;." \
            >>"$work/pack.log" 2>&1; then
        cat "$work/pack.log"
        echo "FAIL: the package could not be made"
        exit 1
    fi
    deb=$work/out/$name
fi
[ -f "$deb" ] || { echo "FAIL: no package $deb"; exit 1; }
[ "$(basename "$deb")" = "$name" ] || fail "the package is named $(basename "$deb"), not $name"

# --- control fields ---
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zelkor ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)', not $arch"
[ "$(field Section)" = utils ] || fail "Section is '$(field Section)'"
[ "$(field Recommends)" = qt6-translations-l10n ] || fail "Recommends is '$(field Recommends)'"
case $(field Depends) in *libc6*) ;; *) fail "Depends lacks libc6: '$(field Depends)'" ;; esac
if [ "$has_editor" = 1 ]; then
    case $(field Depends) in *libqt6widgets6*) ;; *) fail "Depends lacks Qt: '$(field Depends)'" ;; esac
fi
# An extended description: lines after the synopsis.
[ "$(field Description | wc -l)" -gt 1 ] || fail "the description has no extended part"

# --- owners and permissions: root, 0755 for folders and programs, else 0644 ---
dpkg-deb -c "$deb" | while read -r mode owner _ _ _ path _; do
    [ "$owner" = root/root ] || echo "FAIL: $path belongs to $owner"
    case $mode:$path in
    d*) [ "$mode" = drwxr-xr-x ] || echo "FAIL: folder $path has mode $mode" ;;
    *:./usr/bin/*) [ "$mode" = -rwxr-xr-x ] || echo "FAIL: program $path has mode $mode" ;;
    *) [ "$mode" = -rw-r--r-- ] || echo "FAIL: $path has mode $mode" ;;
    esac
done >"$work/modes.txt"
[ -s "$work/modes.txt" ] && { cat "$work/modes.txt"; status=1; }

# --- the unpacked files ---
root=$work/root
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
doc=$root/usr/share/doc/zelkor
head -n 1 "$doc/copyright" 2>/dev/null |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "usr/share/doc/zelkor/copyright is not in the machine-readable format"
gzip -dc "$doc/changelog.gz" 2>/dev/null | head -n 1 | grep -q "^zelkor ($version)" ||
    fail "usr/share/doc/zelkor/changelog.gz does not begin with version $version"
pages=zelkor-fs
programs=zelkor-fs
if [ "$has_editor" = 1 ]; then
    pages="$pages zelkor"
    programs="$programs zelkor"
fi
for page in $pages; do
    gzip -t "$root/usr/share/man/man1/$page.1.gz" 2>/dev/null || fail "no compressed manual page $page.1.gz"
done
for program in $programs; do
    if [ ! -x "$root/usr/bin/$program" ]; then
        fail "usr/bin/$program is missing"
    elif readelf -S "$root/usr/bin/$program" | grep -q '\.symtab'; then
        fail "usr/bin/$program is not stripped"
    fi
done

# --- the programs run from the unpacked root ---
cd "$source/examples" || exit 1
answer=$("$root/usr/bin/zelkor-fs" check main.fs 2>&1) || fail "zelkor-fs check: $answer"
case $answer in "main.fs: menu,"*) ;; *) fail "zelkor-fs check printed '$answer'" ;; esac
if [ "$has_editor" = 1 ]; then
    answer=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/zelkor" --version 2>&1) || fail "zelkor --version failed"
    [ "$answer" = "zelkor $version" ] || fail "zelkor --version printed '$answer', not 'zelkor $version'"
fi

[ $status -eq 0 ] && echo "package $name OK"
exit $status
