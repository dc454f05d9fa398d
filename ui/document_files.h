#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QSaveFile;

namespace zelkor {

// The two steps of writing a file whole. The editor uses the real ones; tests
// put in steps that fail, for either file of a save.
struct FileWriteSteps {
    // Writes `bytes` into the opened temporary file; false on failure, the
    // file's error string telling why.
    std::function<bool(QSaveFile& file, const QByteArray& bytes)> write;
    // Puts the temporary file in place of the target; false on failure.
    std::function<bool(QSaveFile& file)> commit;
};

// The steps as the platform carries them out: one write of all the bytes,
// then the rename over the target.
FileWriteSteps RealFileWriteSteps();

// Writes `bytes` as the whole content of `path`: first into a temporary file
// in the target's folder, which replaces the target only once everything was
// written. Returns an empty text on success; on failure the system's message,
// with the target left as it was and no temporary file left behind.
QString WriteWholeFile(const QString& path, const QByteArray& bytes,
                       const FileWriteSteps& steps);

// The first `maxBytes` bytes of a file (all of a shorter one), read in one
// piece, or the system's message when it cannot be opened or read.
struct FileStart {
    QByteArray bytes;
    QString error;  // empty on success
    bool ok() const { return error.isEmpty(); }
};
FileStart ReadFileStart(const QString& path, qint64 maxBytes);

// A path as the plain file layer takes it (the platform's encoding), and back.
std::string LocalPath(const QString& path);
QString FromLocalPath(const std::string& path);

}  // namespace zelkor
