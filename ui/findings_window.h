#pragma once

#include <functional>
#include <vector>

#include <QDialog>

#include "app/checks/menu_lint.h"
#include "vocab/language.h"

class QListWidget;

namespace zelkor {

// The small window of "Check...": one line per finding of the menu checks,
// in the interface language; a double click (or Enter) on a finding in a
// field calls `showPlace` with that field. Not modal: the editor stays in
// use beside it, and a new check replaces its lines.
class FindingsWindow : public QDialog {
    Q_OBJECT

public:
    using PlaceShower = std::function<void(const FsPlace&)>;
    FindingsWindow(QWidget* parent, PlaceShower showPlace);

    // Shows the findings of the file `fileName` (the name alone), or a line
    // saying there are none.
    void Show(const QString& fileName, const std::vector<LintFinding>& findings, Language language);

    QListWidget* List() const { return list_; }

private:
    void ShowPlaceOf(int row);

    QListWidget* list_ = nullptr;
    std::vector<LintFinding> findings_;
    PlaceShower showPlace_;
};

}  // namespace zelkor
