# bash completion for zelkor-fs: its commands, each command's options, the
# values of --lang, and file names (menu files .fs, JSON documents .json,
# folders for --root). Installed as share/bash-completion/completions/zelkor-fs.

# The options of each command, as zelkor-fs takes them.
_zelkor_fs_options() {
    case $1 in
    dump) echo "--lang --db" ;;
    build) echo "--lang --db --save-name --save-url --strict" ;;
    check) echo "--json" ;;
    lint) echo "--lang --db --root --json" ;;
    diff) echo "--lang --db --json" ;;
    esac
    echo "--help"
}

# Adds to COMPREPLY the folders and the files ending in one of the given
# extensions (any letter case) that begin with $1.
_zelkor_fs_files() {
    local word=$1 name
    shift
    compopt -o filenames 2>/dev/null
    while IFS= read -r name; do
        if [ -d "$name" ]; then
            COMPREPLY+=("$name")
            continue
        fi
        local extension
        for extension in "$@"; do
            case ${name,,} in *."$extension") COMPREPLY+=("$name") ;; esac
        done
    done < <(compgen -f -- "$word")
}

_zelkor_fs() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=""
    [ "$COMP_CWORD" -gt 0 ] && prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()
    # Bash splits "--lang=ru" into "--lang", "=" and "ru".
    if [ "$cur" = "=" ]; then
        cur=""
    elif [ "$prev" = "=" ] && [ "$COMP_CWORD" -gt 1 ]; then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi

    # The values of the options that take one.
    case $prev in
    --lang)
        COMPREPLY=($(compgen -W "en ru" -- "$cur"))
        return
        ;;
    --db)
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -f -- "$cur"))
        return
        ;;
    --root)
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -d -- "$cur"))
        return
        ;;
    esac

    # The command: the first word that is no option and no option's value;
    # then how many file names stand before the word being completed.
    local command="" files=0 i word
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        case $word in
        --lang | --db | --root)
            # The value follows, after a space or an "=".
            [ "${COMP_WORDS[i + 1]-}" = "=" ] && ((i++))
            ((i++))
            ;;
        -*) ;;
        *) if [ -z "$command" ]; then command=$word; else ((files++)); fi ;;
        esac
    done

    if [ -z "$command" ]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "--help --version --lang --db --root --json --save-name --save-url --strict" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "dump build check lint diff help" -- "$cur"))
        fi
        return
    fi
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_zelkor_fs_options "$command")" -- "$cur"))
        return
    fi
    case $command in
    help) [ "$files" -eq 0 ] && COMPREPLY=($(compgen -W "dump build check lint diff" -- "$cur")) ;;
    build)
        # IN.json, then OUT.fs.
        case $files in
        0) _zelkor_fs_files "$cur" json ;;
        1) _zelkor_fs_files "$cur" fs ;;
        esac
        ;;
    dump) [ "$files" -eq 0 ] && _zelkor_fs_files "$cur" fs ;;
    diff) [ "$files" -lt 2 ] && _zelkor_fs_files "$cur" fs ;;
    check | lint) _zelkor_fs_files "$cur" fs ;;
    esac
}

complete -F _zelkor_fs zelkor-fs
