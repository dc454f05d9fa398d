// The randomised user: drives the editor's real window offscreen with random
// sequences of what a user can do (menu commands, clicks and keys on the
// header controls, the list buttons and the lists, the two edit dialogs,
// files opened, saved, dropped and changed behind the editor's back) and
// checks after every step what must always hold: a save writes files that
// read back as the document saved, a failed save leaves the files as they
// were, no temporary file stays behind, the lists and the title agree with
// the document, settings and recent files survive a restart.
//
// Every run prints its seed; each step draws from a generator seeded by the
// seed and the step's number, so a step can be skipped without changing the
// others (--skip) and a run repeated up to any step (--replay-to).

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>
#include <variant>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "app/files/companion_file.h"
#include "app/settings/file_locations.h"
#include "app/settings/recent_files.h"
#include "app/settings/settings.h"
#include "app/texts/build_messages.h"
#include "app/texts/read_messages.h"
#include "app/texts/ui_text_set.h"
#include "fsfile/fs_format.h"
#include "fsfile/fs_reader.h"
#include "fsfile/fs_writer.h"
#include "fsfile/properties_store.h"
#include "res/control_ids.h"
#include "tests/monkey/random_input.h"
#include "tests/monkey/round_trip_check.h"
#include "ui/deferred_style_icons.h"
#include "ui/dialog_builder.h"
#include "ui/edit_dialog_support.h"
#include "ui/force_xml_extension.h"
#include "ui/item_edit_dialog.h"
#include "ui/main_window.h"
#include "ui/prompter.h"
#include "ui/softkey_edit_dialog.h"
#include "vocab/builtin_icons.h"
#include "vocab/function_database.h"
#include "vocab/standard_menus.h"

// Under AddressSanitizer the record is printed when the sanitizer ends the run.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
// Switches in OnDeath and its registration. Without it the record of a crash comes from the signal
// handlers alone.
#define ZELKOR_MONKEY_DEATH_CALLBACK 1
#endif

namespace zelkor::monkey {

namespace {

// --- the command line --------------------------------------------------------

struct Options {
    std::uint64_t seed = 0;
    // Tells a seed typed by the user from one drawn at random. Reducing needs the typed one, since
    // it repeats a run already known to fail; main refuses --reduce without it.
    bool seedGiven = false;
    double seconds = 60;
    long actions = -1;                        // -1: until the time is up
    bool verbose = false;                     // print each step as it is done
    std::vector<std::pair<long, long>> skip;  // steps left out, ranges inclusive
    std::string database;                     // empty: found as the editor finds it
    double realDialogs = 0.6;                 // share of steps whose edit dialogs are the real ones
    // Doubles as the switch for reducing: main calls Reduce when it is 0 or more and runs the
    // monkey itself otherwise.
    long reduceTo = -1;                       // reduce the run of the seed that fails at this step
};

const char kUsage[] =
    "usage: zelkor_monkey [--seed N] [--seconds S] [--actions N] [--replay-to N]\n"
    "                     [--skip A-B,C,...] [--real-dialogs P] [--db FILE] [--verbose]\n"
    "       zelkor_monkey --seed N --reduce K [--skip ...]\n"
    "Drives the editor window offscreen with random user actions for S seconds\n"
    "(default 60) or N actions, whichever ends first. --replay-to N repeats the\n"
    "run of a seed up to and including step N, printing each step; --skip leaves\n"
    "steps out (each step draws its choices from the seed and its own number).\n"
    "--reduce K leaves out as many steps before K as it can while the run still\n"
    "fails at step K with the same check, and prints the --skip list left.\n";

// Reads the form SkipList writes: "3-5,8" gives {3,5} and {8,8}. An empty part between two commas,
// trailing characters or a range that runs backwards is refused. Ranges are appended as they are
// read, so after a refusal the earlier ones are still in `ranges`; the caller drops the whole
// Options then.
bool ParseRanges(const std::string& text, std::vector<std::pair<long, long>>& ranges) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(',', pos);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(pos, end - pos);
        char* rest = nullptr;
        const long first = std::strtol(part.c_str(), &rest, 10);
        long last = first;
        // strtol moves `rest` past the second number too, so the one test below for leftover
        // characters serves both the single number and the range.
        if (*rest == '-') last = std::strtol(rest + 1, &rest, 10);
        if (*rest != '\0' || part.empty() || last < first) return false;
        ranges.emplace_back(first, last);
        pos = end + 1;
    }
    return true;
}

std::optional<Options> ParseOptions(const QStringList& arguments) {
    Options options;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        // Steps `i` on to the value as it reads it, so it may be called just once for an option,
        // and only after hasValue has shown that there is a next argument.
        auto value = [&]() { return arguments[++i]; };
        bool ok = true;
        if (arg == "--seed" && hasValue) {
            options.seed = value().toULongLong(&ok);
            options.seedGiven = true;
        } else if (arg == "--seconds" && hasValue) {
            options.seconds = value().toDouble(&ok);
        } else if (arg == "--actions" && hasValue) {
            options.actions = value().toLong(&ok);
        } else if (arg == "--replay-to" && hasValue) {
            // Steps count from 0 and `actions` is a count, so --replay-to 7 becomes 8 actions, the
            // steps 0 to 7. The time limit is lifted as well, or a slow replay could stop before
            // the step it is meant to reach.
            options.actions = value().toLong(&ok) + 1;
            options.seconds = 1e9;
            options.verbose = true;
        } else if (arg == "--reduce" && hasValue) {
            options.reduceTo = value().toLong(&ok);
        } else if (arg == "--skip" && hasValue) {
            ok = ParseRanges(value().toStdString(), options.skip);
        } else if (arg == "--real-dialogs" && hasValue) {
            options.realDialogs = value().toDouble(&ok);
        } else if (arg == "--db" && hasValue) {
            options.database = value().toStdString();
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else {
            ok = false;
        }
        if (!ok) return std::nullopt;
    }
    if (!options.seedGiven) {
        std::random_device device;
        options.seed = (std::uint64_t{device()} << 32) ^ device();
        // Taking the remainder leaves at most twelve digits. The seed is reduced before it is used
        // or printed, so the number shown is the very one that repeats the run.
        options.seed %= 1000000000000ULL;  // short enough to type again
    }
    return options;
}

// --- the record of a run, printed on a failure or a crash -----------------

std::uint64_t gSeed = 0;
// Points at the running Monkey's own log and does not own it. Run sets it first and clears it
// last, because the log goes away with the Monkey; while it is null, PrintRecord leaves the steps
// out.
std::vector<std::string>* gLog = nullptr;
std::string gFolder;  // the run's files, kept after a failure
// Still -1 while the files and the first window are set up, so a failure there is told apart from
// one in step 0.
long gStep = -1;

