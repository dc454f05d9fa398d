/*
 * Lists the findings of a check in a window that stays open beside the main one, and takes the
 * user to the place of an activated finding. Show keeps a copy of the findings and adds one list
 * row for each in the same order, so a row number is also an index into `findings_`. ShowPlaceOf
 * depends on that match.
 */
#include "ui/findings_window.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "app/texts/lint_messages.h"
#include "ui/qt_text.h"

namespace zelkor {

FindingsWindow::FindingsWindow(QWidget* parent, PlaceShower showPlace)
    : QDialog(parent), list_(new QListWidget(this)), showPlace_(std::move(showPlace)) {
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    // Long findings wrap within the window's width instead of scrolling sideways.
    list_->setWordWrap(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setResizeMode(QListView::Adjust);
    layout->addWidget(list_);
    resize(560, 240);
    connect(list_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ShowPlaceOf(list_->row(item)); });
}

void FindingsWindow::Show(const QString& fileName, const std::vector<LintFinding>& findings,
                          Language language) {
    findings_ = findings;
    list_->clear();
    const std::string name = ToUtf8(fileName);
    for (const LintFinding& finding : findings) {
        list_->addItem(FromUtf8(LintFindingText(name, finding, language)));
    }
    // This row has no finding behind it: `findings_` is empty, so activating row 0 fails the range
    // check in ShowPlaceOf.
    if (findings.empty()) list_->addItem(FromUtf8(NoFindingsText(name, language)));
    setWindowTitle(FromUtf8(CheckWindowTitle(language)));
    show();
    // The window is not modal and may already be open behind another, where show() alone would not
    // bring it forward.
    raise();
    activateWindow();
}

void FindingsWindow::ShowPlaceOf(int row) {
    if (row < 0 || row >= static_cast<int>(findings_.size())) return;
    const LintFinding& finding = findings_[static_cast<std::size_t>(row)];
    if (finding.place && showPlace_) showPlace_(*finding.place);
}

}  // namespace zelkor
