/*
 * Builds the about dialog from its layout, runs it modally and returns once it is closed.
 */
#include "ui/about_box.h"

#include <QDialog>
#include <QPushButton>

#include "res/control_ids.h"
#include "res/main_window_layout.h"
#include "ui/dialog_builder.h"
#include "ui/pictures.h"

namespace zelkor {

void RunAboutBox(QWidget* owner) {
    QDialog box(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint);
    box.setObjectName(QString::number(kAboutBoxLayoutId));
    const DialogLayout& layout = AboutBoxLayout();
    box.setFont(DialogFont(layout));
    BuildDialogControls(&box, layout);
    box.setWindowIcon(AppIcon());
    // Without an OK control in the layout the connection is skipped; Escape and the title bar's
    // close button still end the box.
    if (auto* ok = Control<QPushButton>(&box, kAboutOkButton)) {
        QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    }
    box.exec();
}

}  // namespace zelkor
