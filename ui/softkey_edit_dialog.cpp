#include "ui/softkey_edit_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/ui_text_set.h"
#include "model/kind_word.h"

namespace zelkor {

SoftkeyEditDialog::SoftkeyEditDialog(const EditDialogContext& context, const RowList& softkeys,
                                     RowBuffer& buffer, QWidget* parent)
    : QDialog(parent),
      context_(context),
      buffer_(buffer),
      unlistedKind_(context.unlistedKindSlot != nullptr ? *context.unlistedKindSlot
                                                        : ownUnlistedKind_) {
    BuildEditDialog(this, UiTexts(context_.language).softkeyEditLayout);
    function_ = FindFunctionControls(this);
    OpenFunctionControls(function_, context_.db, context_.language);
    if (buffer_.editExisting) {
        LoadRow(softkeys);
        buffer_.editExisting = false;
    }

    connect(function_.standard, &QRadioButton::clicked, this,
            [this] { ShowFunctionChoice(function_, true); });
    connect(function_.link, &QRadioButton::clicked, this,
            [this] { ShowFunctionChoice(function_, false); });
    connect(function_.otherName, &QCheckBox::clicked, this,
            [this] { function_.name->setEnabled(function_.otherName->isChecked()); });
}

void SoftkeyEditDialog::LoadRow(const RowList& softkeys) {
    const int row = buffer_.rowIndex;
    const KindWord kind = buffer_.kind;
    if (GetKindField(kind, kNameKindShift) == kNameFromFunction) {
        SelectListText(function_.functions, softkeys.Cell(row, 0));
    } else {
        LoadTypedName(function_, softkeys.Cell(row, 0), true);
    }
    LoadFunction(function_, softkeys.Cell(row, 1), GetKindField(kind, kFunctionKindShift),
                 unlistedKind_);
}

bool SoftkeyEditDialog::TakeSoftkey() {
    auto refuse = [this](std::string_view message) {
        ShowRefusal(this, message);
        return false;
    };
    const TakenField name = TakeName(function_, context_.language);
    if (!name.ok()) return refuse(name.failure);
    const TakenField function = TakeFunction(function_, context_.language, unlistedKind_);
    if (!function.ok()) return refuse(function.failure);

    KindWord kind = WithRowIndex(0, buffer_.rowIndex);
    kind = SetKindField(kind, name.kind, kNameKindShift);
    kind = SetKindField(kind, function.kind, kFunctionKindShift);
    buffer_.name = name.text;
    buffer_.function = function.text;
    buffer_.kind = kind;
    return true;
}

void SoftkeyEditDialog::accept() {
    if (TakeSoftkey()) QDialog::accept();
}

bool RunSoftkeyEditDialog(QWidget* parent, const EditDialogContext& context,
                          const RowList& softkeys, RowBuffer& buffer) {
    SoftkeyEditDialog dialog(context, softkeys, buffer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace zelkor
