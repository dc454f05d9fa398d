// write_menu_folder COUNT FOLDER: fills FOLDER with COUNT distinct menu files,
// menu00000.fs onwards, each with its properties file, for the folder jobs
// of bench/run_tool.sh. The menus differ in their number of items (4 to 19),
// in every name and in their links: menu i links to menus 2i+1 and 2i+2 (a
// tree, so the link walk meets every menu once and finds no loop), to one of
// a few applications and shows one of a few pictures, which are written too.
// Names are stored in the properties file, so a read resolves every key.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fsfile/fs_writer.h"
#include "fsfile/properties_store.h"
#include "model/menu_document.h"

namespace {

constexpr int kApplications = 4;
constexpr int kPictures = 8;
constexpr const char* kFunctions[] = {"CNCT_PREFRDBOOK", "MESG_MESSGEMENU", "ORGZ_ORGANIZMNU",
                                      "STUP_SETPUPMENU"};

bool WriteFile(const std::filesystem::path& path, const char* bytes, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes, static_cast<std::streamsize>(size));
    out.close();
    if (out) return true;
    std::fprintf(stderr, "write_menu_folder: cannot write %s\n", path.string().c_str());
    return false;
}

// `format` with its one number filled in.
std::string Numbered(const char* format, int number) {
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

std::string MenuName(int index) { return Numbered("menu%05d", index); }

zelkor::MenuDocument Menu(int index, int count) {
    using namespace zelkor;
    MenuDocument document;
    document.header.documentKind = DocumentKind::Menu;
    document.header.name = "Menu " + std::to_string(index);
    document.header.iconEnabled = true;
    document.header.iconName = "I_HL_Main_Menu";
    document.softkeys.push_back({{NameKind::InlineText, "Open " + std::to_string(index)},
                                 {FunctionKind::PhoneFunction, kFunctions[index % 4]}});
    const int items = 4 + index % 16;
    for (int i = 0; i < items; ++i) {
        ItemRow item;
        item.name = {NameKind::InlineText,
                     "Entry " + std::to_string(i) + " of menu " + std::to_string(index)};
        const int child = 2 * index + 1 + i;
        if (i < 2 && child < count) {
            item.function = {FunctionKind::FsFile, "0:\\" + MenuName(child) + ".xml"};
        } else if (i == 2) {
            item.function = {FunctionKind::JarFile,
                             Numbered("0:\\Java\\app%d.jar", index % kApplications)};
        } else if (i == 3) {
            item.function = {FunctionKind::Bookmark,
                             "http://example.com/" + std::to_string(index) + "/"};
        } else {
            item.function = {FunctionKind::PhoneFunction, kFunctions[(index + i) % 4]};
        }
        const std::string picture = Numbered("pictures\\p%d.png", (index + i) % kPictures);
        item.animIcon = {IconKind::Other, picture};
        item.staticIcon = {IconKind::Other, picture};
        document.items.push_back(std::move(item));
    }
    return document;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc == 3 ? std::atoi(argv[1]) : 0;
    if (count <= 0) {
        std::fprintf(stderr, "usage: write_menu_folder COUNT FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    std::error_code error;
    std::filesystem::create_directories(folder / "Java", error);
    std::filesystem::create_directories(folder / "pictures", error);
    bool written = true;
    for (int i = 0; i < kApplications && written; ++i) {
        const std::string bytes = Numbered("PK application %d", i);
        written = WriteFile(folder / "Java" / Numbered("app%d.jar", i), bytes.data(), bytes.size());
    }
    for (int i = 0; i < kPictures && written; ++i) {
        const std::string bytes = Numbered("\x89PNG picture %d", i);
        written =
            WriteFile(folder / "pictures" / Numbered("p%d.png", i), bytes.data(), bytes.size());
    }
    for (int i = 0; i < count && written; ++i) {
        const zelkor::FsBuildResult built =
            zelkor::BuildFsMenu(Menu(i, count), {.saveName = false, .saveUrl = false});
        if (!built.ok()) {
            std::fprintf(stderr, "write_menu_folder: menu %d is refused (code %u)\n", i,
                         static_cast<unsigned>(built.error().code));
            return 1;
        }
        const std::filesystem::path path = folder / (MenuName(i) + ".fs");
        written = WriteFile(path, reinterpret_cast<const char*>(built->image.data()),
                            built->image.size()) &&
                  WriteFile(zelkor::PropertiesPathFor(path.string()), built->properties.data(),
                            built->properties.size());
    }
    return written ? 0 : 1;
}
