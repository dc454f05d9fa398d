#pragma once

// Texts between the program's UTF-8 strings and Qt's strings.

#include <string>
#include <string_view>

#include <QByteArray>
#include <QString>

namespace zelkor {

inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToUtf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace zelkor
