#include "ui/document_files.h"

#include <QFile>
#include <QSaveFile>

namespace zelkor {

FileWriteSteps RealFileWriteSteps() {
    FileWriteSteps steps;
    steps.write = [](QSaveFile& file, const QByteArray& bytes) {
        return file.write(bytes) == bytes.size();
    };
    steps.commit = [](QSaveFile& file) { return file.commit(); };
    return steps;
}

QString WriteWholeFile(const QString& path, const QByteArray& bytes,
                       const FileWriteSteps& steps) {
    QSaveFile file(path);
    // Never write into the target itself, even where no temporary file can
    // be made beside it: a failure there would destroy the old content.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    // Uncommitted, the temporary file goes with `file`.
    if (!steps.write(file, bytes)) return file.errorString();
    if (!steps.commit(file)) return file.errorString();
    return {};
}

FileStart ReadFileStart(const QString& path, qint64 maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {{}, file.errorString()};
    FileStart start;
    start.bytes = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError) return {{}, file.errorString()};
    return start;
}

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString FromLocalPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace zelkor
