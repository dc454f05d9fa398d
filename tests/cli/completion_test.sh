#!/usr/bin/env bash
# The shell completions of zelkor-fs: the bash function, run on a table of
# command lines in a folder of sample files, must offer exactly the expected
# words; the zsh and fish files must parse (each shell is skipped when it is
# not installed).
#
# usage: completion_test.sh COMPLETIONS_DIR
set -u

completions=$(cd "${1:?completions folder}" && pwd)
status=0
fail() { echo "FAIL: $*"; status=1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zelkor-completion.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir phone
touch main.fs LIST.FS menu.json notes.txt

# shellcheck source=/dev/null
source "$completions/zelkor-fs.bash"

# The line before the cursor (its last word is the one completed, empty
# after a space), then the offered words, sorted, separated by spaces.
cases='zelkor-fs d|diff dump
zelkor-fs |build check diff dump help lint
zelkor-fs --v|--version
zelkor-fs dump |LIST.FS main.fs phone
zelkor-fs dump m|main.fs
zelkor-fs dump main.fs |
zelkor-fs build |menu.json phone
zelkor-fs build menu.json |LIST.FS main.fs phone
zelkor-fs --lang ru build menu.json |LIST.FS main.fs phone
zelkor-fs check main.fs |LIST.FS main.fs phone
zelkor-fs diff --lang |en ru
zelkor-fs diff --lang=ru main.fs |LIST.FS main.fs phone
zelkor-fs diff --lang=r|ru
zelkor-fs lint --root=p|phone
zelkor-fs lint --r|--root
zelkor-fs lint --root |phone
zelkor-fs check --|--help --json
zelkor-fs build --s|--save-name --save-url --strict
zelkor-fs help l|lint
zelkor-fs dump --db n|notes.txt'

while IFS='|' read -r line expected; do
    # Split as bash splits the line: at blanks, and around "=".
    read -r -a COMP_WORDS <<<"${line//=/ = }"
    case $line in *" ") COMP_WORDS+=("") ;; esac
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    _zelkor_fs
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | LC_ALL=C sort | tr '\n' ' ')
    got=${got% }
    [ "$got" = "$expected" ] || fail "'$line' offers '$got', not '$expected'"
done <<<"$cases"

if command -v zsh >/dev/null 2>&1; then
    zsh -n "$completions/_zelkor-fs" || fail "zsh cannot parse _zelkor-fs"
else
    echo "skipped: zsh is not installed"
fi
if command -v fish >/dev/null 2>&1; then
    fish --no-execute "$completions/zelkor-fs.fish" || fail "fish cannot parse zelkor-fs.fish"
else
    echo "skipped: fish is not installed"
fi

[ $status -eq 0 ] && echo "completions OK"
exit $status