// Writes straight to descriptor 2, past the buffers of stdio, so the text is out even if the
// process ends abruptly right after. A partial write goes on where it stopped; an error ends the
// output quietly, as there is nowhere left to report it.
void WriteOut(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(2, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// The common end of failed checks and crashes. FailureAt searches a child's error output for the
// exact words of the first line, up to "): ", and takes the reason from the rest of that line, so
// the two must change together.
void PrintRecord(const std::string& why) {
    WriteOut("\nMONKEY FAILURE (seed " + std::to_string(gSeed) + ", step " + std::to_string(gStep) +
             "): " + why + "\nsteps so far:\n");
    if (gLog != nullptr) {
        // A long record goes whole to a file, its end to the error output.
        std::size_t first = 0;
        // Beyond 3000 steps the whole log goes to a file and the last 300 lines are shown here. If
        // that file cannot be opened, `first` stays 0 and the full log is printed instead, so no
        // step is lost.
        if (gLog->size() > 3000) {
            const std::string name =
                (std::getenv("TMPDIR") != nullptr ? std::string(std::getenv("TMPDIR"))
                                                  : std::string("/tmp")) +
                "/zelkor-monkey-" + std::to_string(gSeed) + ".log";
            if (std::FILE* file = std::fopen(name.c_str(), "w")) {
                for (const std::string& line : *gLog) std::fprintf(file, "%s\n", line.c_str());
                std::fclose(file);
                WriteOut("  (all " + std::to_string(gLog->size()) + " steps in " + name +
                         "; the last 300 follow)\n");
                first = gLog->size() - 300;
            }
        }
        for (std::size_t i = first; i < gLog->size(); ++i) WriteOut("  " + (*gLog)[i] + "\n");
    }
    if (!gFolder.empty()) WriteOut("the run's files are kept in " + gFolder + "\n");
    // A failure before the first step prints --replay-to -1, which ParseOptions turns into 0
    // actions: the set-up and the first window are repeated and no step follows.
    WriteOut("replay: zelkor_monkey --seed " + std::to_string(gSeed) + " --replay-to " +
             std::to_string(gStep) + "\n");
}

#ifdef ZELKOR_MONKEY_DEATH_CALLBACK
void OnDeath() { PrintRecord("the program died (sanitizer report above)"); }
#endif

// Prints the record, then puts the default action back and raises the signal again. The process so
// ends by the original signal, which its exit status shows, and a second crash in here cannot
// bring the handler round again.
void OnSignal(int signal) {
    PrintRecord(std::string("crashed with signal ") + std::to_string(signal));
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void InstallCrashRecord() {
#ifdef ZELKOR_MONKEY_DEATH_CALLBACK
    __sanitizer_set_death_callback(&OnDeath);
#endif
    // SIGABRT is in the list because failed assertions and qFatal end in abort().
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, OnSignal);
}

// Ends the run for a broken rule. _Exit runs no destructors, which is what keeps the temporary
// folder on disk for a look afterwards; for the same reason stdout has to be flushed by hand. Exit
// code 1 means a failed check, while main returns 2 for bad arguments or a bad database.
[[noreturn]] void Fail(const std::string& why) {
    PrintRecord(why);
    std::fflush(stdout);
    std::_Exit(1);
}

// --- files -------------------------------------------------------------------

std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }
// Together with Local this converts between Qt's strings and the file system's byte paths. The
// editor's file functions and the fault seam speak bytes, the checks mostly QString, so paths must
// pass through these two before they are compared.
QString FromLocal(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// No value means missing, a folder or not to be opened; an empty file gives an empty string.
// Callers rely on the difference, for instance to tell a file that vanished from one cut to
// nothing.
std::optional<std::string> ReadBytes(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Truncates and writes in place, so a symbolic link is followed and a hard link's other name
// changes too. Callers that want a file of its own remove the old name first.
bool WriteBytes(const QString& path, const std::string& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
           static_cast<qint64>(bytes.size());
}

// Everything below a folder: each file's bytes, each folder as "<dir>",
// keyed by the path relative to the folder; hidden names included.
using FolderState = std::map<QString, std::string>;

// A full picture of a folder, cheap enough to take before and after a step because the pool is
// small. QDir::System is needed so that links whose target is gone are listed as well.
FolderState ReadFolder(const QString& root) {
    FolderState state;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString relative = QDir(root).relativeFilePath(path);
        // Asked before isDir, which looks through a link. A link is recorded by its target path,
        // so replacing the link by a plain file shows up as a change even when the bytes are the
        // same.
        if (info.isSymLink()) {
            state[relative] = "<link " + info.symLinkTarget().toStdString() + ">";
        } else if (info.isDir()) {
            state[relative] = "<dir>";
        } else {
            state[relative] = ReadBytes(path).value_or("<unreadable>");
        }
    }
    return state;
}

// The first difference between two folder states, for a message.
QString FolderDifference(const FolderState& before, const FolderState& after) {
    // Looks first for what is gone or different, then for what is new. The maps are sorted, so the
    // same two states give the same message; an empty result means they are equal.
    for (const auto& [name, bytes] : before) {
        const auto found = after.find(name);
        if (found == after.end()) return name + " went away";
        if (found->second != bytes) return name + " changed";
    }
    for (const auto& [name, bytes] : after) {
        if (!before.count(name)) return name + " appeared";
    }
    return {};
}

// The file that writing to `path` replaces: `path`, or for a symbolic link
// the end of its chain of links (which may not exist).
QString Resolved(const QString& path) {
    // Follows a chain one link at a time instead of asking for the canonical path, which is empty
    // when the end does not exist. Forty hops bound the walk, so a loop of links ends it with one
    // of its members.
    QString current = path;
    for (int links = 0; links < 40; ++links) {
        const QFileInfo info(current);
        if (!info.isSymLink()) break;
        current = info.symLinkTarget();
    }
    return current;
}

// --- answering the editor's questions and file dialogs -------------------

class Monkey;

class RandomPrompter : public Prompter {
public:
    // Registers itself as the prompter the editor asks, for as long as it lives. It is built while
    // the Monkey around it is still under construction, so here it may keep the reference but not
    // use it.
    explicit RandomPrompter(Monkey& monkey) : monkey_(monkey) { SetPrompter(this); }
    ~RandomPrompter() override { SetPrompter(nullptr); }

    void ShowError(QWidget* owner, const QString& text, const QString& detail) override;
    void ShowInformation(QWidget* owner, const QString& text) override;
    Answer AskYesNoCancel(QWidget* owner, const QString& text) override;
    QString ChooseOpenFile(QWidget* owner, const QString& startFolder) override;
    QString ChooseSaveFile(QWidget* owner, const QString& startName) override;
    // The randomised user does not export the preview: the dialog is always cancelled.
    QString ChoosePictureFile(QWidget*, const QString&) override { return {}; }
    // Nor does it browse for a linked file or a picture.
    QString ChoosePhoneFile(QWidget*, const QString&, PhoneFileKind) override { return {}; }
    void ShowPlainMessage(const QString& text) override;

    // Counts up over the whole run and is not reset between steps. A check compares it with the
    // value Capture took, and a failed save with no increase means the user was told nothing.
    int errors = 0;
    int questions = 0;
    QString lastOpenChoice;  // the file the last open dialog gave, or empty
    QString lastSaveChoice;

private:
    Monkey& monkey_;
};

// --- the run -------------------------------------------------------------------

// What an action did to the edit dialogs.
struct DialogOutcome {
    // Step starts each action with a fresh outcome, filled either by the seam runners or by
    // EndDialog. CheckEdit reads `item` or `softkey` having a value as "accepted", so a cancelled
    // dialog must leave them empty.
    int opened = 0;
    int accepted = 0;
    std::optional<ItemRow> item;        // the item of the last accepted item dialog
    std::optional<SoftkeyRow> softkey;  // the softkey of the last accepted softkey dialog
    bool untouched = false;             // the real dialog was accepted without a change
};

// Which edit the action is meant to make, so that its result can be checked.
enum class Intent {
    // Nothing particular is expected of the rows or the window; CheckEdit returns at once, and the
    // checks on files, title and the modified mark still run.
    None,
    AddItem,
    AddSoftkey,
    EditItem,
    EditSoftkey,
    NewMenu,
    NewList,
    // The row commands without a dialog: Del keeps no softkey and one item,
    // the Delete key one row of either list.
    DeleteItemButton,
    DeleteSoftkeyButton,
    DeleteItemKey,
    DeleteSoftkeyKey,
    ItemUp,
    ItemDown,
    SoftkeyUp,
    SoftkeyDown,
    // Commands on the window.
    SwitchToRussian,
    SwitchToEnglish,
    Close,
    ToggleSaveName,
    ToggleSaveUrl,
};

struct Counts {
    // These numbers go into the closing line of the run and decide nothing; no check reads them.
    long actions = 0;
    long savesWritten = 0;      // checked on disk
    long savesInjected = 0;     // failed as injected, files checked unchanged
    long savesFailedOther = 0;  // failed for a reason of the file system
    long saveCommands = 0;      // "Save" and "Save as..." given
    long opensTried = 0;        // a file given to the window (dialog, recent, drop, start)
    long opensDone = 0;         // that file became the current file
    long realDialogs = 0;
    long seamDialogs = 0;
    long dialogsAccepted = 0;
    long errorsShown = 0;
    long questions = 0;
    long restarts = 0;
    long externalChanges = 0;
    long keyedOpens = 0;  // files with odd companion files opened and checked
};

class Monkey {
public:
    // The database is held by reference and must outlive the Monkey, which main sees to. The
    // prompter gets a Monkey that is not complete yet and just stores the reference.
    Monkey(Options options, const FunctionDatabase& db)
        : options_(std::move(options)), db_(db), prompter_(*this) {}

    int Run();

    // For the prompter.
    Random& random() { return random_; }
    // Adds to the line of the step in progress, so a step's command, answers and injected fault
    // read as one log entry. With an empty log the text is dropped; Run and Step push the entry
    // before anything is noted.
    void Note(const QString& text) {
        if (!log_.empty()) log_.back() += " | " + text.toStdString();
    }
    QString PickOpenFile();
    QString PickSaveFile(const QString& startName);

private:
    // The state as it was when the action began. The checks work out from it what the step should
    // have led to, so it holds copies and not references into the window.
    struct Before {
        MenuDocument document;
        FsBuildOptions options;
        FolderState folder;
        bool modified = false;
        QString currentFile;
        DocumentKind kind = DocumentKind::Menu;
        int errors = 0;
        int softkeyCount = 0, itemCount = 0;
        int softkeyFocus = -1, itemFocus = -1;
        std::vector<int> softkeySelected, itemSelected;  // the rows the row commands act on
        bool saveAsEnabled = false;
        Language language = Language::Russian;
    };

    // One replacement seen through the window's fault seam.
    struct FaultState {
        // Counts through all calls of the seam in a step, those on the settings file included. If
        // the step makes fewer calls than this number, nothing fails.
        int injectAt = 0;  // 1-based number of the call that fails; 0: none
        int error = 0;
        int calls = 0;
        bool injected = false;          // on a file of the folder
        bool settingsInjected = false;  // on the settings file (written at close)
        bool fallbackInjected = false;  // on a step that has a fallback
        // The evidence CheckSave works from: which files the step tried to replace and how far
        // each got. The step that is made to fail is entered too.
        std::vector<std::pair<std::string, ReplaceStep>> steps;  // on files of the folder
    };

    void SetUp();
    void StartWindow();
    void Restart();
    void Step(long index);
    void Settle();
    Before Capture() const;
    void Check(const Before& before, Intent intent, bool directSave,
               DocumentCommands::SaveKind saveKind);
    void CheckSave(const Before& before, bool directSave, DocumentCommands::SaveKind kind);
    void CheckEdit(const Before& before, Intent intent);
    void CheckRowCommand(const Before& before, Intent intent);
    void CheckWindowCommand(const Before& before, Intent intent);
    void CheckModifiedFlag(const Before& before);
    void CheckOpened(const QString& path);
    void CheckWindow();

    // The actions.
    Intent DoCommand(bool& directSave, DocumentCommands::SaveKind& saveKind);
    void DoRecentFile();
    void DoHeaderClick();
    void DoComboKey();
    void DoNameEdit();
    Intent DoListButton();
    Intent DoListKey();
    Intent DoRowMouse();
    void DoDrop();
    void DoExternalChange();
    void WriteKeyedMenu();

    void Type(QWidget* edit, const QString& text);
    void EditText(QLineEdit* edit);
    void Click(QWidget* widget);

    // The edit dialogs.
    void DriveModal();
    void DriveItemDialog(ItemEditDialog* dialog);
    void DriveSoftkeyDialog(SoftkeyEditDialog* dialog);
    void ChangeDialogControls(QDialog* dialog, const std::vector<int>& ids, int changes);
    void EndDialog(QDialog* dialog, bool item);
    void UseDialogRunners(bool seam);

    QString FolderPath(const QString& name) const { return folder_ + "/" + name; }
    std::vector<QString> FolderFiles(bool fsOnly) const;

    Options options_;
    const FunctionDatabase& db_;
    Random random_;
    RandomPrompter prompter_;
    std::vector<std::string> log_;
    Counts counts_;

    // Removed with its contents when the Monkey is destroyed at a normal end. Fail leaves by
    // _Exit, so after a failure the folder stays.
    QTemporaryDir root_;
    QString folder_;        // the files the editor opens and saves
    QString settingsPath_;  // the editor's settings file, apart from them
    QString examples_;
    // Declared after the prompter, the database reference and the folder, so it is destroyed
    // before them if it still exists. Run and Restart reset it themselves, at a point of their
    // choosing.
    std::unique_ptr<MainWindow> window_;
    // The window title taken when the first window has been shown and before Settle lets queued
    // events run. CheckWindow builds the expected title from it.
    QString caption_;

    FaultState fault_;
    DialogOutcome dialogs_;
    QTimer* modalTimer_ = nullptr;
    // A QPointer becomes null when its dialog is deleted. A later dialog that happens to get the
    // same address is therefore still recognised as a new one.
    QPointer<QDialog> driven_;
    int drivenAttempts_ = 0;
    // Set anew at each attempt on a real dialog and copied into the outcome when OK is accepted,
    // where it allows the stricter comparison with the row that was loaded.
    bool untouchedDialog_ = false;
    // Guards DriveModal against itself: the clicks and keys it sends may run events, and the timer
    // with them, before it has returned.
    bool driving_ = false;
    bool seamDialogs_ = false;
    bool external_ = false;  // another program changed files in this step
    // The rows the row commands act on as a key reached the list.
    std::optional<std::vector<int>> selectedAtKey_;
    // Menu files written with a companion file of odd form, and the item
    // names they must show by the lookup rules of the properties file.
    struct KeyedMenu {
        // The bytes as written, kept so that CheckOpened can see whether both files are still
        // untouched. Once either has changed, the expected names no longer apply.
        std::string menu, properties;
        std::vector<std::string> names;
    };
    std::map<QString, KeyedMenu> keyedMenus_;
    QString openedPath_;  // a file handed to the window in this step
    // The document the last time a step left it unmodified: undoing back to
    // it clears the mark. Kept as the window held it, so that it can be
    // compared as the file would store it under the options of a later step.
    std::optional<MenuDocument> cleanDocument_;
};

// --- small pieces ----------------------------------------------------------------

std::uint64_t Mix(std::uint64_t seed, long step) {
    // splitmix64 of the seed and the step's number
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(step + 2);
    // Two rounds of shift and multiply make neighbouring steps start from unrelated seeds. Adding
    // 2 to the step gives the set-up, step -1, the factor 1 and step 0 the factor 2, so neither
    // uses the bare seed.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Line feeds are written as \n because a log entry, and the reason FailureAt cuts out, is one
// line. A text of 50 units at the default length shows its first 40 and then ...(50).
QString Shortened(const QString& text, int length = 40) {
    QString shown = text.size() > length
                        ? text.left(length) + QStringLiteral("...(%1)").arg(text.size())
                        : text;
    shown.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return "\"" + shown + "\"";
}

// The steps named here are those whose failure fails a save. The rest have a fallback and share
// one label; Step makes the same distinction when it files an injected fault.
const char* StepName(ReplaceStep step) {
    switch (step) {
        case ReplaceStep::Create:
            return "create";
        case ReplaceStep::Write:
            return "write";
        case ReplaceStep::Flush:
            return "flush";
        case ReplaceStep::Rename:
            return "rename";
        default:
            return "another step";
    }
}

const char* CommandName(int command) {
    switch (command) {
        case kCmdNewMenu:
            return "New menu";
        case kCmdNewList:
            return "New list";
        case kCmdOpen:
            return "Open";
        case kCmdSave:
            return "Save";
        case kCmdSaveAs:
            return "Save as";
        case kCmdExit:
            return "Exit";
        case kCmdAbout:
            return "About";
        case kCmdRussian:
            return "Russian";
        case kCmdEnglish:
            return "English";
        case kCmdSaveName:
            return "Save name in *.fs";
        case kCmdSaveUrl:
            return "Save bookmarks in *.fs";
        default:
            return "?";
    }
}

// Click stands for a press and a release. `text` is what the key types, so character keys must
// bring it and navigation keys leave it empty.
void Key(QWidget* widget, int key, const QString& text = {},
         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(key), text, modifiers);
}

// The action of `command` on the menu bar, found by walking its menus.
QAction* FindOnMenuBar(const QList<QAction*>& actions, int command) {
    // Actions carry their command number as object name. The search goes down into a submenu
    // before it tries the next entry and gives null when no entry has the number, which DoCommand
    // treats as a failure.
    for (QAction* action : actions) {
        if (action->objectName() == QString::number(command)) return action;
        if (QMenu* menu = action->menu()) {
            if (QAction* found = FindOnMenuBar(menu->actions(), command)) return found;
        }
    }
    return nullptr;
}

// The spelling in which the window is expected to list a file: absolute, without "." or "..",
// symbolic links not followed. Comparing with a raw path would fail for the same file spelled
// differently.
std::string RecentFormOf(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).toStdString();
}

// Any part counts, so a hidden folder's contents are hidden too. None of the names the actions
// give to files starts with a dot; a hidden one found after a step was therefore left behind by a
// save.
bool HiddenName(const QString& relative) {
    for (const QString& part : relative.split(QLatin1Char('/'))) {
        if (part.startsWith(QLatin1Char('.'))) return true;
    }
    return false;
}

// --- the prompter --------------------------------------------------------------

void RandomPrompter::ShowError(QWidget*, const QString& text, const QString& detail) {
    ++errors;
    monkey_.Note("error " + Shortened(text, 60) +
                 (detail.isEmpty() ? QString() : " detail " + Shortened(detail, 60)));
}

void RandomPrompter::ShowInformation(QWidget*, const QString& text) {
    monkey_.Note("notice " + Shortened(text, 60));
}

// The answer is drawn from the step's generator, so a replay gives the same one as long as the
// same questions come in the same order. kNames and the values returned must follow the order of
// the weights.
Prompter::Answer RandomPrompter::AskYesNoCancel(QWidget*, const QString& text) {
    ++questions;
    const int pick = monkey_.random().Weighted({45, 35, 20});
    static const char* kNames[] = {"Yes", "No", "Cancel"};
    monkey_.Note("asked " + Shortened(text, 60) + ": " + kNames[pick]);
    return pick == 0 ? Answer::Yes : pick == 1 ? Answer::No : Answer::Cancel;
}

// PickOpenFile has also noted the path in openedPath_, by which Check later recognises the file as
// opened in this step.
QString RandomPrompter::ChooseOpenFile(QWidget*, const QString&) {
    lastOpenChoice = monkey_.PickOpenFile();
    monkey_.Note("open dialog: " + (lastOpenChoice.isEmpty() ? QStringLiteral("cancelled")
                                                             : Shortened(lastOpenChoice, 300)));
    return lastOpenChoice;
}

QString RandomPrompter::ChooseSaveFile(QWidget*, const QString& startName) {
    lastSaveChoice = monkey_.PickSaveFile(startName);
    monkey_.Note("save dialog: " + (lastSaveChoice.isEmpty() ? QStringLiteral("cancelled")
                                                             : Shortened(lastSaveChoice, 300)));
    return lastSaveChoice;
}

// The editor speaks without a window when it cannot start properly. Here its settings, database
// and folders are in place, so such a message is a failure.
void RandomPrompter::ShowPlainMessage(const QString& text) {
    Fail("a message without a window: " + text.toStdString());
}

// --- the pool of files -----------------------------------------------------------

std::vector<QString> Monkey::FolderFiles(bool fsOnly) const {
    // The result is sorted because an iterator follows the file system's own order. Picks are by
    // index, and without the sort the same seed could choose other files on a second run.
    std::vector<QString> files;
    QDirIterator it(folder_, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!fsOnly || path.endsWith(QStringLiteral(".fs"), Qt::CaseInsensitive)) {
            files.push_back(path);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Chooses what an open dialog, a drop or a start is given. A cancel returns before openedPath_ and
// the count are touched, so it is not taken for an attempt to open something.
QString Monkey::PickOpenFile() {
    QString path;
    // Weights in case order. Cases 3 and 4 share their code, so 72 of 99 draws take any file of
    // the pool; case 5 is the default branch, and case 6 is written first because it falls through
    // to a missing file when there are no keyed menus yet.
    switch (random_.Weighted({8, 4, 3, 62, 10, 6, 6})) {
        case 0:
            return {};
        case 6:
            // A menu whose companion file has entries of odd form.
            if (!keyedMenus_.empty()) {
                auto it = keyedMenus_.begin();
                std::advance(it, random_.Below(static_cast<int>(keyedMenus_.size())));
                path = it->first;
                break;
            }
            [[fallthrough]];
        case 1:
            path = FolderPath(QStringLiteral("missing%1.fs").arg(random_.Below(5)));
            break;
        case 2:
            // SetUp makes dir.fs a folder, so both choices hand the editor a folder where it
            // expects a file.
            path = random_.Chance(0.5) ? FolderPath(QStringLiteral("dir.fs")) : folder_;
            break;
        case 3:
        case 4: {
            const std::vector<QString> files = FolderFiles(random_.Chance(0.8));
            if (!files.empty()) {
                path = random_.Pick(files);
                break;
            }
            [[fallthrough]];
        }
        default: {
            // One of the example files as they came, copied again now and then
            // by another program.
            std::vector<QString> copies;
            for (const QString& file : FolderFiles(true)) {
                const QString name = QFileInfo(file).fileName();
                // These names come as whole example files, though a later step may have spoiled
                // them. They keep a share of the opens on files likely to read, which random picks
                // from a pool full of damage would not.
                if (name == "main.fs" || name == "tools.fs" || name.startsWith("copy"))
                    copies.push_back(file);
            }
            path = copies.empty() ? FolderPath(QStringLiteral("main.fs")) : random_.Pick(copies);
            break;
        }
    }
    openedPath_ = path;
    ++counts_.opensTried;
    return path;
}

// Gives a name for the save dialog, or an empty one for a cancel. The numbers are small on purpose
// of reuse: m3.fs comes up again and again, so saves overwrite earlier files as well as make new
// ones.
QString Monkey::PickSaveFile(const QString& startName) {
    const int n = random_.Below(25);
    switch (random_.Weighted({8, 15, 35, 30, 3, 3, 3, 3})) {
        case 0:
            return {};
        case 1:
            if (!startName.isEmpty()) return startName;
            [[fallthrough]];
        case 2: {
            const std::vector<QString> files = FolderFiles(true);
            // Saving over a file of the pool, which may be damaged, read-only, a link or
            // hard-linked to its own companion by then.
            if (!files.empty()) return random_.Pick(files);
            [[fallthrough]];
        }
        case 3:
            switch (random_.Below(7)) {
                case 0:
                    return FolderPath(QStringLiteral("m%1.fs").arg(n));
                case 1:
                    return FolderPath(QStringLiteral("Меню %1.fs").arg(n));
                case 2:
                    return FolderPath(QStringLiteral("sub/s%1.fs").arg(n));
                case 3:
                    return FolderPath(QStringLiteral("a.b%1.fs").arg(n));
                case 4:
                    // 200 letters, up to two digits and the ending make at most 205 characters,
                    // still below the 255 bytes common file systems allow for a name.
                    return FolderPath(QString(200, QLatin1Char('n')) + QString::number(n) + ".fs");
                case 5:
                    return FolderPath(QStringLiteral("UPPER%1.FS").arg(n));
                default:
                    return FolderPath(QStringLiteral("with space %1.fs").arg(n));
            }
        case 4:
            // No folder of this name is made, so the write must fail for a reason of the file
            // system. That exercises the failed-save checks without an injected fault.
            return FolderPath(QStringLiteral("missing/x%1.fs").arg(n));
        case 5:
            return FolderPath(QStringLiteral("dir.fs"));
        case 6:
            // A menu file that already ends like a companion file; CheckSave has a case for a menu
            // and companion that are one and the same file.
            return FolderPath(QStringLiteral("p%1.properties").arg(n % 5));
        default:
            return FolderPath(QStringLiteral("plain%1").arg(n % 5));
    }
}

// --- set-up, the window, restarts ---------------------------------------------

void Monkey::SetUp() {
    // The set-up draws as step -1. Its random files and settings so depend on the seed alone and
    // not on which steps are later skipped.
    random_.Seed(Mix(options_.seed, -1));
    if (!root_.isValid()) Fail("no temporary folder");
    folder_ = root_.path() + "/files";
    // Set before anything else can fail, so that the record of a failure tells where the files
    // are.
    gFolder = root_.path().toStdString();
    // Kept out of the pool so that writing settings does not look like a change to the files the
    // editor saves, and so that leftovers beside the settings can be looked for separately.
    settingsPath_ = root_.path() + "/config/zelkor.ini";
    examples_ = QStringLiteral(ZELKOR_EXAMPLES_DIR);
    QDir(root_.path()).mkpath("files/sub");
    QDir(root_.path()).mkpath("files/dir.fs");
    QDir(root_.path()).mkpath("config");
    QDir(root_.path()).mkpath("home");
    // Nothing of the user's own configuration is read or written.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root_.path() + "/home"));
    // A save dialog's first name for a new document lies in the working
    // folder until a folder was used: that is the pool's.
    QDir::setCurrent(folder_);

    for (const QString& name : QDir(examples_).entryList({"*.fs", "*.properties"}, QDir::Files)) {
        QFile::copy(examples_ + "/" + name, FolderPath(name));
    }
    const std::string main = ReadBytes(examples_ + "/main.fs").value_or(std::string());
    if (main.empty()) Fail("the example files are missing in " + examples_.toStdString());
    // Three inputs a reader has to cope with: the first half of a good file, no bytes at all, and
    // 200 random bytes. If the window shows one of them as open, CheckOpened demands that it can
    // really be read.
    WriteBytes(FolderPath("cut.fs"), main.substr(0, main.size() / 2));
    WriteBytes(FolderPath("empty.fs"), {});
    std::string garbage;
    for (int i = 0; i < 200; ++i) garbage += static_cast<char>(random_.Below(256));
    WriteBytes(FolderPath("garbage.fs"), garbage);

    // Settings as a user might have left them.
    std::string ini = "[Main]\r\nLanguage=" + std::to_string(random_.Below(2)) +
                      "\r\nSaveName=" + std::to_string(random_.Below(2)) +
                      "\r\nSaveUrl=" + std::to_string(random_.Below(2)) + "\r\n";
    WriteBytes(settingsPath_, ini);

    // With an interval of 0 it fires whenever an event loop runs, also the nested one of a modal
    // dialog. That is how a dialog gets its clicks while the action that opened it is still
    // waiting for it to close. Step runs the timer during an action and stops it before the
    // checks.
    modalTimer_ = new QTimer(qApp);
    modalTimer_->setInterval(0);
    QObject::connect(modalTimer_, &QTimer::timeout, [this] { DriveModal(); });
}

// Starts the editor as a user would, with the settings read afresh from disk. After a restart this
// reading is what shows whether the last window wrote them.
void Monkey::StartWindow() {
    const Settings settings = ReadSettings(Local(settingsPath_));
    UseStandardDialogLanguage(settings.language.current);
    QString file;
    // About a quarter of the starts are given a file, chosen like one from the open dialog. An
    // empty path, by chance or by a cancel, starts without a file.
    if (random_.Chance(0.25)) file = PickOpenFile();
    if (!file.isEmpty()) Note("start with " + Shortened(file, 300));
    window_ = std::make_unique<MainWindow>(db_, settings, Local(settingsPath_), file);
    window_->show();
    // Made the active window, as a user's would be, so that it receives the menu keys.
    QApplication::setActiveWindow(window_.get());
    if (caption_.isEmpty()) caption_ = window_->windowTitle();
}

// Follows a step that left the window closed. What the old window knew is taken before it is
// destroyed and then compared with what the new one reads from the settings file.
void Monkey::Restart() {
    // Settings whose write was made to fail are not expected back after the restart.
    const bool written = !fault_.settingsInjected;
    const Settings closed = window_->CurrentSettings();
    RecentFiles recent;
    // The expected list leaves out a path longer than 255 bytes or with a line break in it. What
    // remains must come back in the same order.
    for (const std::string& path : window_->RecentFileList()) {
        // Paths the settings file cannot hold are left out.
        if (path.size() <= 255 && path.find_first_of("\r\n") == std::string::npos) {
            recent.push_back(path);
        }
    }
    // The old window must be gone before the settings are read again, or the new one might start
    // from a file that is still to be written.
    window_.reset();
    ++counts_.restarts;
    Note("restart");
    // Forgets the file of the finished step, so a path found below can only come from StartWindow.
    openedPath_.clear();
    StartWindow();
    const Settings& read = window_->CurrentSettings();
    if (!written) {
        Note("(settings not written, as injected)");
    } else if (read.language.current != closed.language.current ||
               read.saveName.current != closed.saveName.current ||
               read.saveUrl.current != closed.saveUrl.current) {
        Fail("the settings at close did not come back at the next start");
    } else if (window_->RecentFileList() != recent) {
        Fail("the recent files at close did not come back at the next start");
    }
    // The recent files were compared first on purpose: events handled here may open the start
    // file, which would move it to the head of the list.
    Settle();
    if (!openedPath_.isEmpty() && window_->CurrentFile() == openedPath_ && !window_->IsModified()) {
        CheckOpened(openedPath_);
    }
}

// Handling one event may post others, so three rounds are made. Objects passed to deleteLater are
// not deleted by processEvents when it is called from outside an event loop; they need the
// explicit second call, or closed dialogs would linger.
void Monkey::Settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

Monkey::Before Monkey::Capture() const {
    Before before;
    before.document = window_->Document();
    const Settings& settings = window_->CurrentSettings();
    // A save made by this step uses these options. CheckSave builds its expected files with them
    // even when the step itself toggles one.
    before.options = {settings.saveName.current, settings.saveUrl.current};
    before.folder = ReadFolder(folder_);
    before.modified = window_->IsModified();
    before.currentFile = window_->CurrentFile();
    before.kind = window_->Kind();
    before.errors = prompter_.errors;
    before.softkeyCount = window_->Softkeys().Count();
    before.itemCount = window_->Items().Count();
    before.softkeyFocus = window_->Softkeys().Focused();
    before.itemFocus = window_->Items().Focused();
    before.softkeySelected = window_->Softkeys().Selected();
    before.itemSelected = window_->Items().Selected();
    // "Save as..." being enabled is the sign used throughout that a document is open at all.
    before.saveAsEnabled = window_->CommandAction(kCmdSaveAs)->isEnabled();
    before.language = window_->InterfaceLanguage();
    return before;
}

// --- companion files of odd form ------------------------------------------------

// The text a key field stands for by the lookup rules of the properties
// file, written out plainly: the first place where the key occurs anywhere
// decides; "=" must follow right there; the value runs to the next CR; no
// value (or an empty one) leaves the key itself.
std::string LookUp(const std::string& data, const std::string& key) {
    // An entry beyond the size limit does not exist for the lookup, so the data is cut before the
    // search.
    const std::string counted = data.substr(0, kMaxPropertiesSize);
    const std::size_t at = counted.find(key);
    if (key.empty() || at == std::string::npos) return key;
    // The first occurrence settles it, even inside a longer key. With "K0=x" on one line and "K=y"
    // on the next, looking up K finds the K of "K0", sees "0" instead of "=" and returns "K"; the
    // proper entry below is not reached.
    const std::size_t equals = at + key.size();
    if (equals >= counted.size() || counted[equals] != '=') return key;
    // Only a CR ends the value. From "K=a\nL=b\r\n" the lookup of K gives "a\nL=b", the line feed
    // and the next entry included.
    const std::size_t end = counted.find('\r', equals + 1);
    const std::string value =
        counted.substr(equals + 1, end == std::string::npos ? std::string::npos : end - equals - 1);
    return value.empty() ? key : value;
}

// Builds a good menu file through the editor's own writer, then pairs it with a companion file
// written by hand. The names expected of each item are worked out here and kept for the moment the
// file is opened.
void Monkey::WriteKeyedMenu() {
    // A list whose item names are property keys, PropertiesStr000 onwards.
    MenuDocument keyed;
    keyed.header.documentKind = DocumentKind::List;
    keyed.header.nameFromFunction = true;
    keyed.header.name = db_.func.front();
    const int count = random_.Between(3, 14);
    for (int i = 0; i < count; ++i) {
        ItemRow item;
        item.name = {NameKind::PropertyKey, "v" + std::to_string(i)};
        item.function = {FunctionKind::PhoneNumber, "1"};
        keyed.items.push_back(item);
    }
    const FsBuildResult built = BuildFsMenu(keyed, {false, true});
    // A refused document or an unexpected number of keys leaves the pool as it was; the step then
    // does nothing, which the checks accept.
    if (!built.ok()) return;
    const std::string menu(built->image.begin(), built->image.end());
    std::vector<std::string> keys;
    // The keys the writer assigned are read back from the image instead of being assumed. They are
    // taken in the order they stand there, and CheckOpened compares the name for the key at index
    // i with item i.
    for (std::size_t at = menu.find(kPropertyKeyPrefix); at != std::string::npos;
         at = menu.find(kPropertyKeyPrefix, at + 1)) {
        keys.push_back(menu.substr(at, kPropertyKeyLength));
    }
    if (static_cast<int>(keys.size()) != count) return;

    // The companion file: entries in any order, some of odd form.
    std::string data = random_.Chance(0.2) ? "\xEF\xBB\xBF# made by hand\r\n" : "";
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = i;
    // Shuffles the order with draws from the step's generator: from the end, each place is swapped
    // with one at or before it. A library shuffle with a generator of its own would break the
    // replay.
    for (int i = count - 1; i > 0; --i) {
        std::swap(order[static_cast<std::size_t>(i)],
                  order[static_cast<std::size_t>(random_.Below(i + 1))]);
    }
    const std::vector<std::string> values = {
        "Меню", "a=b", "x y", "Игры и звонки", "#", "PropertiesStr", "\xE2\x82\xAC", "7"};
    for (const int i : order) {
        const std::string& key = keys[static_cast<std::size_t>(i)];
        // The index at the end makes the values of different items distinct, so a name taken from
        // the wrong entry is noticed.
        const std::string value = random_.Pick(values) + std::to_string(i);
        const std::string other = keys[static_cast<std::size_t>(random_.Below(count))];
        switch (random_.Weighted({40, 8, 6, 6, 6, 6, 6, 6, 6, 5})) {
            case 0:
                data += key + "=" + value + "\r\n";
                break;
            case 1:
                break;  // no entry
            case 2:
                data += key + "=\r\n";  // an empty value
                break;
            case 3:
                data += key + "=" + value + "\n";  // no CR: the value runs on
                break;
            case 4:
                data += key + "=" + value + "\r\n" + key + "=second\r\n";  // twice
                break;
            case 5:
                data += key + " = " + value + "\r\n";  // a space before "="
                break;
            case 6:
                data += key + "0=" + value + "\r\n";  // a longer key that holds it
                break;
            case 7:
                data += "#" + key + "=" + value + "\r\n";  // a comment is data too
                break;
            case 8:
                // If this is the first place where the other key occurs, the lookup for that key
                // finds "inside" here and not its own line further down. It may also pick its own
                // key, which then still resolves to the start of this entry.
                data += key + "=" + value + " " + other + "=inside\r\n";  // another key in a value
                break;
            default:
                data += key + "=" + value;  // no line end
                break;
        }
    }
    std::vector<std::string> names;
    // Done when the data is complete, because an entry can change what another key finds: a value
    // without a CR runs on, and a key inside a value hides its real entry.
    for (const std::string& key : keys) names.push_back(LookUp(data, key));

    const QString name = QStringLiteral("keys%1").arg(random_.Below(3));
    Note("another program writes " + name + ".fs with an odd companion file");
    for (const QString& file : {FolderPath(name + ".fs"), FolderPath(name + ".properties")}) {
        // Removing first gives both names files of their own. Writing over them would go through a
        // link into another file of the pool, or fail on one made read-only.
        QFile::remove(file);
    }
    WriteBytes(FolderPath(name + ".fs"), menu);
    WriteBytes(FolderPath(name + ".properties"), data);
    keyedMenus_[FolderPath(name + ".fs")] = {menu, data, names};
}

// --- what an edit dialog makes of a row it loads and gives back unchanged ------

RowFunction FunctionAfterDialog(RowFunction function) {
    // "Bookmark" stands for both bookmark kinds and gives 5; an FS-file link
    // gets its ".xml".
    if (function.kind == FunctionKind::BookmarkFromProperties)
        function.kind = FunctionKind::Bookmark;
    // No result from ForceXmlExtension leaves the target as it was. The change is part of the
    // expected row because the dialog makes it even when the user touches nothing.
    if (function.kind == FunctionKind::FsFile) {
        if (std::optional<std::string> xml = ForceXmlExtension(function.text)) function.text = *xml;
    }
    return function;
}

// A name of kind 2 is the function list's selection, which a phone function
// sets as it loads: with a phone function the name becomes that function.
void NameAfterDialog(RowName& name, const RowFunction& function) {
    // Needs the function as it was loaded, so the callers below run it before they move the
    // function out of the row.
    if (name.kind == NameKind::FunctionId && function.kind == FunctionKind::PhoneFunction) {
        name.text = function.text;
    }
}

// Predicts what the real item dialog returns when OK is pressed at once. CheckEdit compares the
// prediction with the actual result, so a deliberate change to how the dialog loads or reads back
// a field has to be repeated here.
ItemRow ItemAfterDialog(ItemRow item, DocumentKind kind, bool iconsDisabled, Language language) {
    if (item.name.kind == NameKind::InlineText) item.name.kind = kTypedNameKind;
    NameAfterDialog(item.name, item.function);
    item.function = FunctionAfterDialog(std::move(item.function));
    // Hide goes with a phone function only.
    if (item.function.kind != FunctionKind::PhoneFunction) item.hide = false;
    if (!item.portalControl) item.activeIfPortal = false;
    // An icon slot loads only with a text; an empty one keeps the icon list's
    // first entry selected, and that comes back.
    const StandardMenuEntry& first =
        kStandardMenuTable[static_cast<std::size_t>(StandardMenuOrder(language).front())];
    for (Icon* icon : {&item.animIcon, &item.staticIcon}) {
        if (!icon->text.empty()) continue;
        icon->kind = IconKind::Standard;
        // In a list both slots get the first built-in icon. In a menu the animated slot takes the
        // animated icon of the first standard menu and the static slot the still one.
        icon->text = kind == DocumentKind::List ? std::string(kBuiltinIconTable[0])
                     : icon == &item.animIcon   ? std::string(first.animatedId)
                                                : std::string(first.staticId);
    }
    // Has to follow the loop above, which fills empty slots; the other way round the icons just
    // cleared would be filled again. The kind set there stays.
    if (kind == DocumentKind::List && iconsDisabled) {
        item.animIcon.text.clear();
        item.staticIcon.text.clear();
    }
    // A submenu icon without a text counts as none at all and comes back as a default Icon. One
    // with a text survives in menus, while lists keep just its kind.
    if (!item.hasSubmenuIcon || item.submenuIcon.text.empty()) {
        item.hasSubmenuIcon = false;
        item.submenuIcon = Icon{};
    } else if (kind == DocumentKind::List) {
        // Items of lists have no submenu icon: its text is cleared, its kind kept.
        item.hasSubmenuIcon = false;
        item.submenuIcon.text.clear();
    }
    return item;
}

// The softkey counterpart of ItemAfterDialog. A name of any kind but a function id comes back as
// the kind the dialog gives to typed text.
SoftkeyRow SoftkeyAfterDialog(SoftkeyRow softkey) {
    if (softkey.name.kind != NameKind::FunctionId) softkey.name.kind = kTypedNameKind;
    NameAfterDialog(softkey.name, softkey.function);
    softkey.function = FunctionAfterDialog(std::move(softkey.function));
    return softkey;
}

// What a new item or softkey accepted at once must be: the first function
// (name and function both), no conditions; in menus both icons those of the
// first standard menu, in lists the first built-in icon (none under
// "Disable icons").
std::string NewRowProblem(const ItemRow* item, const SoftkeyRow* softkey, DocumentKind kind,
                          bool iconsDisabled, Language language, const FunctionDatabase& db) {
    // Exactly one of `item` and `softkey` must be given, the other null. An empty result means the
    // row is as it should be; otherwise the text goes into the failure message.
    const RowName& name = item != nullptr ? item->name : softkey->name;
    const RowFunction& function = item != nullptr ? item->function : softkey->function;
    if (name.kind != NameKind::FunctionId || function.kind != FunctionKind::PhoneFunction ||
        name.text != function.text ||
        std::find(db.func.begin(), db.func.end(), function.text) == db.func.end()) {
        return "name and function are not the same function of the database";
    }
    // Softkeys have no icons or conditions, so for them the test of name and function was the
    // whole of it.
    if (item == nullptr) return {};
    Icon anim{IconKind::Standard, std::string(kBuiltinIconTable[0])};
    Icon still = anim;
    if (kind == DocumentKind::Menu) {
        const StandardMenuEntry& first =
            kStandardMenuTable[static_cast<std::size_t>(StandardMenuOrder(language).front())];
        anim.text = first.animatedId;
        // "Disable icons" is looked at for lists only: a menu gets the icons of its first standard
        // menu whatever that flag says.
        still.text = first.staticId;
    } else if (iconsDisabled) {
        anim.text.clear();
        still.text.clear();
    }
    if (!(item->animIcon == anim) || !(item->staticIcon == still)) return "not the first icons";
    if (item->hasSubmenuIcon || item->portalControl || item->activeIfPortal || item->hide) {
        return "a submenu icon or a condition";
    }
    return {};
}

// --- one step ----------------------------------------------------------------

void Monkey::Step(long index) {
    // Reseeding comes before any draw of the step. Its choices so depend on the seed and its
    // number, not on how many numbers earlier steps used up.
    random_.Seed(Mix(options_.seed, index));
    gStep = index;
    log_.push_back("#" + std::to_string(index) + ":");
    // Taken before the action and before the fault and the dialog runners are set, so it shows
    // what the previous step left.
    const Before before = Capture();

    fault_ = FaultState{};
    // Nearly a third of the steps get a fault, due at the first to eighth call of the seam. Many
    // actions write nothing, and for them the fault does not come about; the flags below tell
    // whether it did.
    if (random_.Chance(0.3)) {
        static const int kErrors[] = {ENOSPC, EIO, EACCES};
        fault_.injectAt = random_.Between(1, 8);
        fault_.error = kErrors[random_.Below(3)];
    }
    // The window calls this at each step of replacing a file: 0 lets the step go on, an error
    // number makes it fail with that error.
    window_->Seams().SetReplaceFault([this](const std::string& path, ReplaceStep step) {
        const bool settings = path.rfind(Local(QFileInfo(settingsPath_).path()) + "/", 0) == 0;
        // Entered before the fault is decided, so a rename that is made to fail is in the list as
        // well. CheckSave therefore looks at `injected` besides the renames.
        if (!settings) fault_.steps.emplace_back(path, step);
        if (++fault_.calls != fault_.injectAt) return 0;
        // A step with a fallback (keeping an old file by a copy when no hard
        // link can be made) fails without failing the save.
        const bool fallback = step != ReplaceStep::Create && step != ReplaceStep::Write &&
                              step != ReplaceStep::Flush && step != ReplaceStep::Rename;
        if (settings) {
            // A settings fault that has a fallback still lets the settings be written, so Restart
            // goes on to expect them back.
            fault_.settingsInjected = !fallback;
        } else if (fallback) {
            fault_.fallbackInjected = true;
        } else {
            fault_.injected = true;
        }
        Note(QStringLiteral("fault: %1 of %2 fails (%3)")
                 .arg(StepName(step), Shortened(FromLocal(path), 300),
                      QString::fromLocal8Bit(std::strerror(fault_.error))));
        return fault_.error;
    });
    seamDialogs_ = !random_.Chance(options_.realDialogs);
    // The choice between real dialogs and the seam holds for the whole step and is made anew in
    // the next.
    UseDialogRunners(seamDialogs_);
    dialogs_ = DialogOutcome{};
    openedPath_.clear();
    driven_ = nullptr;
    external_ = false;
    selectedAtKey_.reset();

    Intent intent = Intent::None;
    bool directSave = false;
    DocumentCommands::SaveKind saveKind = DocumentCommands::SaveKind::Save;
    // From here on a dialog opened by the action is worked by DriveModal. Without the timer
    // running, a real dialog would wait for input that does not come.
    modalTimer_->start();
    // The weights follow the case numbers and add up to 192, so about 23 percent of the steps, 44
    // of 192, are menu commands. The two closing cases have weight 1 because each may cost a
    // restart.
    switch (random_.Weighted({44, 8, 20, 16, 16, 32, 24, 20, 4, 6, 1, 1})) {
        case 0:
            intent = DoCommand(directSave, saveKind);
            break;
        case 1:
            DoRecentFile();
            break;
        case 2:
            DoHeaderClick();
            break;
        case 3:
            DoComboKey();
            break;
        case 4:
            DoNameEdit();
            break;
        case 5:
            intent = DoListButton();
            break;
        case 6:
            intent = DoListKey();
            break;
        case 7:
            intent = DoRowMouse();
            break;
        case 8:
            DoDrop();
            break;
        case 9:
            DoExternalChange();
            break;
        case 10:
            Note("Escape on the window");
            Key(window_.get(), Qt::Key_Escape);
            intent = Intent::Close;
            break;
        default:
            Note("click Exit");
            Click(Control<QPushButton>(window_.get(), kExitButton));
            intent = Intent::Close;
            break;
    }
    // The timer still runs here, so a dialog opened by an event that was merely queued gets its
    // answer too. After that a modal window that is left has no one to close it.
    Settle();
    modalTimer_->stop();
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr) {
        Fail("a modal window stayed open after the step: " +
             std::string(modal->metaObject()->className()));
    }
    // The files are judged before any restart, since a new window could open or write some and
    // blur what the step did.
    Check(before, intent, directSave, saveKind);
    counts_.errorsShown += prompter_.errors - before.errors;
    counts_.dialogsAccepted += dialogs_.accepted;
    ++counts_.actions;
    // A window that closed is replaced within the same step, so the next one finds a window to act
    // on.
    if (!window_->isVisible()) Restart();
    if (options_.verbose) std::printf("%s\n", log_.back().c_str());
}

// --- the actions -------------------------------------------------------------

void Monkey::Click(QWidget* widget) {
    // A missing widget is passed over without a word; callers to whom that matters look for it
    // themselves.
    if (widget == nullptr) return;
    // Buttons take the click on their middle; check boxes and radio buttons on
    // their box, at the left, which their text may not reach to the middle.
    const bool box = qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget);
    const QPoint at = box ? QPoint(6, widget->height() / 2) : widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

void Monkey::Type(QWidget* edit, const QString& text) {
    // Key by key; a character outside the basic plane is one key of two units.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair must arrive in one key event. Sent as two, its halves would reach the
        // edit as two broken characters.
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        Key(edit, Qt::Key_unknown, text.mid(i, units));
        i += units - 1;
    }
}

// Makes one random edit in a text field, of the main window or of a dialog. The field's object
// name decides what kind of text is drawn, so link targets and icon files get texts meant for
// them.
void Monkey::EditText(QLineEdit* edit) {
    edit->setFocus();
    TextUse use = TextUse::Name;
    if (edit->objectName() == QString::number(kLinkTargetEdit)) use = TextUse::LinkTarget;
    for (int id : {kAnimIconFileEdit, kStaticIconFileEdit, kSubmenuIconFileEdit}) {
        // The number alone is not enough: the icon-file ids count only in a window other than the
        // main one.
        if (edit->objectName() == QString::number(id) && edit->window() != window_.get()) {
            use = TextUse::IconFile;
        }
    }
    const QString text = RandomText(random_, use);
    switch (random_.Weighted({40, 15, 15, 15, 5, 5, 5})) {
        case 0:
            Note("type over " + Shortened(text));
            Key(edit, Qt::Key_A, {}, Qt::ControlModifier);
            // Typing nothing over a selection would leave the old text standing, so an empty text
            // is entered by deleting.
            if (text.isEmpty()) Key(edit, Qt::Key_Delete);
            // Typing sends events for each character; above 80 units the text goes in through the
            // clipboard, with the same content as the result.
            if (text.size() > 80) {
                QApplication::clipboard()->setText(text);
                Key(edit, Qt::Key_V, {}, Qt::ControlModifier);
            } else {
                Type(edit, text);
            }
            break;
        case 1:
            Note("append " + Shortened(text));
            Key(edit, Qt::Key_End);
            Type(edit, text.left(80));
            break;
        case 2:
            Note("paste over " + Shortened(text));
            QApplication::clipboard()->setText(text);
            Key(edit, Qt::Key_A, {}, Qt::ControlModifier);
            Key(edit, Qt::Key_V, {}, Qt::ControlModifier);
            break;
        case 3: {
            const int count = random_.Between(1, 5);
            Note(QStringLiteral("backspace x%1").arg(count));
            Key(edit, Qt::Key_End);
            for (int i = 0; i < count; ++i) Key(edit, Qt::Key_Backspace);
            break;
        }
        case 4:
            Note("cut all");
            Key(edit, Qt::Key_A, {}, Qt::ControlModifier);
            Key(edit, Qt::Key_X, {}, Qt::ControlModifier);
            break;
        case 5:
            Note("undo");
            Key(edit, Qt::Key_Z, {}, Qt::ControlModifier);
            break;
        default:
            Note("delete all");
            Key(edit, Qt::Key_A, {}, Qt::ControlModifier);
            Key(edit, Qt::Key_Delete);
            break;
    }
}

Intent Monkey::DoCommand(bool& directSave, DocumentCommands::SaveKind& saveKind) {
    static const std::pair<int, int> kCommands[] = {
        {kCmdNewMenu, 5}, {kCmdNewList, 5},  {kCmdOpen, 9},    {kCmdSave, 12},
        {kCmdSaveAs, 10}, {kCmdExit, 2},     {kCmdAbout, 1},   {kCmdRussian, 2},
        {kCmdEnglish, 2}, {kCmdSaveName, 3}, {kCmdSaveUrl, 3},
    };
    // The pick is an index into kCommands, so these weights must stay in the order of that table.
    const int pick = random_.Weighted({5, 5, 9, 12, 10, 2, 1, 2, 2, 3, 3});
    const int command = kCommands[pick].first;
    const bool hasKey =
        command == kCmdOpen || command == kCmdSave || command == kCmdSaveAs || command == kCmdExit;
    // Way 3 gets the weight 0 for commands without a key, because the default branch below would
    // press Ctrl+S for them.
    int via = random_.Weighted({50, 25, 15, hasKey ? 10 : 0});
    static const char* kVia[] = {"action", "menu bar", "RunCommand", "shortcut"};
    QAction* action = window_->CommandAction(command);
    Note(QStringLiteral("command %1 via %2%3")
             .arg(CommandName(command), kVia[via],
                  action != nullptr && !action->isEnabled() ? " (grayed)" : ""));
    // Set for the two save commands even when they are grayed. CheckSave then demands that a save
    // which wrote nothing left the modified flag and the current file alone.
    directSave = command == kCmdSave || command == kCmdSaveAs;
    saveKind = command == kCmdSaveAs ? DocumentCommands::SaveKind::SaveAs
                                     : DocumentCommands::SaveKind::Save;
    if (directSave) ++counts_.saveCommands;
    switch (via) {
        case 0:
            if (action == nullptr) Fail("no action for command " + std::to_string(command));
            action->trigger();
            break;
        case 1:
            // Found by walking the bar, which also proves that the command can be reached there; a
            // command missing from the menus fails the run. A grayed entry is not triggered, as a
            // user could not do it either.
            if (QAction* onBar = FindOnMenuBar(window_->Menu()->actions(), command)) {
                if (onBar->isEnabled()) onBar->trigger();
            } else {
                Fail("command " + std::to_string(command) + " is not on the menu bar");
            }
            break;
        case 2:
            // Goes to the window directly, past the action and its grayed state, so the window has
            // to cope with a command it would not offer at that moment.
            window_->RunCommand(command);
            break;
        default: {
            const Qt::KeyboardModifiers modifiers = command == kCmdSaveAs
                                                        ? Qt::ControlModifier | Qt::ShiftModifier
                                                        : Qt::ControlModifier;
            const int key = command == kCmdOpen   ? Qt::Key_O
                            : command == kCmdExit ? Qt::Key_Q
                                                  : Qt::Key_S;
            // Through the window system, which gives the menu keys to the shortcuts.
            window_->activateWindow();
            QApplication::setActiveWindow(window_.get());
            QTest::keyClick(window_->windowHandle(), static_cast<Qt::Key>(key), modifiers);
            break;
        }
    }
    // Open, Save and About give no intent: their effects are judged by the checks on files, the
    // title and the opened document.
    switch (command) {
        case kCmdNewMenu:
            return Intent::NewMenu;
        case kCmdNewList:
            return Intent::NewList;
        case kCmdRussian:
            return Intent::SwitchToRussian;
        case kCmdEnglish:
            return Intent::SwitchToEnglish;
        case kCmdExit:
            return Intent::Close;
        case kCmdSaveName:
            return Intent::ToggleSaveName;
        case kCmdSaveUrl:
            return Intent::ToggleSaveUrl;
        default:
            return Intent::None;
    }
}

// Picks an entry of the recent files menu. The entry's text is a shown form; the full path is
// taken from its tool tip, which CheckWindow holds equal to the list.
void Monkey::DoRecentFile() {
    QMenu* menu = window_->RecentFilesMenu();
    const QList<QAction*> entries = menu != nullptr ? menu->actions() : QList<QAction*>();
    if (entries.isEmpty() || !menu->menuAction()->isEnabled()) {
        Note("recent files: none");
        return;
    }
    QAction* entry = entries[random_.Below(static_cast<int>(entries.size()))];
    Note("recent file " + Shortened(entry->text(), 300));
    openedPath_ = entry->toolTip();
    ++counts_.opensTried;
    // Decided before the click, since the command may alter the list. A link whose target is gone
    // does not count as missing, because the link itself is still there.
    const bool missing = !QFileInfo::exists(openedPath_) && !QFileInfo(openedPath_).isSymLink();
    entry->trigger();
    if (missing) {
        // Lets queued events run first, so that an entry taken out a little later than the click
        // is not reported as kept.
        Settle();
        const RecentFiles& recent = window_->RecentFileList();
        if (std::find(recent.begin(), recent.end(), RecentFormOf(openedPath_)) != recent.end()) {
            Fail("a recent file that is gone stayed among the recent files");
        }
    }
}

// A disabled control is clicked all the same and must not react; a hidden one is passed over, as
// there is nothing a user could hit.
void Monkey::DoHeaderClick() {
    static const int kIds[] = {kMenuNameStandardRadio, kMenuNameOtherRadio, kMenuIconCheck,
                               kNamesUnderIconsCheck, kDisableIconsCheck};
    const int id = kIds[random_.Below(5)];
    QWidget* widget = Control<QWidget>(window_.get(), id);
    Note(QStringLiteral("click header %1%2")
             .arg(id)
             .arg(widget->isHidden()    ? " (hidden)"
                  : widget->isEnabled() ? ""
                                        : " (disabled)"));
    if (!widget->isHidden()) Click(widget);
}

void Monkey::DoComboKey() {
    const int id = random_.Chance(0.5) ? kMenuNameFunctionList : kMenuIconList;
    auto* combo = Control<QComboBox>(window_.get(), id);
    const ComboKey key = RandomComboKey(random_);
    Note(QStringLiteral("key %1 %2 in list %3%4")
             .arg(key.key, 0, 16)
             .arg(key.text)
             .arg(id)
             .arg(combo->isEnabled() ? "" : " (disabled)"));
    if (!combo->isEnabled()) return;
    combo->setFocus();
    Key(combo, key.key, key.text);
}

// Even a step that finds the edit disabled still notes it, so the log has an entry with a reason
// for doing nothing.
void Monkey::DoNameEdit() {
    auto* edit = Control<QLineEdit>(window_.get(), kMenuNameEdit);
    if (!edit->isEnabled()) {
        Note("name edit (disabled)");
        return;
    }
    Note("name edit:");
    EditText(edit);
}

Intent Monkey::DoListButton() {
    static const int kIds[] = {kSoftkeyAddButton,  kSoftkeyDeleteButton, kSoftkeyUpButton,
                               kSoftkeyDownButton, kItemAddButton,       kItemDeleteButton,
                               kItemUpButton,      kItemDownButton};
    const int id = kIds[random_.Below(8)];
    auto* button = Control<QPushButton>(window_.get(), id);
    Note(QStringLiteral("button %1%2").arg(id).arg(button->isEnabled() ? "" : " (disabled)"));
    // Read before the click, because the click can change it: deleting down to the last row, for
    // instance, may gray the button just used. A click on a disabled button yields no intent, and
    // an unexpected change of rows then shows in the modified flag check.
    const bool enabled = button->isEnabled();
    Click(button);
    if (!enabled) return Intent::None;
    switch (id) {
        case kSoftkeyAddButton:
            return Intent::AddSoftkey;
        case kItemAddButton:
            return Intent::AddItem;
        case kSoftkeyDeleteButton:
            return Intent::DeleteSoftkeyButton;
        case kItemDeleteButton:
            return Intent::DeleteItemButton;
        case kSoftkeyUpButton:
            return Intent::SoftkeyUp;
        case kSoftkeyDownButton:
            return Intent::SoftkeyDown;
        case kItemUpButton:
            return Intent::ItemUp;
        default:
            return Intent::ItemDown;
    }
}

// Sends one key to a list. Delete and the edit keys return an intent that is checked in detail;
// the others, Insert and Ctrl+Up among them, are covered by the general checks.
Intent Monkey::DoListKey() {
    const bool items = random_.Chance(0.6);
    QTableView* view = items ? window_->ItemView() : window_->SoftkeyView();
    struct Press {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        const char* name;
    };
    static const Press kKeys[] = {
        {Qt::Key_Insert, Qt::NoModifier, "", "Insert"},
        {Qt::Key_Delete, Qt::NoModifier, "", "Delete"},
        {Qt::Key_Return, Qt::NoModifier, "\r", "Return"},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", "Enter"},
        {Qt::Key_Space, Qt::NoModifier, " ", "Space"},
        {Qt::Key_Up, Qt::NoModifier, "", "Up"},
        {Qt::Key_Down, Qt::NoModifier, "", "Down"},
        {Qt::Key_Home, Qt::NoModifier, "", "Home"},
        {Qt::Key_End, Qt::NoModifier, "", "End"},
        {Qt::Key_PageUp, Qt::NoModifier, "", "PageUp"},
        {Qt::Key_PageDown, Qt::NoModifier, "", "PageDown"},
        {Qt::Key_Up, Qt::ControlModifier, "", "Ctrl+Up"},
        {Qt::Key_Down, Qt::ControlModifier, "", "Ctrl+Down"},
        {Qt::Key_Down, Qt::ShiftModifier, "", "Shift+Down"},
        {Qt::Key_A, Qt::NoModifier, "a", "a"},
    };
    // Fifteen weights for the fifteen entries of kKeys, in the same order.
    const Press& press = kKeys[random_.Weighted({3, 10, 6, 3, 4, 10, 10, 3, 3, 2, 2, 3, 3, 2, 1})];
    Note(QStringLiteral("key %1 in %2 list%3")
             .arg(press.name, items ? "item" : "softkey", view->isEnabled() ? "" : " (disabled)"));
    if (!view->isEnabled()) return Intent::None;
    view->setFocus();
    // Taking the focus makes the first row current when none was.
    selectedAtKey_ = items ? window_->Items().Selected() : window_->Softkeys().Selected();
    Key(view, press.key, QString::fromLatin1(press.text), press.modifiers);
    if (press.key == Qt::Key_Delete && press.modifiers == Qt::NoModifier) {
        return items ? Intent::DeleteItemKey : Intent::DeleteSoftkeyKey;
    }
    const bool edit =
        press.key == Qt::Key_Return || press.key == Qt::Key_Enter || press.key == Qt::Key_Space;
    if (!edit) return Intent::None;
    return items ? Intent::EditItem : Intent::EditSoftkey;
}

// Clicks or double-clicks a list. Kinds 0 and 1 aim at a row, 2 and 3 at the bottom; 1 and 3 are
// double-clicks. With no rows, the first two go to the bottom as well.
Intent Monkey::DoRowMouse() {
    const bool items = random_.Chance(0.6);
    QTableView* view = items ? window_->ItemView() : window_->SoftkeyView();
    const int rows = view->model()->rowCount();
    const int kind = random_.Weighted({50, 30, 10, 10});
    const bool onRow = kind < 2 && rows > 0;
    const bool twice = kind == 1 || kind == 3;
    // Close to the lower left corner: free space in a short list, but a row when the list fills
    // the view.
    QPoint at(8, view->viewport()->height() - 3);
    int row = -1;
    if (onRow) {
        row = random_.Below(rows);
        const QModelIndex index =
            view->model()->index(row, random_.Below(view->model()->columnCount()));
        // Scrolled to first, or the rectangle of a row out of sight would lie outside the viewport
        // and the click would miss.
        view->scrollTo(index);
        at = view->visualRect(index).center();
    }
    Note(QStringLiteral("%1 %2 list at %3%4")
             .arg(twice ? "double-click" : "click", items ? "item" : "softkey",
                  row >= 0 ? QStringLiteral("row %1").arg(row) : QStringLiteral("the bottom"),
                  view->isEnabled() ? "" : " (disabled)"));
    if (!view->isEnabled()) return Intent::None;
    if (twice) {
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // Also returned for a double-click that hits no row. No dialog is accepted then, and
        // CheckEdit just demands that the rows stayed as they were.
        return items ? Intent::EditItem : Intent::EditSoftkey;
    }
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return Intent::None;
}

void Monkey::DoDrop() {
    QString path = PickOpenFile();
    // A cancelled pick has left openedPath_ empty, so this drop of a missing file is not counted
    // as an attempt to open one.
    if (path.isEmpty()) path = FolderPath("missing.fs");
    QWidget* target = random_.Chance(0.3) ? Control<QWidget>(window_.get(), kMenuNameEdit)
                                          : static_cast<QWidget*>(window_.get());
    Note("drop " + Shortened(path, 300) +
         (target == window_.get() ? " on the window" : " on the name edit"));
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = target->rect().center();
    // A drag enters before it drops, and both events go straight to the target. The name edit is
    // aimed at too, since a text field handles drops of its own accord.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // Dropping a file with another ending is not expected to open it. Clearing the path matters
    // because CheckModifiedFlag stands back whenever a path is noted.
    if (!path.endsWith(QStringLiteral(".fs"), Qt::CaseInsensitive)) openedPath_.clear();
}

void Monkey::DoExternalChange() {
    ++counts_.externalChanges;
    // Tells CheckSave that files may differ after this step although the window wrote none.
    external_ = true;
    const std::vector<QString> files = FolderFiles(false);
    // Weights by case number: 0 rewrites, 1 deletes, 2 copies an example, 3 touches, 4 changes
    // permissions, 5 cuts, 6 makes a symbolic link, 7 a hard link, 8 a big menu and 9 one with odd
    // property entries.
    const int what = random_.Weighted({30, 15, 20, 15, 10, 10, 6, 4, 3, 6});
    // The cases that can do without an existing file are dealt with before the test for an empty
    // pool further down.
    if (what == 9) {
        WriteKeyedMenu();
        return;
    }
    if (what == 6) {
        // A symbolic link to a menu file of the folder, or to none.
        const QString link = FolderPath(QStringLiteral("link%1.fs").arg(random_.Below(4)));
        QString target = QStringLiteral("gone%1.fs").arg(random_.Below(3));
        const std::vector<QString> menus = FolderFiles(true);
        if (!menus.empty() && random_.Chance(0.85)) {
            // Resolved to the end of the chain and written relative to the folder, so the new link
            // names the file itself and not another link.
            target = QDir(folder_).relativeFilePath(Resolved(random_.Pick(menus)));
        }
        // Names beginning with "link" are those of the links made here. Refusing them as targets
        // keeps a link from pointing at itself or starting a loop.
        if (target.startsWith(QLatin1String("link"))) return;
        Note("another program links " + QDir(folder_).relativeFilePath(link) + " to " + target);
        QFile::remove(link);
        ::symlink(Local(target).c_str(), Local(link).c_str());
        return;
    }
    if (what == 7 && !files.empty()) {
        // A menu file whose companion file is the same file.
        const QString menu = random_.Pick(files);
        const QString companion = FromLocal(PropertiesPathFor(Local(menu)));
        // A file that is its own companion cannot be linked to itself, and removing the companion
        // would delete it. A hard link to a symbolic link would name the link and not the menu.
        if (companion == menu || QFileInfo(menu).isSymLink()) return;
        Note("another program links " + QDir(folder_).relativeFilePath(companion) + " to " +
             QDir(folder_).relativeFilePath(menu));
        // link() refuses a name that exists, so the old companion file has to go first.
        QFile::remove(companion);
        ::link(Local(menu).c_str(), Local(companion).c_str());
        return;
    }
    if (what == 8) {
        // A menu or list of (almost) as many rows as a file can count.
        MenuDocument big;
        big.header.documentKind = random_.Chance(0.5) ? DocumentKind::Menu : DocumentKind::List;
        big.header.name = "Big";
        big.header.iconEnabled = true;
        big.header.iconName = "I_HL_Calculator";
        // Close below the limit of 255, so a few Adds in later steps reach the full list and
        // CheckEdit can see that no dialog opens there.
        const int items = random_.Between(250, 255);
        const int softkeys = random_.Chance(0.5) ? random_.Between(250, 255) : random_.Below(3);
        for (int i = 0; i < items; ++i) {
            ItemRow item;
            item.name = {NameKind::InlineText, "i" + std::to_string(i)};
            item.function = {FunctionKind::PhoneNumber, std::to_string(i)};
            big.items.push_back(item);
        }
        for (int i = 0; i < softkeys; ++i) {
            big.softkeys.push_back({{NameKind::InlineText, "s" + std::to_string(i)},
                                    {FunctionKind::PhoneNumber, std::to_string(i)}});
        }
        const FsBuildResult built = BuildFsMenu(big, {true, true});
        // If the writer refuses the document, nothing is written and the step leaves the pool
        // unchanged.
        if (built.ok()) {
            const FsImage& image = built.value();
            const QString name = QStringLiteral("big%1.fs").arg(random_.Below(2));
            Note(QStringLiteral("another program writes %1 with %2 items, %3 softkeys")
                     .arg(name)
                     .arg(items)
                     .arg(softkeys));
            std::string bytes(image.image.begin(), image.image.end());
            // Bytes after the last item are not read, nor any beyond the limit.
            if (random_.Chance(0.3)) bytes.resize(kMaxImageSize + 70000, '\x5A');
            QFile::remove(FolderPath(name));
            WriteBytes(FolderPath(name), bytes);
        }
        return;
    }
    // Also the way out for the cases that need a file when the pool has become empty: it is filled
    // again with an example.
    if (files.empty() || what == 2) {
        const bool main = random_.Chance(0.5);
        const QString name = QStringLiteral("copy%1").arg(random_.Below(6));
        Note("another program copies an example to " + name);
        QFile::remove(FolderPath(name + ".fs"));
        QFile::copy(examples_ + (main ? "/main.fs" : "/tools.fs"), FolderPath(name + ".fs"));
        // Only main.fs brings its companion file along. With tools.fs a properties file left by an
        // earlier copy of the same name stays beside it.
        if (main) {
            QFile::remove(FolderPath(name + ".properties"));
            QFile::copy(examples_ + "/main.properties", FolderPath(name + ".properties"));
        }
        return;
    }
    const QString path = random_.Pick(files);
    const QString shown = QDir(folder_).relativeFilePath(path);
    switch (what) {
        case 0: {
            std::string bytes;
            if (random_.Chance(0.5)) {
                // Half the time the new bytes are those of some file of the pool, possibly itself
                // or a properties file; otherwise up to 299 random bytes, perhaps none.
                bytes = ReadBytes(random_.Pick(files)).value_or(std::string());
            } else {
                for (int i = random_.Below(300); i > 0; --i)
                    bytes += static_cast<char>(random_.Below(256));
            }
            Note("another program rewrites " + shown);
            // Another step may have made the file read-only, and then it could not be opened for
            // writing.
            QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            WriteBytes(path, bytes);
            break;
        }
        case 1:
            Note("another program deletes " + shown);
            QFile::remove(path);
            break;
        case 3: {
            Note("another program touches " + shown);
            // The bytes stay the same while the time moves up to 100 seconds back or ahead, so a
            // time in the future occurs as well.
            const time_t when = std::time(nullptr) + random_.Between(-100, 100);
            struct utimbuf times {
                when, when
            };
            ::utime(Local(path).c_str(), &times);
            break;
        }
        case 4: {
            // The owner's bit is asked for as well because isWritable is true for root whatever
            // the mode says; without it the file would be made read-only again and again and not
            // go back.
            const bool writable = QFileInfo(path).isWritable() &&
                                  (QFile(path).permissions() & QFileDevice::WriteOwner);
            Note(QStringLiteral("another program makes %1 %2")
                     .arg(shown, writable ? "read-only" : "writable"));
            ::chmod(Local(path).c_str(), writable ? 0444 : 0644);
            break;
        }
        default: {
            const qint64 size = QFileInfo(path).size();
            // The new size is at least one byte short of the old, down to 0; a file that is empty
            // stays empty.
            const qint64 cut = size > 0 ? random_.Below(static_cast<int>(size)) : 0;
            Note(QStringLiteral("another program cuts %1 to %2 bytes").arg(shown).arg(cut));
            QFile(path).resize(cut);
            break;
        }
    }
}

// --- the edit dialogs ----------------------------------------------------------

void Monkey::UseDialogRunners(bool seam) {
    // Empty runners make the window open its real dialogs, which DriveModal then works.
    if (!seam) {
        window_->Seams().itemDialog = {};
        window_->Seams().softkeyDialog = {};
        return;
    }
    // Stands in for the item dialog: `existing` is the row to edit, or null for a new one, and no
    // value means cancelled. The outcome is kept, so CheckEdit can treat both kinds of dialog
    // alike.
    window_->Seams().itemDialog = [this](const ItemRow* existing) {
        ++dialogs_.opened;
        ++counts_.seamDialogs;
        // Read when the dialog is asked for and not when the runner is set, so the random row
        // suits the document as it is at that moment.
        const RowContext context{window_->Kind(), window_->IconsDisabled(), &db_};
        std::optional<ItemRow> item = RandomItem(random_, existing, context);
        Note(
            QStringLiteral("item dialog (seam) for %1: %2")
                .arg(existing != nullptr ? "a row" : "a new row",
                     item ? QString::fromStdString(Describe(*item)) : QStringLiteral("cancelled")));
        if (item) {
            ++dialogs_.accepted;
            dialogs_.item = item;
        }
        return item;
    };
    window_->Seams().softkeyDialog = [this](const SoftkeyRow* existing) {
        ++dialogs_.opened;
        ++counts_.seamDialogs;
        const RowContext context{window_->Kind(), window_->IconsDisabled(), &db_};
        std::optional<SoftkeyRow> softkey = RandomSoftkey(random_, existing, context);
        Note(QStringLiteral("softkey dialog (seam) for %1: %2")
                 .arg(existing != nullptr ? "a row" : "a new row",
                      softkey ? QString::fromStdString(Describe(*softkey))
                              : QStringLiteral("cancelled")));
        if (softkey) {
            ++dialogs_.accepted;
            dialogs_.softkey = softkey;
        }
        return softkey;
    };
}

// Called by the timer. One call makes one attempt at the modal window in front; if OK is refused
// the dialog stays open, and the next tick comes back to it with `fresh` false and the attempts
// counted on.
void Monkey::DriveModal() {
    if (driving_) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == window_.get() || !modal->isVisible()) return;
    driving_ = true;
    auto* dialog = qobject_cast<QDialog*>(modal);
    // Opening is counted and noted once for a dialog, not for each further attempt after a
    // refusal.
    const bool fresh = dialog != driven_.data();
    if (fresh) {
        driven_ = dialog;
        drivenAttempts_ = 0;
    }
    if (auto* item = qobject_cast<ItemEditDialog*>(modal)) {
        if (fresh) {
            ++dialogs_.opened;
            ++counts_.realDialogs;
            Note("item dialog");
        }
        DriveItemDialog(item);
    } else if (auto* softkey = qobject_cast<SoftkeyEditDialog*>(modal)) {
        if (fresh) {
            ++dialogs_.opened;
            ++counts_.realDialogs;
            Note("softkey dialog");
        }
        DriveSoftkeyDialog(softkey);
    } else if (dialog != nullptr && modal->objectName() == QString::number(kAboutBoxLayoutId)) {
        Note("about box");
        if (random_.Chance(0.7)) {
            Click(Control<QPushButton>(dialog, kAboutOkButton));
        } else {
            dialog->reject();
        }
        if (dialog->isVisible()) Fail("the about box did not close");
    } else {
        // Questions, messages and file dialogs are meant to go through the prompter. Any other
        // modal window would block the run for good, so it fails at once with its class and title.
        Fail("a modal window that no prompter answers: " +
             std::string(modal->metaObject()->className()) + " \"" +
             modal->windowTitle().toStdString() + "\"");
    }
    // Reached on each path that gets this far, because Fail does not return. A return added above
    // without resetting the flag would leave later dialogs unanswered.
    driving_ = false;
}

