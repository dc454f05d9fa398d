/*
 * Reads a regular file into a string in binary chunks, closing the handle on every return path.
 */
#include "vocab/read_file.h"

#include <cstdio>
#include <memory>
#include <system_error>

namespace zelkor {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) return std::nullopt;
    std::string bytes;
    char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.append(chunk, got);
    // fread returns 0 both at the end of the file and on an error; without this check a partly
    // read file would pass as complete.
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

}  // namespace zelkor
