// The open document after a switch of the interface language: the same
// rows, header, file, modified mark and history, shown in the language's
// texts.

#include <QPushButton>
#include <QTableView>

#include "app/editor/editor_document.h"
#include "ui/header_panel.h"
#include "ui/main_window.h"

namespace zelkor {

void MainWindow::ShowDocumentInLanguage() {
    // The function list was filled anew in the language: the header selects
    // its entries again. The rows, their focus and the history are the
    // document's and stay.
    header_->Show(document_->Header(), InterfaceLanguage());
    DocumentChanged();
    ShowRecentFiles();
    // The captions of the language took their own widths: the columns fit
    // the texts again.
    FitColumnsToContent();
    // The focus must not stay on Exit, where the next Enter would click it.
    if (focusWidget() == nullptr || focusWidget() == exit_ || !focusWidget()->isEnabled()) {
        ItemView()->setFocus();
    }
}

}  // namespace zelkor