void Monkey::ChangeDialogControls(QDialog* dialog, const std::vector<int>& ids, int changes) {
    for (int i = 0; i < changes; ++i) {
        const int id = ids[static_cast<std::size_t>(random_.Below(static_cast<int>(ids.size())))];
        QWidget* widget = Control<QWidget>(dialog, id);
        if (widget == nullptr) Fail("the dialog lacks control " + std::to_string(id));
        // Passing over a control that cannot be used still takes up one of the changes, so fewer
        // may be made than asked for.
        if (!widget->isEnabled() || widget->isHidden()) continue;
        // The type of the control decides what is done to it: a key for a combo box, a text edit
        // for a line edit, a click for the rest, the check boxes and radio buttons.
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            const ComboKey key = RandomComboKey(random_);
            Note(QStringLiteral("dlg %1 key %2%3").arg(id).arg(key.key, 0, 16).arg(key.text));
            combo->setFocus();
            Key(combo, key.key, key.text);
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            Note(QStringLiteral("dlg %1").arg(id));
            EditText(edit);
        } else {
            Note(QStringLiteral("dlg click %1").arg(id));
            Click(widget);
        }
    }
}

// Tries to close the dialog: mostly with OK, which may be refused, otherwise by one of three ways
// to cancel. Only an accepted OK fills the outcome.
void Monkey::EndDialog(QDialog* dialog, bool item) {
    // After three refusals the dialog is cancelled, or random input that stays invalid could keep
    // a step going without end.
    if (drivenAttempts_ >= 3) {
        Note("dlg Cancel after refusals");
        Click(Control<QPushButton>(dialog, kCancelButton));
        return;
    }
    switch (random_.Weighted({80, 12, 4, 4})) {
        case 0: {
            Click(Control<QPushButton>(dialog, kOkButton));
            // Still visible after OK means the dialog refused its input. That is allowed, so it
            // returns before the test that the dialog closed.
            if (dialog->isVisible()) {
                ++drivenAttempts_;
                Note("dlg OK refused");
                return;
            }
            if (dialog->result() != QDialog::Accepted) Fail("OK closed the dialog as cancelled");
            ++dialogs_.accepted;
            dialogs_.untouched = untouchedDialog_;
            if (item) {
                // Read while the dialog still exists, directly after it has closed.
                dialogs_.item = static_cast<ItemEditDialog*>(dialog)->Result();
                if (!dialogs_.item) Fail("an accepted item dialog has no item");
                Note("dlg OK: " + QString::fromStdString(Describe(*dialogs_.item)));
            } else {
                dialogs_.softkey = static_cast<SoftkeyEditDialog*>(dialog)->Result();
                if (!dialogs_.softkey) Fail("an accepted softkey dialog has no softkey");
                Note("dlg OK: " + QString::fromStdString(Describe(*dialogs_.softkey)));
            }
            return;
        }
        case 1:
            Note("dlg Cancel");
            Click(Control<QPushButton>(dialog, kCancelButton));
            break;
        case 2:
            Note("dlg Escape");
            Key(dialog, Qt::Key_Escape);
            break;
        default:
            Note("dlg closed");
            dialog->reject();
            break;
    }
    if (dialog->isVisible()) Fail("the dialog stayed open after Cancel");
}

