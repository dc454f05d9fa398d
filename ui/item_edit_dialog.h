#pragma once

#include <QDialog>

#include "model/row_buffer.h"
#include "model/row_list.h"
#include "ui/edit_dialog_support.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace zelkor {

// The dialog in which one menu item is created or changed (layout 104 in
// Russian, 105 in English).
class ItemEditDialog : public QDialog {
    Q_OBJECT

public:
    // Builds the layout of the context's language and opens: lists filled,
    // first entries selected, list documents without a submenu icon (and with
    // the icon groups disabled under "Disable icons"). When
    // buffer.editExisting is set, the row buffer.rowIndex of `items` is loaded
    // by buffer.kind and the flag is cleared; nothing else of the buffer
    // changes until an accepted "Ok".
    ItemEditDialog(const EditDialogContext& context, const RowList& items, RowBuffer& buffer,
                   QWidget* parent = nullptr);

    // "Ok": takes name, function, animated, static and submenu icon, portal
    // control and hide in this order. The first field that fails shows its
    // message through CurrentPrompter() and the dialog stays open with the
    // buffer untouched; otherwise the buffer receives the item's texts, flags
    // and new KindWord and the dialog ends as accepted.
    void accept() override;

private:
    // One icon choice: a name from a list or a typed picture file name.
    struct IconControls {
        QRadioButton* fromList = nullptr;
        QComboBox* list = nullptr;
        QRadioButton* fromFile = nullptr;
        QLineEdit* file = nullptr;
        QLabel* preview = nullptr;
        bool standardMenus = false;  // the list holds standard menu names
    };

    IconControls FindIcon(int fromList, int list, int fromFile, int file, int preview,
                          bool standardMenus);
    void Open();
    void LoadRow(const RowList& items);
    void LoadIcon(const IconControls& icon, const std::string& text, unsigned kind);
    void ShowIconChoice(const IconControls& icon, bool fromList);
    void ShowSubmenuEnabled();
    void ShowPreview(const IconControls& icon);
    void ConnectReactions();
    bool TakeItem();

    EditDialogContext context_;
    RowBuffer& buffer_;
    unsigned ownUnlistedKind_ = 0;
    unsigned& unlistedKind_;
    FunctionControls function_;
    IconControls anim_;
    IconControls static_;
    IconControls submenu_;
    QCheckBox* submenuEnabled_ = nullptr;  // 1007
    QCheckBox* portal_ = nullptr;          // 1008
    QComboBox* activeIfPortal_ = nullptr;  // 1009
    QCheckBox* hide_ = nullptr;            // 1046
};

// Runs the item edit dialog modally over `parent`. Returns true when it was
// accepted: the buffer then holds the item and its new KindWord, for the
// caller to commit with WriteItemRow. Cancelled, the buffer is unchanged
// (except that editExisting is cleared).
bool RunItemEditDialog(QWidget* parent, const EditDialogContext& context, const RowList& items,
                       RowBuffer& buffer);

}  // namespace zelkor
