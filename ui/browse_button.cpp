/*
 * Puts a browse button beside an edit field and turns the file picked in a dialog into the path a
 * phone menu stores. The button follows the edit's enabled state through an event filter.
 * ChoosePhonePath asks the current prompter for a file, maps it to a path below the root and, for
 * menus, also fits the link's extension. An empty result means that the user cancelled or has
 * already been shown an error.
 */
#include "ui/browse_button.h"

#include <system_error>

#include <QEvent>
#include <QLineEdit>

#include "app/files/phone_files.h"
#include "app/texts/editor_texts.h"
#include "base/utf8_path.h"
#include "ui/document_files.h"
#include "ui/force_xml_extension.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"

namespace zelkor {

BrowseButton::BrowseButton(QLineEdit* edit, Language language, std::function<bool()> applies)
    : QPushButton(QStringLiteral("..."), edit->parentWidget()),
      edit_(edit),
      applies_(std::move(applies)) {
    // QRect::right() is left + width - 1. An edit at x 10, 100 wide and 20 high, shrinks to
    // 10..89, and the button starts at 109 - 20 + 1 = 90.
    const QRect field = edit->geometry();
    const int side = field.height();
    edit->setGeometry(field.adjusted(0, 0, -side, 0));
    setGeometry(field.right() - side + 1, field.top(), side, side);
    setToolTip(FromUtf8(PhoneFileTexts(language).browseTip));
    setAutoDefault(false);
    setObjectName(edit->objectName() + QStringLiteral("Browse"));
    QWidget::setTabOrder(edit, this);
    edit->installEventFilter(this);
    Refresh();
}

// The filter only reports changes of the edit, so whoever changes what applies_ answers has to
// call this.
void BrowseButton::Refresh() { setEnabled(edit_->isEnabled() && (!applies_ || applies_())); }

bool BrowseButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::EnabledChange) Refresh();
    return QPushButton::eventFilter(watched, event);
}

std::optional<std::string> ChoosePhonePath(QWidget* owner, const std::filesystem::path& root,
                                           PhoneFileKind kind, Language language) {
    std::error_code error;
    std::filesystem::path start = std::filesystem::absolute(root, error).lexically_normal();
    // "folder/." comes out as "folder/": without its last separator.
    if (!start.has_filename() && start != start.root_path()) start = start.parent_path();
    const QString folder = FromPath(start);
    const QString chosen = CurrentPrompter().ChoosePhoneFile(owner, folder, kind);
    if (chosen.isEmpty()) return std::nullopt;
    // A picture gets an empty drive, which leaves its path without a drive prefix.
    const std::string_view drive = kind == PhoneFileKind::Menu          ? kMenuDrive
                                   : kind == PhoneFileKind::Application ? kApplicationDrive
                                                                        : std::string_view();
    std::optional<std::string> path = PhonePathOf(root, PathFromUtf8(LocalPath(chosen)), drive);
    if (!path) {
        CurrentPrompter().ShowError(
            owner, FromUtf8(OutsideFolderText(ToUtf8(chosen), ToUtf8(folder), language)));
        return std::nullopt;
    }
    if (kind != PhoneFileKind::Menu) return path;
    std::optional<std::string> link = ForceXmlExtension(*path);
    if (!link) CurrentPrompter().ShowError(owner, FromUtf8(LinkTargetTooLongText(language)));
    return link;
}

}  // namespace zelkor