void Monkey::DriveItemDialog(ItemEditDialog* dialog) {
    static const std::vector<int> kIds = {kStandardFunctionRadio,
                                          kFunctionList,
                                          kLinkFunctionRadio,
                                          kLinkKindList,
                                          kLinkTargetEdit,
                                          kOtherNameCheck,
                                          kNameEdit,
                                          kAnimIconListRadio,
                                          kAnimIconList,
                                          kAnimIconFileRadio,
                                          kAnimIconFileEdit,
                                          kStaticIconListRadio,
                                          kStaticIconList,
                                          kStaticIconFileRadio,
                                          kStaticIconFileEdit,
                                          kSubmenuIconCheck,
                                          kSubmenuIconListRadio,
                                          kSubmenuIconList,
                                          kSubmenuIconFileRadio,
                                          kSubmenuIconFileEdit,
                                          kPortalCheck,
                                          kActiveIfPortalList,
                                          kHideCheck};
    const int changes = random_.Chance(0.3) ? 0 : random_.Between(1, 8);
    if (drivenAttempts_ < 3) ChangeDialogControls(dialog, kIds, changes);
    // Counts as untouched only on the first attempt: after a refusal the changes of that earlier
    // attempt may still stand in the controls. Changes that had no effect count as changes too,
    // which just skips the strict comparison.
    untouchedDialog_ = changes == 0 && drivenAttempts_ == 0;
    EndDialog(dialog, true);
}

