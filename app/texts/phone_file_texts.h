#pragma once

// The texts of the edit dialogs' browse buttons in both languages: the
// buttons' tooltip, the file dialogs' titles and filters, and the refusal of
// a file the menu cannot name.

#include <string>
#include <string_view>

#include "vocab/language.h"

namespace zelkor {

// What a browse button chooses: the menu of an FS-file link, the application
// of a JAR-file link, or a picture file of an icon.
enum class PhoneFileKind { Menu, Application, Picture };

struct PhoneFileTextSet {
    std::string_view browseTip;  // the browse buttons' tooltip
    // The file dialogs' titles and filters, in the order of PhoneFileKind.
    std::string_view menuTitle, applicationTitle, pictureTitle;
    std::string_view menuFilter, applicationFilter, pictureFilter;
    std::string_view allFilesFilter;
    // {1}: the chosen file, {2}: the menu's folder.
    std::string_view outsideFolder;
};

const PhoneFileTextSet& PhoneFileTexts(Language language);

// The title and the filters ("Menu files (*.fs *.xml)", then all files) of
// the file dialog that chooses a file of `kind`.
std::string_view PhoneFileDialogTitle(PhoneFileKind kind, Language language);
std::string_view PhoneFileFilter(PhoneFileKind kind, Language language);

// The refusal of `file`, which does not lie below the menu's folder `folder`.
std::string OutsideFolderText(std::string_view file, std::string_view folder, Language language);

}  // namespace zelkor
