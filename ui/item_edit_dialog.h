#pragma once

#include <optional>
#include <string>

#include <QDialog>

#include "model/menu_document.h"
#include "ui/edit_dialog_support.h"
#include "ui/preview_pictures.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace zelkor {

class BrowseButton;

// The dialog in which one menu item is created or changed (layout 104 in
// Russian, 105 in English).
class ItemEditDialog : public QDialog {
    Q_OBJECT

public:
    // Builds the layout of the context's language and opens: lists filled,
    // first entries selected, list documents without a submenu icon (and with
    // the icon groups disabled under "Disable icons"). With `existing` (not
    // kept) that row is loaded; without, the dialog is for a new item.
    ItemEditDialog(const EditDialogContext& context, const ItemRow* existing,
                   QWidget* parent = nullptr);

    // "Ok": takes name, function, animated, static and submenu icon, portal
    // control and hide in this order. The first field that fails shows its
    // message through CurrentPrompter() and the dialog stays open without a
    // result; otherwise the item becomes the result and the dialog ends as
    // accepted.
    void accept() override;

    // The item of an accepted "Ok"; none before.
    const std::optional<ItemRow>& Result() const { return result_; }

private:
    // One icon choice: an entry of a list or a typed picture file name.
    struct IconControls {
        QRadioButton* fromList = nullptr;
        QComboBox* list = nullptr;
        QRadioButton* fromFile = nullptr;
        QLineEdit* file = nullptr;
        QLabel* preview = nullptr;
        BrowseButton* browse = nullptr;  // beside the file edit
        bool standardMenus = false;      // the list holds standard menus
    };

    IconControls FindIcon(int fromList, int list, int fromFile, int file, int preview,
                          bool standardMenus);
    void Open();
    void LoadRow(const ItemRow& item);
    void LoadIcon(const IconControls& icon, const Icon& stored);
    void ShowIconChoice(const IconControls& icon, bool fromList);
    void ShowSubmenuEnabled();
    // The picture of the icon's choice: the list entry's, or with "Other
    // (*.png)" checked the picture file the edit names under the phone root
    // (a placeholder with its name when it is missing or does not decode;
    // nothing for an empty name).
    void ShowPreview(const IconControls& icon);
    void ShowFilePicture(const IconControls& icon);
    void ConnectReactions();
    std::optional<ItemRow> TakeItem();

    EditDialogContext context_;
    FunctionKind ownUnlistedKind_ = FunctionKind::PhoneFunction;
    FunctionKind& unlistedKind_;
    FunctionControls function_;
    IconControls anim_;
    IconControls static_;
    IconControls submenu_;
    QCheckBox* submenuEnabled_ = nullptr;
    QCheckBox* portal_ = nullptr;
    QComboBox* activeIfPortal_ = nullptr;
    QCheckBox* hide_ = nullptr;
    std::optional<ItemRow> result_;
    PreviewPictures pictures_;
};

// Runs the item edit dialog modally over `parent`, for `existing` (null: a
// new item). Returns the item when it was accepted, none when cancelled.
// Accepted without a change, it gives back the row it loaded, with the same
// function and standard-menu ids (a typed name of kind InlineText comes back
// as kTypedNameKind).
std::optional<ItemRow> RunItemEditDialog(QWidget* parent, const EditDialogContext& context,
                                         const ItemRow* existing);

}  // namespace zelkor