void Monkey::DriveSoftkeyDialog(SoftkeyEditDialog* dialog) {
    static const std::vector<int> kIds = {
        kStandardFunctionRadio, kFunctionList,   kLinkFunctionRadio, kLinkKindList,
        kLinkTargetEdit,        kOtherNameCheck, kNameEdit};
    // Nearly a third of the attempts change nothing, so that the row a dialog loads can be
    // compared with the one it gives back.
    const int changes = random_.Chance(0.3) ? 0 : random_.Between(1, 5);
    if (drivenAttempts_ < 3) ChangeDialogControls(dialog, kIds, changes);
    untouchedDialog_ = changes == 0 && drivenAttempts_ == 0;
    EndDialog(dialog, false);
}

// --- the checks ------------------------------------------------------------

void Monkey::Check(const Before& before, Intent intent, bool directSave,
                   DocumentCommands::SaveKind saveKind) {
    // Files come first, since their checks need nothing but the state before the step and the
    // folder as it is now.
    CheckSave(before, directSave, saveKind);
    CheckEdit(before, intent);
    CheckModifiedFlag(before);
    if (window_->isVisible() && !window_->IsModified()) {
        // Renewed after CheckModifiedFlag, which compares with the clean state from before this
        // step. Renewed earlier, it would make an unmarked change look like a return to that
        // state.
        cleanDocument_ = window_->Document();
    }
    // The file shown as current, unmodified, and there to be read: opened in
    // this step (an open that could not read the file changes nothing, and
    // the file may have been the current one before).
    if (!openedPath_.isEmpty() && window_->isVisible() && window_->CurrentFile() == openedPath_ &&
        !window_->IsModified() && ReadBytes(openedPath_).has_value()) {
        ++counts_.opensDone;
        CheckOpened(openedPath_);
    }
    CheckWindow();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != window_.get() && widget->isVisible() && widget->isWindow() &&
            qobject_cast<QDialog*>(widget) != nullptr) {
            Fail("a dialog is still shown after the step: " +
                 std::string(widget->metaObject()->className()));
        }
    }
}

