#pragma once

// The pictures of the phone preview at the size they are drawn: the program's
// built-in and standard-menu pictures, picture files decoded from PNG, and
// placeholders for files that are missing or do not decode. Each is made once
// for a size and kept; a file is read again when its time or size changed.
// Beside them, the painter keeps the screen's cells as it painted them.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

#include "app/preview/preview_layout.h"

namespace zelkor {

// Picture files larger than this are not read, and pictures wider or higher
// than kMaxPictureSide not decoded: they show as placeholders.
inline constexpr std::size_t kMaxPictureFileBytes = std::size_t{4} << 20;
inline constexpr int kMaxPictureSide = 2048;

class PreviewPictures {
public:
    // `picture` scaled to fit `size` keeping its shape (built-in and
    // standard-menu pictures and files), or a placeholder of `size` that
    // shows the file's name. A null image for PictureSource::None.
    QImage At(const PreviewPicture& picture, QSize size);
    // What At gives for `picture` at `size` depends on this text alone: the
    // picture's kind and size, and for a file its path, time and size (which
    // it looks up).
    QString Key(const PreviewPicture& picture, QSize size) const;

    // A cell of the screen as the painter painted it, under a key that names
    // everything it shows; null when none is kept.
    const QImage* Cell(const QString& key) const;
    void KeepCell(const QString& key, const QImage& image);

private:
    // A picture file as last read: its time and size, and the picture
    // (already no larger than any preview draws it), null when it did not decode.
    struct FileImage {
        std::int64_t time = 0;
        std::uintmax_t bytes = 0;
        bool read = false;
        QImage image;
    };
    const QImage& FileSource(const std::filesystem::path& path, std::int64_t time,
                             std::uintmax_t bytes);
    QImage Placeholder(const std::string& name, QSize size);

    std::map<std::filesystem::path, FileImage> files_;
    QHash<QString, QImage> scaled_;
    QHash<QString, QImage> cells_;
    qsizetype cellBytes_ = 0;  // of the images in cells_
};

// The PNG picture at `path`, read at most kMaxPictureFileBytes and decoded
// only when no side exceeds kMaxPictureSide; a null image otherwise.
QImage ReadPictureFile(const std::filesystem::path& path);

}  // namespace zelkor
