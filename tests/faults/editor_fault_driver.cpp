// Drives one save of the editor for the fault tests, through the real window
// (offscreen), with a prompter that records the boxes instead of showing them.
//
//   editor_fault_driver save DB FILE.fs CONFIG_DIR [NAME]
//       Opens FILE.fs (and its properties file), gives the first item the
//       typed name NAME (default "Contacts"), saves with "Save" and prints
//       what happened. The settings live in CONFIG_DIR, away from FILE.fs.
//   editor_fault_driver settings DB SETTINGS.ini [FILE.fs]
//       Starts with the settings of SETTINGS.ini, opens FILE.fs when given
//       (a new first recent file), switches the interface language to the
//       other one and closes the window, which writes the changed setting
//       and recent files back.
//
// The counting of the preload library starts just before the save or the
// close (zelkor_fault_arm, when the library is there), so that the reads of
// the document and of the settings at start do not count.
//
// Prints "saved 1" / "saved 0" (save) and one line "error <text>[ | <detail>]"
// per error box. Exit status: 0 the save succeeded or the window closed, 1 the save
// failed, 2 the driver could not set up.

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <string>

#include <QApplication>
#include <QFile>

#include "app/editor/editor_document.h"
#include "app/settings/settings.h"
#include "app/texts/ui_text_set.h"
#include "scripted_prompter.h"
#include "ui/edit_dialog_support.h"
#include "ui/main_window.h"
#include "vocab/function_database.h"

namespace {

using namespace zelkor;

// Starts or stops the counting of the preload library, when it is loaded.
void ArmFaults(bool on) {
    using ArmFn = void (*)(int);
    static const auto arm = reinterpret_cast<ArmFn>(dlsym(RTLD_DEFAULT, "zelkor_fault_arm"));
    if (arm != nullptr) arm(on ? 1 : 0);
}

void PrintErrors(const testing::ScriptedPrompter& prompter) {
    for (qsizetype i = 0; i < prompter.errors.size(); ++i) {
        const QString detail = i < prompter.details.size() ? prompter.details[i] : QString();
        std::printf("error %s%s%s\n", prompter.errors[i].toUtf8().constData(),
                    detail.isEmpty() ? "" : " | ", detail.toUtf8().constData());
    }
}

int Save(const FunctionDatabase& db, const QString& file, const std::filesystem::path& configDir,
         const std::string& name) {
    testing::ScriptedPrompter prompter;
    // English, so that the boxes carry the system's messages; names and
    // addresses go to the properties file.
    Settings settings;
    settings.language = {Language::English, Language::English};
    MainWindow window(db, settings, configDir / "zelkor.ini");
    window.show();
    if (!window.OpenPath(file) || window.Items().Count() == 0) {
        std::fprintf(stderr, "cannot open %s\n", file.toUtf8().constData());
        PrintErrors(prompter);
        return 2;
    }
    // The notice of a missing properties file is not an error of the save.
    prompter.errors.clear();

    ItemRow item = window.Items().At(0);
    item.name = {kTypedNameKind, name};
    window.Editor().Apply(ListEdit(EditKind::EditItem, ReplaceRow(window.Items().Rows(), 0, item)));
    window.SetModified(true);

    ArmFaults(true);
    window.RunCommand(kCmdSave);
    ArmFaults(false);

    const bool saved = !window.IsModified();
    std::printf("saved %d\n", saved ? 1 : 0);
    PrintErrors(prompter);
    return saved ? 0 : 1;
}

int CloseWithChangedSettings(const FunctionDatabase& db, const std::filesystem::path& iniPath,
                             const QString& file) {
    testing::ScriptedPrompter prompter;
    const Settings settings = ReadSettings(iniPath);
    MainWindow window(db, settings, iniPath);
    window.show();
    if (!file.isEmpty() && !window.OpenPath(file)) {
        std::fprintf(stderr, "cannot open %s\n", file.toUtf8().constData());
        return 2;
    }
    window.RunCommand(window.InterfaceLanguage() == Language::English ? kCmdRussian : kCmdEnglish);
    if (!window.CurrentSettings().language.Changed()) {
        std::fprintf(stderr, "the language did not change\n");
        return 2;
    }
    ArmFaults(true);
    window.reject();
    ArmFaults(false);
    std::printf("closed %d\n", window.isVisible() ? 0 : 1);
    PrintErrors(prompter);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc >= 5 && mode == "save") {
        const FunctionDatabase db = LoadFunctionDatabase(argv[2]);
        return Save(db, QFile::decodeName(argv[3]), argv[4], argc > 5 ? argv[5] : "Contacts");
    }
    if ((argc == 4 || argc == 5) && mode == "settings") {
        const FunctionDatabase db = LoadFunctionDatabase(argv[2]);
        return CloseWithChangedSettings(db, argv[3],
                                        argc > 4 ? QFile::decodeName(argv[4]) : QString());
    }
    std::fprintf(stderr,
                 "usage: %s save DB FILE.fs CONFIG_DIR [NAME]\n"
                 "       %s settings DB SETTINGS.ini [FILE.fs]\n",
                 argv[0], argv[0]);
    return 2;
}