// Judges the files by what the fault seam saw. No steps means nothing may have changed; otherwise
// the step was one save, which either failed and left both its files as they were or succeeded and
// must hold exactly the document from before the action.
void Monkey::CheckSave(const Before& before, bool directSave, DocumentCommands::SaveKind kind) {
    const FolderState after = ReadFolder(folder_);
    for (const auto& [name, bytes] : after) {
        if (HiddenName(name)) Fail("a temporary file stayed behind: " + name.toStdString());
    }
    for (const auto& [name, bytes] : ReadFolder(QFileInfo(settingsPath_).path())) {
        if (HiddenName(name)) {
            Fail("a temporary file stayed behind beside the settings: " + name.toStdString());
        }
    }
    auto unchanged = [&](const QString& name) {
        const auto was = before.folder.find(name);
        const auto is = after.find(name);
        // A file that was not there before must not be there now; otherwise both states must have
        // it with the same bytes.
        if (was == before.folder.end()) return is == after.end();
        return is != after.end() && is->second == was->second;
    };
    auto keptState = [&](const char* why) {
        // Limited to the two save commands. A save made on the way to opening or starting another
        // document is followed by changes of the flag and the current file that are quite in
        // order.
        if (directSave && (window_->IsModified() != before.modified ||
                           window_->CurrentFile() != before.currentFile)) {
            Fail(std::string(why) + ": the modified flag or the current file changed");
        }
    };

    if (fault_.steps.empty()) {
        // A step of "another program" may change files without the window writing any; in any
        // other step that is a failure.
        if (after != before.folder && !external_) {
            Fail("files changed although nothing was written: " +
                 FolderDifference(before.folder, after).toStdString());
        }
        keptState("a save that wrote nothing");
        return;
    }

    std::vector<std::string> targets;
    for (const auto& [path, step] : fault_.steps) {
        // Collects each path once, in the order first touched. The menu file is expected to come
        // first and its companion file second, and what follows relies on that order.
        if (std::find(targets.begin(), targets.end(), path) == targets.end())
            targets.push_back(path);
    }
    const std::string& menuPath = targets.front();
    const std::string propertiesPath = CompanionFileOf(menuPath).path;
    if (targets.size() > 2 || (targets.size() == 2 && targets[1] != propertiesPath)) {
        std::string seen;
        for (const auto& [path, step] : fault_.steps)
            seen += std::string("\n  ") + StepName(step) + " " + path;
        Fail("one save wrote other files than a menu file and its properties file:" + seen);
    }
    // A target that is a symbolic link is written through it.
    QDir folder(folder_);
    // The path given names the link, while the file that changes is the one at its end. Without
    // resolving it, the change would be blamed on a file the save had no business with.
    const QString menuName = folder.relativeFilePath(Resolved(FromLocal(menuPath)));
    const QString propertiesName = folder.relativeFilePath(Resolved(FromLocal(propertiesPath)));
    for (const auto& [name, bytes] : after) {
        if (name != menuName && name != propertiesName && !unchanged(name)) {
            Fail("a save changed another file: " + name.toStdString());
        }
    }
    // The loop above goes through the files there are now and cannot see one that vanished, so the
    // state before is gone through as well.
    for (const auto& [name, bytes] : before.folder) {
        if (name != menuName && name != propertiesName && !unchanged(name)) {
            Fail("a save removed another file: " + name.toStdString());
        }
    }
    bool reachedRename = true;
    for (const std::string& target : targets) {
        bool renamed = false;
        for (const auto& [path, step] : fault_.steps) {
            // A target that got as far as its rename had its new content written completely. If
            // one of them did not, the save as a whole has failed.
            renamed = renamed || (path == target && step == ReplaceStep::Rename);
        }
        reachedRename = reachedRename && renamed;
    }

    // A failed rename is in the list like one that worked, so an injected fault is asked for
    // separately. A fault on a step with a fallback does not set `injected`, and such a save is
    // judged as written.
    const bool failed = fault_.injected || !reachedRename;
    if (failed) {
        // Both files are looked at together: if the second one fails, the first must be back in
        // its old state too, or menu and texts would no longer belong together.
        if (!unchanged(menuName) || !unchanged(propertiesName)) {
            Fail(std::string(fault_.injected ? "a save failed as injected" : "a failed save") +
                 " changed its files: " + FolderDifference(before.folder, after).toStdString());
        }
        if (prompter_.errors == before.errors) Fail("a failed save showed no error");
        keptState("a failed save");
        ++(fault_.injected ? counts_.savesInjected : counts_.savesFailedOther);
        return;
    }

    // Written: the files hold the document as it was when the save began.
    const FsBuildResult built = BuildFsMenu(before.document, before.options);
    if (!built.ok()) {
        const FsBuildError& refusal = built.error();
        Fail("a document the writer refuses was written: " +
             DescribeBuildError(refusal, Language::English));
    }
    const FsImage& image = built.value();
    const auto menu = after.find(menuName);
    if (menu == after.end()) Fail("the menu file saved is not there");
    // Compared byte for byte with the writer's output; whether that output reads back as the same
    // document is a separate question, put to CheckSavedFiles below.
    if (menu->second != std::string(image.image.begin(), image.image.end())) {
        Fail("the menu file saved is not the document's image");
    }
    // True when the menu file and its companion resolve to the same path; then the companion has
    // naturally changed with the save.
    const bool ownCompanion = propertiesName == menuName;
    if (image.propertyCount > 0) {
        const auto properties = after.find(propertiesName);
        // With property texts there must have been two targets. Without them the companion file
        // must be neither written nor removed, even if an old one lies there.
        if (targets.size() != 2 || properties == after.end() ||
            properties->second != image.properties) {
            Fail("the properties file saved does not hold the document's texts");
        }
    } else if (targets.size() != 1 || (!ownCompanion && !unchanged(propertiesName))) {
        Fail("a save without properties touched the properties file");
    }
    std::optional<std::string> propertiesOnDisk;
    if (const auto found = after.find(propertiesName); found != after.end()) {
        propertiesOnDisk = found->second.substr(0, kMaxPropertiesSize);
    }
    // The independent half of the check: the files are read again and compared with the document,
    // under the options of the save and with the companion bytes cut to the size limit.
    const std::string problem = CheckSavedFiles(before.document, before.options, menu->second,
                                                propertiesOnDisk, propertiesPath);
    if (!problem.empty()) {
        Fail(problem + "\n  saved header: " + Describe(before.document.header) +
             (before.options.saveName ? ", SaveName on" : ", SaveName off") +
             (before.options.saveUrl ? ", SaveUrl on" : ", SaveUrl off"));
    }
    if (directSave) {
        if (window_->IsModified()) Fail("the document is still modified after a save");
        // Asked for "Save as..." alone; the plain "Save" is held to the modified flag and the head
        // of the recent files.
        if (kind == DocumentCommands::SaveKind::SaveAs &&
            window_->CurrentFile() != FromLocal(menuPath)) {
            Fail("\"Save as...\" did not make the target the current file");
        }
        if (window_->RecentFileList().empty() ||
            window_->RecentFileList().front() != RecentFormOf(FromLocal(menuPath))) {
            Fail("the file saved is not the first of the recent files");
        }
    }
    ++counts_.savesWritten;
}

