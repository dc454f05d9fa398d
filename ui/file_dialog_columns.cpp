#include "ui/file_dialog_columns.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMimeDatabase>

namespace zelkor {
namespace {

// The columns of QFileSystemModel that hold a file's type and the date it
// was modified.
constexpr int kTypeColumn = 2;
constexpr int kModifiedColumn = 3;

// The file dialog's own model, its dates written in the default locale and
// a file of no known type named by its suffix ("fs File", "Файл fs") where
// the type database would say "unknown".
class InterfaceLanguageColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files == nullptr || role != Qt::DisplayRole) {
            return QIdentityProxyModel::data(index, role);
        }
        const QModelIndex source = mapToSource(index);
        if (index.column() == kModifiedColumn) {
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        }
        if (index.column() == kTypeColumn && !files->isDir(source) &&
            QMimeDatabase().mimeTypeForFile(files->fileInfo(source)).isDefault()) {
            const QString suffix = files->fileInfo(source).suffix();
            return suffix.isEmpty()
                       ? QCoreApplication::translate("QAbstractFileIconProvider", "File")
                       : QCoreApplication::translate("QAbstractFileIconProvider", "%1 File")
                             .arg(suffix);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

}  // namespace

void ShowColumnsInInterfaceLanguage(QFileDialog& dialog) {
    dialog.setProxyModel(new InterfaceLanguageColumns(&dialog));
}

}  // namespace zelkor
