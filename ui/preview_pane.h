#pragma once

// The phone preview: the document drawn as the phone's screen shows it,
// 1 to 4 times the phone's pixels. The joystick's arrow keys and a click move
// the focus, Enter and a double click ask to edit the focused item (or, in a
// firmware folder, to follow its link); the scale comes from the context
// menu and Ctrl+wheel. While the window walks the folder's menus the pane
// shows the way above the screen, and the phone's back key (Backspace,
// Escape) and Ctrl+Enter ask to return and to open the menu shown. The pane keeps a copy of
// the document it shows: the window calls ShowDocument again after a change.

#include <filesystem>
#include <optional>
#include <string>

#include <QWidget>

#include "app/files/phone_files.h"
#include "app/preview/preview_layout.h"
#include "model/menu_document.h"
#include "ui/preview_pictures.h"
#include "vocab/function_database.h"
#include "vocab/language.h"

namespace zelkor {

class PreviewPane : public QWidget {
    Q_OBJECT

public:
    explicit PreviewPane(QWidget* parent = nullptr);

    // Shows `document` with the item `focus` focused (kept within the items),
    // names in `language` by `db`, which must outlive the pane or the next
    // call; picture files are looked for in the folder of `menuFilePath`
    // (empty: an unsaved document, whose picture files show as missing).
    // Emits nothing.
    void ShowDocument(const MenuDocument& document, const FunctionDatabase& db, Language language,
                      int focus, const std::string& menuFilePath);

    // Focuses item `index` (kept within the items) without a signal, as when
    // the window's list moves its focus.
    void SetFocusedItem(int index);
    // The focused item, -1 without items.
    int FocusedItem() const { return layout_.focus; }

    // 1 to 4 screen pixels per phone pixel; others are kept within. Emits
    // scaleChanged when the scale changes.
    void SetScale(int scale);
    int Scale() const { return scale_; }

    // The folder picture files are looked for in; empty for an unsaved document.
    std::filesystem::path PictureFolder() const {
        return files_ ? files_->Root() : std::filesystem::path();
    }

    // What is shown, in phone pixels.
    const PreviewLayout& Layout() const { return layout_; }

    // The way of menus walked, shown above the screen ("main.fs > tools.fs");
    // empty: the document itself is shown, and Backspace, Escape and
    // Ctrl+Enter are the window's.
    void SetWay(const QString& way);
    const QString& Way() const { return way_; }
    // A notice over the screen, as the phone shows one, until the next key
    // or click.
    void ShowNotice(const QString& text);
    const QString& Notice() const { return notice_; }
    // The item under the pane's point `position`, or -1.
    int ItemAtPosition(QPoint position) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void scaleChanged(int scale);
    // The user moved the focus to item `index` (joystick or click).
    void focusChanged(int index);
    // The user asked to edit item `index` (Enter or a double click).
    void editRequested(int index);
    // While a way is shown: the phone's back key, and Ctrl+Enter.
    void backRequested();
    void openShownRequested();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Relayout(int focus);
    // Focuses `index` as the user asked: relaid, repainted, signalled.
    void FocusByUser(int index);
    // The top left corner of the screen in the pane.
    QPoint ScreenOrigin() const;

    MenuDocument document_;
    const FunctionDatabase* db_ = nullptr;
    Language language_ = Language::English;
    std::optional<PhoneFiles> files_;
    PreviewLayout layout_;
    PreviewPictures pictures_;
    int scale_ = 2;
    QString way_;
    QString notice_;
};

}  // namespace zelkor
