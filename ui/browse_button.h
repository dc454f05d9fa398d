#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <QPushButton>

#include "app/texts/phone_file_texts.h"
#include "vocab/language.h"

class QLineEdit;

namespace zelkor {

// The "..." button at the right end of an edit of an edit dialog that names
// a file on the phone. The edit gives up the room the button takes; the
// button comes after the edit in the tab order and is enabled while the edit
// is and `applies` (when set) holds.
class BrowseButton : public QPushButton {
    Q_OBJECT

public:
    BrowseButton(QLineEdit* edit, Language language, std::function<bool()> applies = {});

    // Takes the edit's enabled state and `applies` again.
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    std::function<bool()> applies_;
};

// The browse buttons' file dialog: asks through CurrentPrompter() for a file
// of `kind`, starting in `root`, and gives the chosen file's phone path below
// `root` as menus store it: a menu as "0:\Menus\tools.xml" (the extension an
// FS-file link takes), an application as "4:\Java\game.jar", a picture by
// its names from the root ("pictures\tools.png"). None when cancelled; a
// file outside `root` is refused with a message over `owner`.
std::optional<std::string> ChoosePhonePath(QWidget* owner, const std::filesystem::path& root,
                                           PhoneFileKind kind, Language language);

}  // namespace zelkor
