// build_floor JSON OUT BYTES: the least a safe build of a menu file does,
// the floor of `zelkor-fs build` in bench/run_tool.sh. It reads the JSON
// file whole (every byte is looked at once), writes BYTES bytes taken from
// it to a temporary file beside OUT, flushes that file to the disk and
// renames it over OUT, as a save replaces its file.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: build_floor JSON OUT BYTES\n");
        return 2;
    }
    std::string input;
    {
        std::FILE* in = std::fopen(argv[1], "rb");
        if (in == nullptr) return 1;
        char block[65536];
        for (std::size_t got; (got = std::fread(block, 1, sizeof block, in)) > 0;)
            input.append(block, got);
        std::fclose(in);
    }
    const std::size_t bytes = std::strtoul(argv[3], nullptr, 10);
    unsigned char sum = 0;
    for (const char c : input) sum = static_cast<unsigned char>(sum + c);
    std::string image = input.substr(0, bytes);
    image.resize(bytes, static_cast<char>(sum));

    const std::string out = argv[2];
    std::string temporary = out + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return 1;
    bool ok = ::write(fd, image.data(), image.size()) == static_cast<ssize_t>(image.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), out.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok ? 0 : 1;
}
