#include "base/utf8_process.h"

#include <cstdlib>

#ifdef _WIN32
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on
#endif

namespace zelkor {
namespace {

#ifdef _WIN32
std::string Utf8Of(const wchar_t* wide) {
    const int length = static_cast<int>(::wcslen(wide));
    if (length == 0) return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

// The command line split as the C runtime splits it, in UTF-8.
std::vector<std::string> WideCommandLine() {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    if (!wide) return arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8Of(wide[i]));
    ::LocalFree(wide);
    return arguments;
}
#endif

}  // namespace

std::vector<std::string> Utf8Argv(int argc, char** argv) {
#ifdef _WIN32
    // The wide command line is the program's own when it has as many words.
    std::vector<std::string> wide = WideCommandLine();
    if (static_cast<int>(wide.size()) == argc) return wide;
#endif
    return std::vector<std::string>(argv, argv + argc);
}

std::string Utf8EnvironmentValue(const char* name) {
#ifdef _WIN32
    const std::wstring wideName(name, name + std::char_traits<char>::length(name));
    const wchar_t* value = ::_wgetenv(wideName.c_str());
    return value ? Utf8Of(value) : std::string();
#else
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
#endif
}

}  // namespace zelkor
