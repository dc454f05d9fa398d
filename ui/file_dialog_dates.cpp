#include "ui/file_dialog_dates.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace zelkor {
namespace {

// The column of QFileSystemModel that holds the date a file was modified.
constexpr int kModifiedColumn = 3;

// The file dialog's own model, its dates written in the default locale.
class DefaultLocaleDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files != nullptr && role == Qt::DisplayRole && index.column() == kModifiedColumn) {
            return QLocale().toString(files->lastModified(mapToSource(index)),
                                      QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

}  // namespace

void ShowDatesInDefaultLocale(QFileDialog& dialog) {
    dialog.setProxyModel(new DefaultLocaleDates(&dialog));
}

}  // namespace zelkor
