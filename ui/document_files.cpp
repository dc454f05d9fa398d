#include "ui/document_files.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include <QDir>

#include "base/text_encoding.h"
#include "base/utf8_path.h"

namespace zelkor {
namespace {

// A byte that is no part of valid UTF-8 travels in a QString as a lone low
// surrogate U+DC80..U+DCFF, which no UTF-8 text holds, so that a file name
// of any bytes comes back as it was.
constexpr char16_t kEscapedByteBase = 0xDC00;

bool IsEscapedByte(QChar c) { return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF; }

// The length of the valid UTF-8 sequence at the start of `bytes`, or 0.
std::size_t ValidSequenceLength(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes.front());
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (length > bytes.size() || !IsValidUtf8(bytes.substr(0, length))) return 0;
    return length;
}

}  // namespace

std::string LocalPath(const QString& path) {
    std::string bytes;
    QString run;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path[i];
        const bool paired = i > 0 && path[i - 1].isHighSurrogate();
        if (IsEscapedByte(c) && !paired) {
            bytes += run.toStdString();
            run.clear();
            bytes += static_cast<char>(c.unicode() - kEscapedByteBase);
        } else {
            run += c;
        }
    }
    return bytes + run.toStdString();
}

QString FromLocalPath(const std::string& path) {
    if (IsValidUtf8(path)) return QString::fromStdString(path);
    QString text;
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::size_t length = ValidSequenceLength(rest);
        if (length == 0) {
            text += QChar(
                static_cast<char16_t>(kEscapedByteBase + static_cast<unsigned char>(rest.front())));
            rest.remove_prefix(1);
        } else {
            text += QString::fromUtf8(rest.data(), static_cast<qsizetype>(length));
            rest.remove_prefix(length);
        }
    }
    return text;
}

QString FromPath(const std::filesystem::path& path) {
    return QDir::fromNativeSeparators(FromLocalPath(Utf8FromPath(path)));
}

QString AbsolutePath(const QString& path) {
    if (path.isEmpty()) return path;
    std::error_code error;
    const std::filesystem::path absolute =
        std::filesystem::absolute(PathFromUtf8(LocalPath(path)), error);
    if (error) return path;
    return FromPath(absolute.lexically_normal());
}

}  // namespace zelkor
