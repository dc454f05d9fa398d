#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QFrame>
#include <QString>
#include <QTimer>

#include "base/file_stamp.h"
#include "vocab/language.h"

class QLabel;
class QPushButton;

namespace zelkor {

// The stamps of the open menu file and its companion properties file.
struct PairStamps {
    FileStamp menu;
    FileStamp companion;  // exists: false while there is none
    friend bool operator==(const PairStamps&, const PairStamps&) = default;
};

// The stamps of the menu file `menuFile` and its companion now.
PairStamps StampsOf(const QString& menuFile);

// Looks at the stamps of the open menu file and its companion once a second
// and whenever the program becomes active again, and tells when another
// program changed either of them, naming the files that changed: in a bar
// above the softkeys' group box, with "Reload" and "Keep mine"; the window
// makes room for it there. The window's own saves do not count: a change
// counts only when the files' stamps differ from those the last open or save
// left. A document without unsaved changes is reloaded at once instead, and
// the bar says so for a moment.
//
// The stamps are polled rather than watched by the system: a watch keeps the
// folder locked against renaming and removal on Windows, and on Linux closing
// the watch waits for the kernel's grace period (about 15 ms) at every exit.
// Two stat calls a second cost nothing by comparison.
class DiskChangeBar : public QFrame {
    Q_OBJECT

public:
    // What the bar needs of the window.
    struct Window {
        std::function<PairStamps()> stampsKnown;  // as the last open or save left them
        std::function<bool()> modified;           // the document has unsaved changes
        // Opens the file again, keeping the selection; false when it failed
        // (and said why).
        std::function<bool()> reload;
        // The bar was shown, hidden or given another text: the window gives
        // it its room (HeightFor) or takes that room back.
        std::function<void()> makeRoom;
    };

    // A hidden bar, a child of the window `parent`.
    DiskChangeBar(QWidget* parent, Window window, Language language);

    // Looks after the pair of `menuFile` (empty: nothing); another file than
    // the one looked after hides the bar.
    void Watch(const QString& menuFile);
    // Relabels the bar in `language`.
    void SetLanguage(Language language);

    // Looks at the files' stamps now, as the poll does once it has seen them
    // change (after a short pause that lets a save in progress finish); while
    // a dialog is open over the window, again after the pause.
    void CheckFiles();

    // The height the bar needs at `width`, its text wrapped to fit.
    int HeightFor(int width) const;

    // The bar's buttons and text (tests).
    QPushButton* ReloadButton() const { return reload_; }
    QPushButton* KeepMineButton() const { return keepMine_; }
    QLabel* Text() const { return text_; }

private:
    enum class Shown { Nothing, Changed, Removed, Reloaded };
    void Show(Shown shown);
    // Starts a check when the stamps differ from those the last look saw.
    void Poll();

    Window window_;
    Language language_;
    QTimer poll_;
    QTimer settle_;  // lets a save in progress finish before the check
    QTimer notice_;  // hides the notice of a reload
    QString menuFile_;
    PairStamps seen_;  // as the last poll or check saw them
    // The stamps of the change "Keep mine" answered: it is not told again.
    std::optional<PairStamps> kept_;
    Shown shown_ = Shown::Nothing;
    // The names of the files the bar tells of (the menu file, its companion
    // or both), and whether they are all gone.
    std::vector<std::string> changedNames_;
    bool gone_ = false;
    QLabel* text_;
    QPushButton* reload_;
    QPushButton* keepMine_;
};

}  // namespace zelkor
