// write_largest_menu [--ascii] FILE.fs: writes the largest menu that fits
// (Cyrillic icon names and paths unless --ascii) to FILE.fs and its
// properties file beside it, for the start-up run.

#include <cstdio>
#include <fstream>
#include <string>

#include "bench/largest_menu.h"
#include "fsfile/properties_store.h"

namespace {

bool WriteFile(const std::string& path, const char* bytes, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes, static_cast<std::streamsize>(size));
    out.close();
    if (out) return true;
    std::fprintf(stderr, "write_largest_menu: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    bool cyrillic = true;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--ascii") {
            cyrillic = false;
        } else if (path.empty() && !arg.starts_with("-")) {
            path = arg;
        } else {
            path.clear();
            break;
        }
    }
    if (path.empty()) {
        std::fprintf(stderr, "usage: write_largest_menu [--ascii] FILE.fs\n");
        return 2;
    }
    const zelkor::LargestMenu menu = zelkor::MakeLargestMenu(cyrillic);
    const bool written =
        WriteFile(path, reinterpret_cast<const char*>(menu.image.data()), menu.image.size()) &&
        WriteFile(zelkor::PropertiesPathFor(path), menu.properties.data(), menu.properties.size());
    return written ? 0 : 1;
}
