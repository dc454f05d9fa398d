#pragma once

#include <QString>
#include <string>

namespace zelkor {

// A path as the plain file layer takes it (the platform's encoding), and back.
std::string LocalPath(const QString& path);
QString FromLocalPath(const std::string& path);

}  // namespace zelkor