// Compares the rows, the focus and the kind of document with what the intent should have led to,
// given the outcome of the dialog. Row commands and window commands go on to checks of their own.
void Monkey::CheckEdit(const Before& before, Intent intent) {
    if (intent == Intent::None) return;
    if (dialogs_.opened > 1) Fail("one command opened more than one edit dialog");
    // New menu and New list count with the items, because they ask for the first item of the new
    // document in the item dialog.
    const bool items = intent == Intent::AddItem || intent == Intent::EditItem ||
                       intent == Intent::NewMenu || intent == Intent::NewList;
    const bool accepted = items ? dialogs_.item.has_value() : dialogs_.softkey.has_value();
    const MenuDocument now = window_->Document();
    const bool rowsKept =
        now.items == before.document.items && now.softkeys == before.document.softkeys;
    switch (intent) {
        case Intent::DeleteItemButton:
        case Intent::DeleteSoftkeyButton:
        case Intent::DeleteItemKey:
        case Intent::DeleteSoftkeyKey:
        case Intent::ItemUp:
        case Intent::ItemDown:
        case Intent::SoftkeyUp:
        case Intent::SoftkeyDown:
            CheckRowCommand(before, intent);
            return;
        case Intent::SwitchToRussian:
        case Intent::SwitchToEnglish:
        case Intent::Close:
        case Intent::ToggleSaveName:
        case Intent::ToggleSaveUrl:
            CheckWindowCommand(before, intent);
            return;
        case Intent::AddItem:
        case Intent::AddSoftkey: {
            const int count = items ? window_->Items().Count() : window_->Softkeys().Count();
            const int was = items ? before.itemCount : before.softkeyCount;
            if (was >= static_cast<int>(kMaxRows) && dialogs_.opened > 0) {
                Fail("Add opened a dialog on a full list");
            }
            if (!accepted) {
                // No accepted dialog covers a cancel as well as a command that opened none, such
                // as Add on a full list. In both cases the rows must be the same as before.
                if (!rowsKept) Fail("a cancelled Add changed the rows");
                return;
            }
            // The new row goes after the focused row (last without one), focused.
            const int focus = items ? before.itemFocus : before.softkeyFocus;
            // With the focus on row 1 of four, the new row belongs at 2. Without a focus, which is
            // -1, it belongs at 4, after the last row.
            const int at = focus >= 0 ? focus + 1 : was;
            const bool same = items ? window_->Items().At(at) == *dialogs_.item
                                    : window_->Softkeys().At(at) == *dialogs_.softkey;
            const int focused = items ? window_->Items().Focused() : window_->Softkeys().Focused();
            if (count != was + 1 || !same || focused != at) {
                Fail("Add did not put the accepted row after the focused one");
            }
            // Set by the real dialogs only. A row drawn at random through the seam has no defaults
            // it could be held to.
            if (dialogs_.untouched) {
                const std::string problem = NewRowProblem(
                    items ? &*dialogs_.item : nullptr, items ? nullptr : &*dialogs_.softkey,
                    before.kind,
                    before.kind == DocumentKind::List && before.document.header.disableIcons,
                    before.language, db_);
                if (!problem.empty()) {
                    Fail("a new row accepted at once: " + problem + ": " +
                         (items ? Describe(*dialogs_.item) : Describe(*dialogs_.softkey)));
                }
            }
            if (!window_->IsModified()) Fail("Add left the document unmodified");
            return;
        }
        case Intent::EditItem:
        case Intent::EditSoftkey: {
            if (!accepted) {
                if (!rowsKept) Fail("a cancelled edit changed the rows");
                return;
            }
            const int focused = items ? window_->Items().Focused() : window_->Softkeys().Focused();
            const int count = items ? window_->Items().Count() : window_->Softkeys().Count();
            const int was = items ? before.itemCount : before.softkeyCount;
            const bool same = items ? window_->Items().At(focused) == *dialogs_.item
                                    : window_->Softkeys().At(focused) == *dialogs_.softkey;
            // The number of rows is compared too, so an edit that inserts its row beside the old
            // one is caught although the focused row would match.
            if (count != was || !same) Fail("an accepted edit did not replace the focused row");
            if (dialogs_.untouched) {
                // Accepted without a change: the row it loaded, apart from what
                // the dialog itself makes of it.
                const bool iconsDisabled =
                    before.document.header.documentKind == DocumentKind::List &&
                    before.document.header.disableIcons;
                if (items) {
                    // The focused index is also good for the old rows: the count has not changed,
                    // and an edit replaces the row where it stands.
                    const ItemRow& loaded =
                        before.document.items[static_cast<std::size_t>(focused)];
                    const ItemRow expected =
                        ItemAfterDialog(loaded, before.kind, iconsDisabled, before.language);
                    if (!(expected == *dialogs_.item)) {
                        Fail(
                            "the item dialog accepted without a change gave another item: loaded " +
                            Describe(loaded) + "; expected " + Describe(expected) + "; got " +
                            Describe(*dialogs_.item));
                    }
                } else {
                    const SoftkeyRow& loaded =
                        before.document.softkeys[static_cast<std::size_t>(focused)];
                    const SoftkeyRow expected = SoftkeyAfterDialog(loaded);
                    if (!(expected == *dialogs_.softkey)) {
                        Fail(
                            "the softkey dialog accepted without a change gave another softkey: "
                            "loaded " +
                            Describe(loaded) + "; expected " + Describe(expected) + "; got " +
                            Describe(*dialogs_.softkey));
                    }
                }
            }
            return;
        }
        case Intent::NewMenu:
        case Intent::NewList: {
            const DocumentKind kind =
                intent == Intent::NewMenu ? DocumentKind::Menu : DocumentKind::List;
            // Covers a cancel at "Save changes?" as well as one in the item dialog. Either way the
            // old document stays, with its header and kind.
            if (!accepted) {
                if (!rowsKept || window_->Kind() != before.kind) {
                    Fail("a new document whose first item was cancelled changed the document");
                }
                if (!(now.header == before.document.header)) {
                    Fail("a cancelled new document changed the header: " + Describe(now.header) +
                         " instead of " + Describe(before.document.header));
                }
                return;
            }
            // Everything of the old document must be gone: one item, no softkeys, no file name. It
            // counts as modified from the start, since it has not been saved anywhere.
            if (now.items != std::vector<ItemRow>{*dialogs_.item} || !now.softkeys.empty() ||
                window_->Kind() != kind || !window_->IsModified() ||
                !window_->CurrentFile().isEmpty() ||
                !window_->CommandAction(kCmdSaveAs)->isEnabled() ||
                !window_->CommandAction(kCmdSave)->isEnabled()) {
                Fail("a new document is not the untitled, modified document of its first item");
            }
            if (dialogs_.untouched) {
                // The flag for disabled icons is given as false: a new document is expected to
                // start with icons, whatever the one before it had.
                const std::string problem =
                    NewRowProblem(&*dialogs_.item, nullptr, kind, false, before.language, db_);
                if (!problem.empty()) {
                    Fail("the first item accepted at once: " + problem + ": " +
                         Describe(*dialogs_.item));
                }
            }
            return;
        }
        default:
            break;
    }
}

namespace {

// The rows a Del or a move makes of `rows` with the rows `selected` (ascending)
// selected: all of them deleted, the first one kept of a list that would
// hold fewer than `keep` rows; or each moved by one, none when one of them
// would pass the end.
template <typename Row>
std::optional<std::vector<Row>> RowsAfter(std::vector<Row> rows, const std::vector<int>& selected,
                                          bool remove, int keep, bool up) {
    const int count = static_cast<int>(rows.size());
    if (remove) {
        // No value stands for a command that does nothing at all, after which the modified flag
        // must be as it was. With one row to keep, a Delete on a single row is such a case.
        if (count <= keep) return std::nullopt;  // nothing happens
        std::vector<int> deleted = selected;
        // Three rows, all selected, one to be kept: 3 - 3 is below 1, so the first leaves the
        // selection and rows 1 and 2 are deleted. With 0 to keep, the list is emptied.
        if (count - static_cast<int>(deleted.size()) < keep) deleted.erase(deleted.begin());
        // Deleted from the back, so the indices still to come stay valid.
        for (auto row = deleted.rbegin(); row != deleted.rend(); ++row) {
            rows.erase(rows.begin() + *row);
        }
        return rows;
    }
    if (count < 2) return std::nullopt;
    // One selected row at the end stops the whole group, which keeps the selected rows in their
    // places to each other. The rows come back unchanged but as a value, so CheckRowCommand still
    // expects the modified mark.
    if (selected.empty() || (up ? selected.front() == 0 : selected.back() == count - 1)) {
        return rows;
    }
    // A row passed over goes to the other side of the run of selected rows.
    std::vector<Row> moved;
    std::vector<bool> chosen(rows.size());
    for (int row : selected) chosen[static_cast<std::size_t>(row)] = true;
    if (up) {
        for (int row = 0; row < count; ++row) {
            // Finds the first row of a selected run. Rows a, b, c, d with 1 and 2 selected: a has
            // been moved over, then b and c go in before it, and d follows, giving b, c, a, d.
            if (chosen[static_cast<std::size_t>(row)] && !moved.empty() &&
                !chosen[static_cast<std::size_t>(row - 1)]) {
                // The row above a run goes below it.
                int end = row;
                while (end < count && chosen[static_cast<std::size_t>(end)]) ++end;
                const Row above = moved.back();
                moved.pop_back();
                moved.insert(moved.end(), rows.begin() + row, rows.begin() + end);
                moved.push_back(above);
                // The loop adds one, so it goes on with the first row after the run.
                row = end - 1;
            } else {
                moved.push_back(rows[static_cast<std::size_t>(row)]);
            }
        }
    } else {
        // Moving down is moving up in the reversed list. For a, b, c, d with row 0 selected, the
        // reversed d, c, b, a has it at 3; moving up gives d, c, a, b, and turned back b, a, c, d.
        std::reverse(rows.begin(), rows.end());
        std::vector<int> mirrored;
        // Going through the selection backwards gives the mirrored indices in ascending order
        // again, which the inner call needs for its test of the first row.
        for (auto row = selected.rbegin(); row != selected.rend(); ++row) {
            mirrored.push_back(count - 1 - *row);
        }
        // The inner call has a value: the list has at least two rows, since shorter ones have
        // already left, and nothing is removed.
        moved = *RowsAfter(rows, mirrored, false, keep, true);
        std::reverse(moved.begin(), moved.end());
    }
    return moved;
}

}  // namespace

// Works out the expected rows with RowsAfter, from the state before, and compares them with the
// window. The calculation is kept apart from the editor's own row code, so the two must agree by
// behaviour.
void Monkey::CheckRowCommand(const Before& before, Intent intent) {
    const bool items = intent == Intent::DeleteItemButton || intent == Intent::DeleteItemKey ||
                       intent == Intent::ItemUp || intent == Intent::ItemDown;
    const bool remove = intent == Intent::DeleteItemButton ||
                        intent == Intent::DeleteSoftkeyButton || intent == Intent::DeleteItemKey ||
                        intent == Intent::DeleteSoftkeyKey;
    // The softkey button may empty its list; the item button and the Delete key in either list
    // leave one row.
    const int keep = intent == Intent::DeleteSoftkeyButton ? 0 : 1;
    const bool up = intent == Intent::ItemUp || intent == Intent::SoftkeyUp;
    const MenuDocument now = window_->Document();
    bool changed = false;
    bool expected = false;
    // For a key, the selection at the moment it was pressed counts, since giving the list the
    // focus can select a row. Button clicks leave selectedAtKey_ empty and use the selection from
    // before the step.
    const std::vector<int> itemSelected = selectedAtKey_.value_or(before.itemSelected);
    const std::vector<int> softkeySelected = selectedAtKey_.value_or(before.softkeySelected);
    if (items) {
        const auto rows = RowsAfter(before.document.items, itemSelected, remove, keep, up);
        expected = now.items == rows.value_or(before.document.items);
        changed = rows.has_value();
    } else {
        const auto rows = RowsAfter(before.document.softkeys, softkeySelected, remove, keep, up);
        expected = now.softkeys == rows.value_or(before.document.softkeys);
        changed = rows.has_value();
    }
    if (!expected) {
        Fail(QStringLiteral(
                 "a row command left other rows than it should: %1 rows, focus %2 before; "
                 "%3 rows, focus %4 after")
                 .arg(items ? before.itemCount : before.softkeyCount)
                 .arg(items ? before.itemFocus : before.softkeyFocus)
                 .arg(items ? window_->Items().Count() : window_->Softkeys().Count())
                 .arg(items ? window_->Items().Focused() : window_->Softkeys().Focused())
                 .toStdString());
    }
    // Checked apart from the rows of the command, so that a mix-up of the two lists gets a message
    // of its own.
    if ((items ? now.softkeys != before.document.softkeys : now.items != before.document.items)) {
        Fail("a row command changed the other list");
    }
    if (changed && !window_->IsModified()) Fail("a row command left the document unmodified");
    // A command that does nothing must neither set nor clear the mark.
    if (!changed && window_->IsModified() != before.modified) {
        Fail("a row command that does nothing changed the modified flag");
    }
}

// Checks the commands that act on the window and not on rows. What they have in common is that the
// document, its file and its modified mark stay as they were.
void Monkey::CheckWindowCommand(const Before& before, Intent intent) {
    MainWindow& w = *window_;
    if (!w.isVisible()) return;  // closed: the restart checks what it wrote
    const MenuDocument now = w.Document();
    const bool kept = now == before.document && w.IsModified() == before.modified &&
                      w.CurrentFile() == before.currentFile;
    switch (intent) {
        case Intent::SwitchToRussian:
        case Intent::SwitchToEnglish: {
            const Language wanted =
                intent == Intent::SwitchToRussian ? Language::Russian : Language::English;
            // The document, its file and its modified mark stay as they were.
            if (w.InterfaceLanguage() != wanted) Fail("the language did not switch");
            if (!kept) Fail("a language switch changed the document");
            return;
        }
        case Intent::Close:
            // Still open: "Save changes?" stopped the close (a save that
            // succeeded there lets it go on).
            if (!kept) Fail("a close that was stopped changed the document or its state");
            return;
        case Intent::ToggleSaveName:
        case Intent::ToggleSaveUrl: {
            const bool name = intent == Intent::ToggleSaveName;
            const Settings& settings = w.CurrentSettings();
            const bool toggled = name ? settings.saveName.current : settings.saveUrl.current;
            // The setting before the step comes from the captured save options, the same ones
            // CheckSave uses.
            const bool was = name ? before.options.saveName : before.options.saveUrl;
            if (toggled == was) Fail("an option command did not toggle its option");
            if (!kept) Fail("an option command changed the document");
            return;
        }
        default:
            return;
    }
}

void Monkey::CheckModifiedFlag(const Before& before) {
    // A change to an open document that leaves it unmodified would be lost
    // without a question at the next open, new document or close.
    if (!window_->isVisible() || window_->IsModified() || !openedPath_.isEmpty()) return;
    // There must be a document both before and after; otherwise there is nothing whose loss could
    // go unnoticed. Steps that handed the window a file are left out above, since an open replaces
    // the document.
    if (!before.saveAsEnabled || !window_->CommandAction(kCmdSaveAs)->isEnabled()) return;
    // A switch of language is judged by CheckWindowCommand, which compares the documents directly.
    if (window_->InterfaceLanguage() != before.language) return;
    // Compared as the file would store them: a switch the file does not
    // keep ("Disable icons" on an empty list, say) is no change to save.
    bool unused = false;
    // Both sides are put through the same options, those from before the step. Toggling an option
    // would otherwise look like a change of the document.
    const MenuDocument was = AfterSave(before.document, before.options, unused);
    const MenuDocument now = AfterSave(window_->Document(), before.options, unused);
    // Back to the state last unmodified (an undo, the edit's own undo): no change to save.
    if (!(now == was) &&
        !(cleanDocument_ && now == AfterSave(*cleanDocument_, before.options, unused))) {
        Fail("the document changed but is not marked modified: " + Difference(was, now));
    }
}

