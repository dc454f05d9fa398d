// write_firmware_folder COUNT DIR: writes COUNT distinct menus below DIR
// (DIR/main.fs, then DIR/Menus/dNN/menuNNNNN.fs in folders of 100), each
// with its properties file: menu i names its items after itself, links to
// menus 2i+1 and 2i+2 (a tree of links through the folders) and starts
// phone functions; for the firmware panel's benchmark.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/files/save_menu_file.h"

namespace {

constexpr int kMenusPerFolder = 100;
constexpr int kItemsPerMenu = 6;

// Menu i below DIR, and as a phone path ("0:\Menus\d00\menu00001.xml").
std::string MenuName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "d%02d/menu%05d", i / kMenusPerFolder, i);
    return name;
}

std::filesystem::path MenuPath(const std::filesystem::path& root, int i) {
    if (i == 0) return root / "main.fs";
    return root / "Menus" / (MenuName(i) + ".fs");
}

std::string MenuLink(int i) {
    std::string link = "0:\\Menus\\" + MenuName(i) + ".xml";
    for (char& c : link) {
        if (c == '/') c = '\\';
    }
    return link;
}

zelkor::MenuDocument Menu(int i, int count) {
    zelkor::MenuDocument document;
    document.header.documentKind = zelkor::DocumentKind::Menu;
    document.header.name = "Menu " + std::to_string(i);
    document.header.iconEnabled = true;
    document.header.iconName = "I_HL_Extras";
    const char* functions[] = {"CNCT_PREFRDBOOK", "MESSAGES_MENU", "CALENDAR_MENU", "ALARM_CLOCK"};
    for (int k = 0; k < kItemsPerMenu; ++k) {
        zelkor::ItemRow item;
        item.name.kind = zelkor::NameKind::PropertyKey;
        item.name.text = "Item " + std::to_string(i) + "." + std::to_string(k);
        const int child = 2 * i + 1 + k;
        if (k < 2 && child < count) {
            item.function = {zelkor::FunctionKind::FsFile, MenuLink(child)};
        } else {
            item.function.text = functions[k % 4];
        }
        item.animIcon = {zelkor::IconKind::Standard, "I_HL_Extras"};
        item.staticIcon = {zelkor::IconKind::Standard, "I_HL_Extras"};
        document.items.push_back(item);
    }
    return document;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc == 3 ? std::atoi(argv[1]) : 0;
    if (count <= 0) {
        std::fprintf(stderr, "usage: write_firmware_folder COUNT DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[2];
    for (int i = 0; i < count; ++i) {
        const std::filesystem::path path = MenuPath(root, i);
        std::filesystem::create_directories(path.parent_path());
        if (!zelkor::SaveMenuFile(Menu(i, count), {}, path.string()).ok()) {
            std::fprintf(stderr, "write_firmware_folder: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
