# fish completion for zelkor-fs: its commands, each command's options, the
# values of --lang, and file names (menu files .fs, JSON documents .json,
# folders for --root). Installed as
# share/fish/vendor_completions.d/zelkor-fs.fish.

set -l commands dump build check lint diff help

# Folders and the files whose names end in one of the given extensions
# (any letter case), completing the current word.
function __zelkor_fs_files
    set -l word (commandline -ct)
    for name in $word*
        if test -d $name
            echo $name/
        else
            for extension in $argv
                if string match -qi -- "*.$extension" $name
                    echo $name
                end
            end
        end
    end
end

# How many file names follow the command on the line, the word being
# completed left out.
function __zelkor_fs_file_count
    set -l words (commandline -opc)
    set -l count -1
    set -l skip 0
    for word in $words[2..-1]
        if test $skip = 1
            set skip 0
        else if contains -- $word --lang --db --root
            set skip 1
        else if not string match -q -- '-*' $word
            set count (math $count + 1)
        end
    end
    echo $count
end

# True while the command is COMMAND and fewer than LIMIT files follow it.
function __zelkor_fs_wants_file -a command limit
    __fish_seen_subcommand_from $command; or return 1
    test (__zelkor_fs_file_count) -lt $limit
end

complete -c zelkor-fs -f
complete -c zelkor-fs -n "not __fish_seen_subcommand_from $commands" -a dump -d 'print a menu file as one JSON object'
complete -c zelkor-fs -n "not __fish_seen_subcommand_from $commands" -a build -d 'write a menu file from JSON'
complete -c zelkor-fs -n "not __fish_seen_subcommand_from $commands" -a check -d 'print the kind and counts of each menu file'
complete -c zelkor-fs -n "not __fish_seen_subcommand_from $commands" -a lint -d 'print what the phone would show wrongly'
complete -c zelkor-fs -n "not __fish_seen_subcommand_from $commands" -a diff -d 'print the differences of two menu files'
complete -c zelkor-fs -n "not __fish_seen_subcommand_from $commands" -a help -d 'show the help of a command'
complete -c zelkor-fs -n "__fish_seen_subcommand_from help" -a "dump build check lint diff"

complete -c zelkor-fs -s h -l help -d 'show the help and exit'
complete -c zelkor-fs -n "not __fish_seen_subcommand_from $commands" -l version -d 'show the version and exit'
complete -c zelkor-fs -n "__fish_seen_subcommand_from dump build lint diff" -l lang -x -a "en ru" -d 'language of function names and messages'
complete -c zelkor-fs -n "__fish_seen_subcommand_from dump build lint diff" -l db -r -F -d 'function database'
complete -c zelkor-fs -n "__fish_seen_subcommand_from lint" -l root -x -a "(__fish_complete_directories)" -d "folder that holds the phone's files"
complete -c zelkor-fs -n "__fish_seen_subcommand_from check lint diff" -l json -d 'one JSON object a line instead of text'
complete -c zelkor-fs -n "__fish_seen_subcommand_from build" -l save-name -d 'keep names inside OUT.fs'
complete -c zelkor-fs -n "__fish_seen_subcommand_from build" -l save-url -d 'keep bookmark addresses inside OUT.fs'
complete -c zelkor-fs -n "__fish_seen_subcommand_from build" -l strict -d 'refuse JSON members build does not know'

complete -c zelkor-fs -n "__zelkor_fs_wants_file dump 1" -a "(__zelkor_fs_files fs)"
complete -c zelkor-fs -n "__zelkor_fs_wants_file check 1000000" -a "(__zelkor_fs_files fs)"
complete -c zelkor-fs -n "__zelkor_fs_wants_file lint 1000000" -a "(__zelkor_fs_files fs)"
complete -c zelkor-fs -n "__zelkor_fs_wants_file diff 2" -a "(__zelkor_fs_files fs)"
complete -c zelkor-fs -n "__zelkor_fs_wants_file build 1" -a "(__zelkor_fs_files json)"
complete -c zelkor-fs -n "__zelkor_fs_wants_file build 2; and test (__zelkor_fs_file_count) -ge 1" -a "(__zelkor_fs_files fs)"