// Reads the file again with the reader and compares it with what the window shows. The rows must
// be equal in full; the header is compared field by field, because its controls cannot hold every
// value a file may have.
void Monkey::CheckOpened(const QString& path) {
    std::string bytes = ReadBytes(path).value_or(std::string());
    // Bytes beyond the limit are cut off, so that an oversized file is compared by the part that
    // counts.
    if (bytes.size() > kMaxImageSize) bytes.resize(kMaxImageSize);
    PropertiesStore store;
    // Without one, the keys stay as texts; a link out of the folder gives none.
    const CompanionFile companion = CompanionFileOf(Local(path));
    // The result is dropped on purpose: a companion file that cannot be loaded is no failure, and
    // the keys then stand as the names in both documents.
    if (!companion.linkOutside) (void)LoadPropertiesFile(store, companion.path);
    const std::span<const std::uint8_t> image(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                              bytes.size());
    FsReadResult result = ReadFsMenu(image, store);
    if (!result.ok()) {
        const FsReadError& error = result.error();
        Fail("the window shows a file as open that does not read: " +
             DescribeReadError(error, Language::English));
    }
    const MenuDocument& read = result.value().document;
    const MenuDocument shown = window_->Document();
    if (const auto keyed = keyedMenus_.find(path); keyed != keyedMenus_.end()) {
        // Still as written: the names follow the lookup rules.
        const std::optional<std::string> companionBytes = ReadBytes(FromLocal(companion.path));
        // A later step may have rewritten, cut or replaced either file, while the expected names
        // belong to the bytes written then. If one differs, the general comparison below has to
        // do.
        if (bytes == keyed->second.menu && companionBytes == keyed->second.properties) {
            for (std::size_t i = 0; i < keyed->second.names.size(); ++i) {
                const std::string found =
                    i < shown.items.size() ? shown.items[i].name.text : "<none>";
                if (found != keyed->second.names[i]) {
                    Fail("item " + std::to_string(i) +
                         " of a file whose companion file has odd "
                         "entries shows " +
                         Describe(shown.items[i]) + ", the lookup gives \"" +
                         keyed->second.names[i] + "\"");
                }
            }
            ++counts_.keyedOpens;
        }
    }
    // Taking over the shown header makes Difference look at the rows alone; the header gets its
    // own, looser comparison after that.
    MenuDocument rows = read;
    rows.header = shown.header;
    if (std::string difference = Difference(rows, shown); !difference.empty()) {
        Fail("the rows shown differ from the file opened: " + difference);
    }
    const DocumentHeader& a = read.header;
    const DocumentHeader& b = shown.header;
    // The document keeps the name as read, bytes that are not UTF-8 (of a
    // broken companion file) too, so that a save gives them back; the name
    // edit holds text and shows them as replacement characters.
    const bool sameName =
        a.name == b.name &&
        (a.nameFromFunction || Control<QLineEdit>(window_.get(), kMenuNameEdit)->text() ==
                                   QString::fromStdString(a.name));
    // Of the two switches, the one that belongs to the kind of document is compared: names under
    // icons for menus, "Disable icons" for lists. The other one may differ.
    bool same = a.documentKind == b.documentKind && a.nameFromFunction == b.nameFromFunction &&
                sameName && a.iconEnabled == b.iconEnabled &&
                (a.documentKind == DocumentKind::Menu ? a.itemsNameUnderIcon == b.itemsNameUnderIcon
                                                      : a.disableIcons == b.disableIcons);
    if (a.iconEnabled) {
        // The icon list selects the first entry that begins with the name read.
        const QString prefix = QString::fromStdString(a.iconName);
        const QString selected = QString::fromStdString(b.iconName);
        bool any = false;
        for (std::string_view name : kBuiltinIconTable) {
            any = any || QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
                             .startsWith(prefix, Qt::CaseInsensitive);
        }
        // If no built-in name begins with the name read, the list must show no selection.
        // Otherwise any selected entry with that beginning passes, in upper or lower case.
        same =
            same && (any ? selected.startsWith(prefix, Qt::CaseInsensitive) : selected.isEmpty());
    }
    if (!same) {
        Fail("the header shown differs from the file opened: read " + Describe(a) + "; shown " +
             Describe(b));
    }
}

// Rules that hold after each step whatever the action was: views, title, commands, menus and check
// marks must agree with the state the window reports. A closed window is not looked at, since
// Restart deals with it.
void Monkey::CheckWindow() {
    MainWindow& w = *window_;
    if (!w.isVisible()) return;
    if (w.Items().Count() > static_cast<int>(kMaxRows) ||
        w.Softkeys().Count() > static_cast<int>(kMaxRows)) {
        Fail("a list holds more than 255 rows");
    }
    if (w.ItemView()->model()->rowCount() != w.Items().Count() ||
        w.SoftkeyView()->model()->rowCount() != w.Softkeys().Count()) {
        Fail("a list view shows another number of rows than the document holds");
    }
    for (const auto& [view, focused] : {std::pair{w.ItemView(), w.Items().Focused()},
                                        std::pair{w.SoftkeyView(), w.Softkeys().Focused()}}) {
        // A focus of -1 means that no row has it, and then the view's current row is of no
        // concern.
        if (focused >= 0 && view->currentIndex().row() != focused) {
            Fail("a list view's current row is not the focused row");
        }
    }
    if (!w.CommandAction(kCmdSaveAs)->isEnabled() &&
        (w.Items().Count() > 0 || w.Softkeys().Count() > 0)) {
        Fail("rows are shown while \"Save as...\" is grayed");
    }
    // "Save" of an untitled document runs "Save as...": both are enabled exactly when there is a
    // document.
    const bool hasDocument = w.CommandAction(kCmdSaveAs)->isEnabled();
    if (w.CommandAction(kCmdSave)->isEnabled() != hasDocument) {
        Fail("\"Save\" and \"Save as...\" are not enabled together");
    }
    QString title = caption_;
    // Without a document and a file the title is the bare caption.
    if (!w.CurrentFile().isEmpty() || hasDocument) {
        QString name =
            w.CurrentFile().isEmpty()
                ? QString(w.InterfaceLanguage() == Language::English ? "Untitled" : "Без имени")
                : QFileInfo(w.CurrentFile()).fileName();
        // In a Qt window title "[*]" marks the place of the modified sign, and doubling it shows
        // it literally. The window is expected to double it in file names, so the comparison does
        // the same.
        name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
        title = name + (w.IsModified() ? "*" : "") + QStringLiteral(" \u2014 ") + caption_;
    }
    if (w.windowTitle() != title) {
        Fail("the title is \"" + w.windowTitle().toStdString() + "\", expected \"" +
             title.toStdString() + "\"");
    }
    // The recent files: at most eight, none twice, each an entry of the menu.
    const RecentFiles& recent = w.RecentFileList();
    const std::set<std::string> distinct(recent.begin(), recent.end());
    const QList<QAction*> entries = w.RecentFilesMenu()->actions();
    // The set has dropped repeated paths, so a smaller size than the list's means that a file is
    // listed twice.
    if (recent.size() > kMaxRecentFiles || distinct.size() != recent.size() ||
        entries.size() != static_cast<qsizetype>(recent.size())) {
        Fail("the recent files are not at most eight distinct files, each in the menu");
    }
    for (std::size_t i = 0; i < recent.size(); ++i) {
        // The tool tip must hold the full path in the order of the list; DoRecentFile relies on it
        // to know which file it opens.
        if (entries[static_cast<qsizetype>(i)]->toolTip() != QString::fromStdString(recent[i])) {
            Fail("a recent files entry does not name its file");
        }
    }
    const Settings& settings = w.CurrentSettings();
    if (w.CommandAction(kCmdRussian)->isChecked() != (w.InterfaceLanguage() == Language::Russian) ||
        w.CommandAction(kCmdEnglish)->isChecked() != (w.InterfaceLanguage() == Language::English) ||
        w.CommandAction(kCmdSaveName)->isChecked() != settings.saveName.current ||
        w.CommandAction(kCmdSaveUrl)->isChecked() != settings.saveUrl.current) {
        Fail("a check mark of the menu bar does not show its setting");
    }
    // The two menu bars are told apart by their object names, 151 for English and 150 for the
    // other language.
    const QString bar = QString::number(w.InterfaceLanguage() == Language::English ? 151 : 150);
    if (w.Menu()->objectName() != bar) Fail("the menu bar is not that of the interface language");
}

// --- the run -------------------------------------------------------------------

int Monkey::Run() {
    // Lets the crash handlers and Fail reach the log from the first line on. The "start:" entry
    // has to be there before SetUp, since Note adds to the last entry.
    gLog = &log_;
    log_.push_back("start:");
    SetUp();
    StartWindow();
    Settle();
    // A file given at the first start is checked here, because no step has run yet that would do
    // so.
    if (!openedPath_.isEmpty() && window_->CurrentFile() == openedPath_) CheckOpened(openedPath_);
    CheckWindow();
    if (options_.verbose) std::printf("%s\n", log_.back().c_str());

    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (long step = 0;; ++step) {
        // The limit is on the step's number, so skipped steps count towards it. A reduced run so
        // still ends at the same step as the full one.
        if (options_.actions >= 0 && step >= options_.actions) break;
        if (elapsed() >= options_.seconds) break;
        bool skipped = false;
        for (const auto& [first, last] : options_.skip)
            skipped = skipped || (step >= first && step <= last);
        // Skipping draws no numbers. The steps that are left make the same draws as before, though
        // they may now find the window in another state.
        if (skipped) continue;
        Step(step);
    }
    const double seconds = elapsed();
    // The window is closed down while the prompter still exists, and before the questions are
    // counted.
    window_.reset();
    counts_.questions = prompter_.questions;
    std::printf(
        "monkey: seed %llu: %ld actions in %.0f s; saves: %ld written and checked, %ld failed as "
        "injected, %ld failed otherwise (%ld save commands); opens: %ld of %ld; dialogs: %ld real, "
        "%ld through the seam, %ld accepted; %ld errors shown, %ld questions; %ld restarts; %ld "
        "outside changes (%ld odd companion files opened)\n",
        static_cast<unsigned long long>(options_.seed), counts_.actions, seconds,
        counts_.savesWritten, counts_.savesInjected, counts_.savesFailedOther, counts_.saveCommands,
        counts_.opensDone, counts_.opensTried, counts_.realDialogs, counts_.seamDialogs,
        counts_.dialogsAccepted, counts_.errorsShown, counts_.questions, counts_.restarts,
        counts_.externalChanges, counts_.keyedOpens);
    // The log is a member of this Monkey and about to go. A crash during the clean-up then prints
    // the record without it.
    gLog = nullptr;
    return 0;
}

// --- reducing a failure ---------------------------------------------------------

std::string SkipList(const std::vector<bool>& kept) {
    // Lists the steps that are left out, in the form ParseRanges reads. With steps 0 and 3 of five
    // kept, the result is "1-2,4"; with all kept it is empty.
    std::string list;
    const long count = static_cast<long>(kept.size());
    for (long i = 0; i < count;) {
        if (kept[static_cast<std::size_t>(i)]) {
            ++i;
            continue;
        }
        long last = i;
        while (last + 1 < count && !kept[static_cast<std::size_t>(last + 1)]) ++last;
        if (!list.empty()) list += ",";
        list += last == i ? std::to_string(i) : std::to_string(i) + "-" + std::to_string(last);
        i = last + 1;
    }
    return list;
}

// Runs the seed up to step `target` without the steps `kept` leaves out, in
// a process of its own; the check that failed at `target`, or empty.
std::string FailureAt(const Options& options, long target, const std::vector<bool>& kept) {
    // A process of its own is needed because a failed check ends the program. The count is target
    // + 1 so that the step `target` itself still runs.
    QStringList arguments{"--seed", QString::number(options.seed), "--actions",
                          QString::number(target + 1)};
    if (const std::string skip = SkipList(kept); !skip.empty()) {
        arguments << "--skip" << QString::fromStdString(skip);
    }
    if (!options.database.empty()) arguments << "--db" << QString::fromStdString(options.database);
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QApplication::applicationFilePath(), arguments);
    // Waits without a time limit; the child ends by itself after its last step or at the failure.
    process.waitForFinished(-1);
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    // The same words PrintRecord writes, with this seed and step. A run that passes, or fails at
    // another step, does not contain them and gives an empty result.
    const QString head =
        QStringLiteral("MONKEY FAILURE (seed %1, step %2): ").arg(options.seed).arg(target);
    const qsizetype at = errors.indexOf(head);
    if (at < 0) return {};
    QString why = errors.mid(at + head.size());
    why = why.left(why.indexOf(QLatin1Char('\n')));
    // The check's own words, without the figures it adds after them.
    const qsizetype colon = why.indexOf(QStringLiteral(": "));
    // From "files changed although nothing was written: copy1.fs changed" this leaves the part
    // before the colon. The same check so counts as the same failure even if it names another file
    // in a shorter run.
    return (colon > 0 ? why.left(colon) : why).toStdString();
}

// Looks for a short run that still fails in the same way, by leaving out blocks of steps and
// repeating the run. The steps left need not be the fewest possible, as each block is tried once
// at each size.
int Reduce(const Options& options) {
    const long target = options.reduceTo;
    // One entry for each step before the target. The target itself is not among them and so cannot
    // be left out; steps the user already skips start as left out.
    std::vector<bool> kept(static_cast<std::size_t>(target), true);
    for (const auto& [first, last] : options.skip) {
        for (long i = first; i <= last && i < target; ++i)
            kept[static_cast<std::size_t>(i)] = false;
    }
    // The reference for the trials. If the run does not fail at the target step to begin with,
    // there is nothing to reduce.
    const std::string failure = FailureAt(options, target, kept);
    if (failure.empty()) {
        std::fprintf(stderr, "zelkor_monkey: seed %llu does not fail at step %ld\n",
                     static_cast<unsigned long long>(options.seed), target);
        return 2;
    }
    std::printf("reducing: \"%s\" at step %ld\n", failure.c_str(), target);
    // Leave out ever smaller runs of steps for as long as the failure stays.
    for (long chunk = std::max(1L, target / 2);; chunk = std::max(1L, chunk / 2)) {
        for (long start = 0; start < target; start += chunk) {
            std::vector<bool> trial = kept;
            bool any = false;
            for (long i = start; i < std::min(target, start + chunk); ++i) {
                any = any || trial[static_cast<std::size_t>(i)];
                trial[static_cast<std::size_t>(i)] = false;
            }
            // A block with no kept step is not run, since it would repeat the last accepted trial.
            // A trial is accepted only if the very same check fails; another failure at that step
            // does not count.
            if (any && FailureAt(options, target, trial) == failure) {
                kept = std::move(trial);
                std::printf("  %ld steps left\n",
                            static_cast<long>(std::count(kept.begin(), kept.end(), true)));
                std::fflush(stdout);
            }
        }
        if (chunk == 1) break;
    }
    const std::string skip = SkipList(kept);
    std::printf(
        "reduced to %ld steps before step %ld:\n  zelkor_monkey --seed %llu --replay-to %ld%s%s\n",
        static_cast<long>(std::count(kept.begin(), kept.end(), true)), target,
        static_cast<unsigned long long>(options.seed), target, skip.empty() ? "" : " --skip ",
        skip.c_str());
    return 0;
}

}  // namespace
}  // namespace zelkor::monkey

int main(int argc, char** argv) {
    using namespace zelkor;
    // Has to happen before QApplication is built, which is when Qt chooses its platform. A value
    // set by the user stays, so a run can be watched on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelkor"));
    const std::optional<monkey::Options> options = monkey::ParseOptions(app.arguments());
    if (!options) {
        std::fputs(monkey::kUsage, stderr);
        return 2;
    }
    // Reducing branches off before the crash record and the database are set up: this process just
    // starts others, which do both for themselves.
    if (options->reduceTo >= 0) {
        if (!options->seedGiven) {
            std::fputs(monkey::kUsage, stderr);
            return 2;
        }
        return monkey::Reduce(*options);
    }
    std::printf("monkey: seed %llu\n", static_cast<unsigned long long>(options->seed));
    std::fflush(stdout);
    // Set before the handlers are installed, so that even an early crash prints the seed that
    // repeats it.
    monkey::gSeed = options->seed;
    monkey::InstallCrashRecord();

    // The function database as the editor finds it: beside the executable,
    // else in the per-user folder or the shared data folder.
    const std::filesystem::path executableDir =
        QFile::encodeName(QApplication::applicationDirPath()).toStdString();
    const std::filesystem::path database = options->database.empty()
                                               ? FindFunctionDatabase(executableDir)
                                               : std::filesystem::path(options->database);
    if (database.empty()) {
        std::fputs("zelkor_monkey: no function database (zelkor.dbf) found\n", stderr);
        return 2;
    }
    const FunctionDatabase db = LoadFunctionDatabase(database);
    // The function list must not be empty, since keyed menus take its first entry without looking
    // and a new row is expected to hold one of its functions.
    if (!FunctionCountsMatch(db) || db.func.empty()) {
        std::fprintf(stderr, "zelkor_monkey: %s is not a usable function database\n",
                     database.string().c_str());
        return 2;
    }
    DeferStyleExtensionIcons();
    int code = 0;
    {
        // The inner block destroys the Monkey, with its window and temporary folder, while the
        // application and the database still exist.
        monkey::Monkey run(*options, db);
        code = run.Run();
    }
    return code;
}
