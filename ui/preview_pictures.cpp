/*
 * Turns a picture's description and a pixel size into a finished image, doing the slow work once.
 * At stamps the file on disk, makes a text key from the description, size and stamp, and on a miss
 * decodes, scales or draws the picture. Decoded files are held by path and scaled results by key,
 * so one decoded file serves several sizes. Painted cells are a separate store, whose keys come
 * from the caller.
 */
#include "ui/preview_pictures.h"

#include <algorithm>
#include <system_error>

#include <QBuffer>
#include <QByteArray>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

#include "base/read_file.h"
#include "ui/pictures.h"

namespace zelkor {
namespace {

// A decoded file is kept no larger than this: more than any cell of the
// preview at the largest export size.
constexpr int kKeptPictureSide = 512;
// So many scaled pictures are kept before the cache starts afresh.
constexpr qsizetype kMaxScaledPictures = 4096;
// What QImageReader may allocate for one picture, in megabytes.
constexpr int kDecodeAllocationLimit = 64;

// The result fits within `size` but need not fill it: 100 x 50 fitted into 60 x 60 gives 60 x 30.
QImage Fitted(const QImage& source, QSize size) {
    if (source.isNull()) return {};
    if (source.size() == size) return source;
    // Enlarged, the phone's pixels stay sharp squares; reduced, they are averaged.
    const bool enlarged = source.width() < size.width() && source.height() < size.height();
    return source.scaled(size, Qt::KeepAspectRatio,
                         enlarged ? Qt::FastTransformation : Qt::SmoothTransformation);
}

// Path or name comes last because it may itself contain colons, while the parts before it are
// plain numbers. A missing picture needs its name in the key, since its placeholder shows that
// name.
QString KeyOf(const PreviewPicture& picture, QSize size) {
    QString key = QString::number(static_cast<int>(picture.source)) + QLatin1Char(':') +
                  QString::number(picture.index) + QLatin1Char(':') +
                  QString::number(size.width()) + QLatin1Char('x') +
                  QString::number(size.height()) + QLatin1Char(':');
    if (picture.source == PictureSource::File) {
        key += QString::fromStdU16String(picture.path.u16string());
    } else if (picture.source == PictureSource::Missing) {
        key += QString::fromStdString(picture.name);
    }
    return key;
}

}  // namespace

QImage ReadPictureFile(const std::filesystem::path& path) {
    // One byte over the limit is asked for, so that a file of exactly 4194304 bytes passes and a
    // longer one shows itself by the extra byte.
    const FileBytes file = ReadFileStart(path, kMaxPictureFileBytes + 1);
    if (!file.ok() || file->size() > kMaxPictureFileBytes) return {};
    // The bytes are not copied: `file` has to outlive the buffer and the reader.
    QByteArray bytes = QByteArray::fromRawData(file->data(), static_cast<qsizetype>(file->size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The phone shows PNG pictures only: no other format is tried.
    QImageReader reader(&buffer, "png");
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(kDecodeAllocationLimit);
    // The size is taken before decoding, so an oversized picture is turned away before its pixels
    // take memory.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > kMaxPictureSide ||
        size.height() > kMaxPictureSide) {
        return {};
    }
    QImage image;
    if (!reader.read(&image)) return {};
    // A 2000 x 1000 picture is kept as 512 x 256, which bounds what each entry of files_ holds.
    if (image.width() > kKeptPictureSide || image.height() > kKeptPictureSide) {
        image = image.scaled(kKeptPictureSide, kKeptPictureSide, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A failed decode is remembered too, as a null image, and not tried again until the time or size
// differs. The reference stays valid when other paths are added, because map entries do not move.
const QImage& PreviewPictures::FileSource(const std::filesystem::path& path, std::int64_t time,
                                          std::uintmax_t bytes) {
    FileImage& file = files_[path];
    // `read` tells a fresh entry from a file whose time and size happen to be zero.
    if (!file.read || file.time != time || file.bytes != bytes) {
        file.read = true;
        file.time = time;
        file.bytes = bytes;
        file.image = ReadPictureFile(path);
    }
    return file.image;
}

// `size` must not be empty, or there is no image to paint on; At checks this first.
QImage PreviewPictures::Placeholder(const std::string& name, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Half a pixel inwards keeps the one-pixel outline within the image on all four sides.
    const QRectF box = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QColor(0x9a, 0x9a, 0x9a));
    p.setBrush(QColor(0xee, 0xee, 0xee));
    p.drawRect(box);
    // The name in one line where a readable size lets it fit, else broken
    // over lines wherever it has to be.
    const QString text = QString::fromStdString(name);
    const QRectF inside = box.adjusted(1, 1, -1, -1);
    QFont font = QGuiApplication::font();
    constexpr int kSmallestText = 6;
    // A height of 100 starts at 20 pixels and goes down until the name fits. The loop never
    // measures the smallest size: there the text is simply wrapped.
    int pixels = std::max(kSmallestText, size.height() / 5);
    for (; pixels > kSmallestText; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(text) <= inside.width()) break;
    }
    font.setPixelSize(pixels);
    p.setFont(font);
    p.setPen(QColor(0x55, 0x55, 0x55));
    p.drawText(inside, Qt::AlignCenter | Qt::TextWrapAnywhere, text);
    p.end();
    return image;
}

namespace {

// What a picture file's entry in the cache depends on besides its path.
struct FileStamp {
    std::int64_t time = 0;
    std::uintmax_t bytes = 0;
    bool missing = false;
};

// Only files are looked up on disk; the other kinds keep zeros.
FileStamp StampOf(const PreviewPicture& picture) {
    FileStamp stamp;
    stamp.missing = picture.source == PictureSource::Missing;
    if (picture.source == PictureSource::File) {
        std::error_code error;
        const auto written = std::filesystem::last_write_time(picture.path, error);
        // Asked only after the time was read, since this call would overwrite an earlier error.
        if (!error) stamp.bytes = std::filesystem::file_size(picture.path, error);
        if (error) {
            stamp.missing = true;
        } else {
            stamp.time = written.time_since_epoch().count();
        }
    }
    return stamp;
}

// A changed file gets a new key, so its old scaled picture is no longer found. A time of 500 and
// 1200 bytes add ":500:1200".
QString StampedKey(const PreviewPicture& picture, QSize size, const FileStamp& stamp) {
    QString key = KeyOf(picture, size);
    if (picture.source == PictureSource::File) {
        key += QLatin1Char(':') + QString::number(stamp.time) + QLatin1Char(':') +
               QString::number(stamp.bytes) +
               (stamp.missing ? QLatin1String(":-") : QLatin1String());
    }
    return key;
}

// So many bytes of painted cells are kept before the cache starts afresh:
// at scale 4 some ten screens of nine cells of 176 x 184 pixels.
constexpr qsizetype kMaxCellBytes = qsizetype{12} << 20;

}  // namespace

QString PreviewPictures::Key(const PreviewPicture& picture, QSize size) const {
    return StampedKey(picture, size, StampOf(picture));
}

// The pointer leads into the hash: use it before the next KeepCell, which may move or drop the
// images.
const QImage* PreviewPictures::Cell(const QString& key) const {
    const auto it = cells_.constFind(key);
    return it == cells_.constEnd() ? nullptr : &it.value();
}

// At 4 bytes a pixel a 176 x 184 cell takes 129536 bytes, so 97 such cells fit and the 98th
// empties the store first.
void PreviewPictures::KeepCell(const QString& key, const QImage& image) {
    if (cellBytes_ + image.sizeInBytes() > kMaxCellBytes) {
        cells_.clear();
        cellBytes_ = 0;
    }
    cells_.insert(key, image);
    cellBytes_ += image.sizeInBytes();
}

QImage PreviewPictures::At(const PreviewPicture& picture, QSize size) {
    if (picture.source == PictureSource::None || size.isEmpty()) return {};
    // One stamp serves both the key and the read, so the two agree even if the file changes in
    // between.
    const FileStamp stamp = StampOf(picture);
    const QString key = StampedKey(picture, size, stamp);
    if (const auto it = scaled_.find(key); it != scaled_.end()) return it.value();

    QImage image;
    switch (picture.source) {
        case PictureSource::Builtin:
            // The shorter side is passed, so 40 x 30 asks for 30.
            image = BuiltinIconPictureAt(picture.index, std::min(size.width(), size.height()));
            break;
        case PictureSource::StandardMenu:
            image = StandardMenuPictureAt(picture.index, std::min(size.width(), size.height()));
            break;
        case PictureSource::File:
            if (!stamp.missing)
                image = Fitted(FileSource(picture.path, stamp.time, stamp.bytes), size);
            break;
        default:
            break;
    }
    // Every failure ends here: a missing, oversized or undecodable file. The placeholder is cached
    // like a picture, and a file that changes later gets another key.
    if (image.isNull()) image = Placeholder(picture.name, size);
    if (scaled_.size() >= kMaxScaledPictures) scaled_.clear();
    scaled_.insert(key, image);
    return image;
}

}  // namespace zelkor
