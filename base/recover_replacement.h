#pragma once

// Finishing a replacement of files (ReplaceFiles) that was cut short: by a
// crash, a power loss or SIGKILL between its renames, which would leave a
// new menu file beside an old properties file.

#include <cstdint>
#include <string>
#include <vector>

namespace zelkor {

// What became of an interrupted replacement.
enum class Recovery : std::uint8_t {
    None,       // none was found
    Completed,  // every file now holds its new content
    Undone,     // every file holds its old content again
};

struct RecoveredFiles {
    Recovery recovery = Recovery::None;
    // 0 when the outcome is on disk; else why the folder could not be changed
    // (a read-only folder, say): the record stays, and `elsewhere` says where
    // the content of the outcome lies meanwhile.
    int errorNumber = 0;
    struct Content {
        std::string target;
        std::string path;  // empty: the outcome has no such file
    };
    std::vector<Content> elsewhere;

    // Where the outcome's content of the file `target` is to be read: the
    // target itself, or a temporary or kept file while the outcome is not on
    // disk (empty when the outcome has no such file). Files are matched by
    // name, as all of one replacement lie in one folder.
    std::string ContentPathOf(const std::string& target) const;
};

// Looks for the intent record of a replacement whose first target was `path`
// (or, for a symbolic link, the file it leads to) and, holding the folder's
// lock, completes that replacement when every new file is there (the
// temporary files were flushed before the record was written), else undoes
// it, and removes the record and the side files it names. A replacement
// still running holds the lock: this waits for it, then finds no record.
RecoveredFiles RecoverReplacement(const std::string& path);

// The same for the real target `target` with the folder's lock already held.
RecoveredFiles RecoverReplacementHeld(const std::string& target);

// Removes the side files of ReplaceFiles (temporary, kept and record files)
// that lie beside each of `targets`; for a caller that holds the lock of
// their folder, so that no live replacement owns them.
void RemoveSideFiles(const std::vector<std::string>& targets);

}  // namespace zelkor
