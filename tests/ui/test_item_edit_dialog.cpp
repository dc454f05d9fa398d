/*
 * Drives the item edit dialog as a user would and checks the item it hands back. Most tests follow
 * one path: build a stored row with Item or start from none, open the dialog through Open or
 * OpenRow, click, choose and type by control id, press Ok, then compare the result as list cells,
 * kinds or a whole row. The database, the unlisted kind, the loaded row and the phone root are
 * shared members that feed the dialog's context, so a test sets them before opening and init
 * restores them. Messages and file choices go through the scripted prompter, so no real message
 * box blocks a test.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/texts/row_cells.h"
#include "edit_dialog_test_support.h"
#include "res/control_ids.h"
#include "res/dialog_layout.h"
#include "scripted_prompter.h"
#include "ui/dialog_builder.h"
#include "ui/document_files.h"
#include "ui/force_xml_extension.h"
#include "ui/item_edit_dialog.h"
#include "ui/pictures.h"
#include "ui/prompter.h"

using namespace zelkor;
using namespace zelkor::testing;

// The enums are used as column types, and QVariant needs them declared as metatypes. The macro
// specialises a Qt template, so the lines stand at global scope, before the anonymous namespace.
Q_DECLARE_METATYPE(zelkor::Language)
Q_DECLARE_METATYPE(zelkor::DocumentKind)
Q_DECLARE_METATYPE(zelkor::NameKind)

namespace {

// Gives the shown texts in list order with duplicates kept, so a comparison also covers the
// sorting and entries that look alike.
QStringList ItemTexts(QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    return texts;
}

// An item as a file stores it, from its stored texts: name, function,
// animated, static and submenu icon (empty: none), portal control ("Enable"
// or "Disable", then "TRUE" or "FALSE") and hide ("Yes" or empty); and the
// kinds of name, function, animated, static and submenu icon.
ItemRow Item(const QStringList& stored, unsigned name, unsigned function, unsigned anim,
             unsigned stat, unsigned submenu) {
    // QStringList::value gives an empty string past the end, so a short list is allowed.
    // Item({"Mine", "x.bin"}, ...) has a name and a function, empty icon texts, no submenu icon,
    // no portal control and no hide mark.
    ItemRow item;
    item.name = {static_cast<NameKind>(name), stored.value(0).toStdString()};
    item.function = {static_cast<FunctionKind>(function), stored.value(1).toStdString()};
    item.animIcon = {static_cast<IconKind>(anim), stored.value(2).toStdString()};
    item.staticIcon = {static_cast<IconKind>(stat), stored.value(3).toStdString()};
    // The text alone decides whether there is a submenu icon; the kind is stored either way. A row
    // can therefore hold kind 1 with no submenu icon.
    item.hasSubmenuIcon = !stored.value(4).isEmpty();
    item.submenuIcon = {static_cast<IconKind>(submenu), stored.value(4).toStdString()};
    item.portalControl = stored.value(5) == "Enable";
    // "TRUE" counts only together with "Enable", so an item built here is never active without
    // portal control.
    item.activeIfPortal = item.portalControl && stored.value(6) == "TRUE";
    item.hide = stored.value(7) == "Yes";
    return item;
}

// A PNG file of one colour.
void WritePng(const QString& path, Qt::GlobalColor color) {
    // QImage::save does not create folders, so the path down to the file is made first.
    QDir().mkpath(QFileInfo(path).path());
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(color);
    // QVERIFY returns from this helper only. The test is marked as failed, but its caller goes on
    // with the next statement.
    QVERIFY(image.save(path, "PNG"));
}

// The colour at the middle of the picture a preview area shows.
QColor CenterOf(QWidget* dialog, int preview) {
    // The pictures written by WritePng have one colour, so one pixel identifies them at whatever
    // size the preview draws them. The middle also keeps clear of the edges.
    const QImage image = Find<QLabel>(dialog, preview)->pixmap().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// The browse button beside edit `id`.
QPushButton* BrowseOf(QWidget* dialog, int id) {
    // The button has no control id of its own. It is found by its object name, which is that of
    // the edit with "Browse" appended, so renaming either one breaks this lookup.
    auto* button =
        dialog->findChild<QPushButton*>(Find<QLineEdit>(dialog, id)->objectName() + "Browse");
    // qFatal ends the run with the id in the message, so callers can use the returned pointer
    // without a check.
    if (button == nullptr) qFatal("no browse button beside %d", id);
    return button;
}

// Expected kinds pass through the same KindsOf as the results, so both sides share one format. The
// texts are left empty because only the kinds matter here. The loading tests split such a string
// at '/' to get the five numbers back, in the order of these parameters.
QString Kinds(unsigned name, unsigned function, unsigned anim, unsigned stat, unsigned submenu) {
    return KindsOf(Item({}, name, function, anim, stat, submenu));
}

}  // namespace

// The fixture keeps what the dialog's context points to, so these members outlive the dialogs,
// which are locals of the tests. Qt Test uses one object for all tests, which is why state must be
// reset between them.
class ItemEditDialogTest : public QObject {
    Q_OBJECT

private:
    // Lives from initTestCase to cleanupTestCase. Between tests its records are cleared rather
    // than the object replaced.
    std::unique_ptr<ScriptedPrompter> prompter_;
    // The dialog gets the address of this member. A test that wants other functions assigns it
    // before Open, because the function list is already filled when the dialog opens.
    FunctionDatabase db_ = SampleDatabase();
    // The dialog writes here the kind of a loaded link that its list has no entry for. The slot
    // belongs to the caller and keeps its value after the dialog is gone.
    FunctionKind unlistedKind_ = FunctionKind::PhoneFunction;
    // Decides between the two modes of Open: empty means a new item, a value means that row is
    // loaded. It stays set until it is reset, so a second Open in the same test loads the same row
    // again.
    std::optional<ItemRow> existing_;
    // The local folder that stands for the phone's file system. It goes into the context when the
    // dialog is opened, so it has to be set before that.
    std::filesystem::path phoneRoot_ = ".";

    // Opens the dialog for a new item, or for existing_ when it holds one.
    std::unique_ptr<ItemEditDialog> Open(Language language, DocumentKind documentKind,
                                         bool disableIcons = false) {
        // Two of the fields are addresses of members: the database the dialog reads and the slot
        // it writes the unlisted kind to.
        EditDialogContext context{language, documentKind,   disableIcons,
                                  &db_,     &unlistedKind_, phoneRoot_};
        // A null row asks for a new item. The dialog is shown at once because visibility is part
        // of what PressOk checks.
        auto dialog = std::make_unique<ItemEditDialog>(context, existing_ ? &*existing_ : nullptr);
        dialog->show();
        return dialog;
    }

    // Opens the dialog on an existing row, as the main window does for Edit.
    std::unique_ptr<ItemEditDialog> OpenRow(DocumentKind documentKind, const ItemRow& item,
                                            Language language = Language::English) {
        // The row is copied into the member first, since Open passes on its address. The caller's
        // item may be a temporary, as in most tests here.
        existing_ = item;
        return Open(language, documentKind);
    }

    // Ok on the dialog; true when it ended as accepted, with its item.
    bool PressOk(ItemEditDialog& dialog) {
        // Clicks the real button, so the dialog's own checks run. A refused Ok leaves the dialog
        // visible and without a result and gives false; the tests then look at the prompter for
        // the message.
        Click(&dialog, kOkButton);
        return dialog.result() == QDialog::Accepted && !dialog.isVisible() &&
               dialog.Result().has_value();
    }

    // The cells the item list shows for `item` (in English unless `language` says otherwise).
    QStringList Cells(const ItemRow& item, DocumentKind documentKind,
                      Language language = Language::English) const {
        // Gives eight cells in column order: name, function, animated icon, static icon, submenu
        // icon, portal control, active if portal, hide. Ids known to the database or the icon
        // tables appear as display names, so F_CALC shows as "Calculator", while unknown ids
        // appear as they are stored.
        QStringList cells;
        for (const std::string& cell :
             ItemCells(item, DisplayContext{db_, language, documentKind})) {
            cells << Q(cell);
        }
        return cells;
    }

private slots:
    void initTestCase() { prompter_ = std::make_unique<ScriptedPrompter>(); }
    void cleanupTestCase() { prompter_.reset(); }
    // Qt Test calls this before each test function and again before each data row. The tests that
    // loop over their own cases call it themselves, so that messages and loaded rows of one case
    // do not reach the next. phoneFileKinds is not cleared, so a test should look at its last
    // entry.
    void init() {
        prompter_->errors.clear();
        unlistedKind_ = FunctionKind::PhoneFunction;
        existing_.reset();
        db_ = SampleDatabase();
        phoneRoot_ = ".";
        prompter_->phoneFile.clear();
        prompter_->phoneStartFolders.clear();
    }

    // Compares the two layout tables directly, without building a dialog. The sizes must agree,
    // while some widths differ with the length of the texts.
    void layoutsDifferWhereTheLanguagesDo() {
        const DialogLayout* russian = FindEditDialogLayout(kItemEditRussianLayoutId);
        const DialogLayout* english = FindEditDialogLayout(kItemEditEnglishLayoutId);
        QVERIFY(russian && english);
        // An id that is not an edit dialog layout gives a null pointer rather than a default
        // layout.
        QCOMPARE(FindEditDialogLayout(103), nullptr);
        QCOMPARE(russian->controls.size(), english->controls.size());
        QCOMPARE(english->controls.back().id, kHideCheck);
        QCOMPARE(english->controls.back().width, 126);
        QCOMPARE(russian->controls[24].id, kHideCheck);
        // Looks a control up by its id, so the width checks do not depend on the order of the
        // table. The id has to be in the layout, because the search result is used directly.
        auto width = [](const DialogLayout* layout, int id) {
            return std::find_if(layout->controls.begin(), layout->controls.end(),
                                [id](const ControlLayout& c) { return c.id == id; })
                ->width;
        };
        QCOMPARE(width(russian, kStaticIconFileRadio), 65);
        QCOMPARE(width(english, kStaticIconFileRadio), 63);
        QCOMPARE(width(english, kSubmenuIconFileRadio), 66);
        // Checked for the Russian table: each radio button begins a group of its own. Unchecking
        // its partner therefore cannot be left to a shared group, and reactionsToClicks checks
        // that it happens.
        for (const ControlLayout& c : russian->controls) {
            if (c.kind == ControlKind::RadioButton) QVERIFY(c.flags & kGroupStart);
        }
    }

    // The framed panel and the group boxes lie over some controls; a click
    // still reaches the control under the pointer.
    void clicksReachEveryControl_data() {
        QTest::addColumn<Language>("language");
        QTest::newRow("104") << Language::Russian;
        QTest::newRow("105") << Language::English;
    }
    // Runs in both languages because the two layouts place and size controls differently.
    void clicksReachEveryControl() {
        QFETCH(Language, language);
        auto dialog = Open(language, DocumentKind::Menu);
        for (QWidget* control : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Labels do not take part in clicks, and widgets without an object name do not come
            // from a layout entry the test could name in a failure.
            if (control->objectName().isEmpty() || qobject_cast<QLabel*>(control)) continue;
            // childAt returns the deepest visible widget at the point. That may be a part inside
            // the control, hence the ancestor test below. A control that lies beneath another one
            // yields the other widget and fails.
            QWidget* hit = dialog->childAt(control->geometry().center());
            QVERIFY2(hit == control || control->isAncestorOf(hit),
                     qPrintable(control->objectName()));
        }
    }

    // Covers both document kinds in both languages, because the icon list depends on the kind. A
    // menu shows translated names for its standard menus, while a list shows the icon ids
    // themselves, so its expected icon is the same in both languages.
    void newItemAcceptedAtOnce_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<DocumentKind>("documentKind");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("iconId");  // the first standard menu: one id for both icons
        QTest::newRow("menu, English") << Language::English << DocumentKind::Menu << "alarm clock"
                                       << "Address book"
                                       << "CNCT_PREFRDBOOK";
        QTest::newRow("menu, Russian") << Language::Russian << DocumentKind::Menu << "Будильник"
                                       << "Адресн книга"
                                       << "CNCT_PREFRDBOOK";
        QTest::newRow("list, English") << Language::English << DocumentKind::List << "alarm clock"
                                       << "I_HL_Calculator"
                                       << "I_HL_Calculator";
        QTest::newRow("list, Russian") << Language::Russian << DocumentKind::List << "Будильник"
                                       << "I_HL_Calculator"
                                       << "I_HL_Calculator";
    }
    void newItemAcceptedAtOnce() {
        QFETCH(Language, language);
        QFETCH(DocumentKind, documentKind);
        QFETCH(QString, function);
        QFETCH(QString, icon);
        QFETCH(QString, iconId);
        auto dialog = Open(language, documentKind);
        // A new item starts with the first entry of the function list selected, which is what
        // makes Ok work without any entry by the user.
        QCOMPARE(Find<QComboBox>(dialog.get(), kFunctionList)->currentText(), function);
        QVERIFY(PressOk(*dialog));
        QVERIFY(prompter_->errors.isEmpty());
        const ItemRow& item = *dialog->Result();
        // The name has kind 2, meaning it follows the function; the function is a standard one and
        // both icons come from the lists.
        QCOMPARE(KindsOf(item), Kinds(2, 0, 1, 1, 0));
        // The item keeps ids, never the text shown in the list. This lets the same file appear in
        // either language.
        QCOMPARE(Q(item.name.text), QString("F_ALARM"));
        QCOMPARE(Q(item.function.text), QString("F_ALARM"));
        QCOMPARE(Q(item.animIcon.text), iconId);
        QCOMPARE(Q(item.staticIcon.text), iconId);
        QVERIFY(!item.hasSubmenuIcon);
        // The name cell equals the function cell because both hold F_ALARM, which is looked up for
        // display in the chosen language.
        QCOMPARE(Cells(item, documentKind, language),
                 (QStringList{function, function, icon, icon, "", "Disable", "", ""}));
    }

    void disableIconsEmptiesBothIcons() {
        // The last argument switches icons off. Both choices of each icon, list and file, must
        // then be out of reach.
        auto dialog = Open(Language::English, DocumentKind::List, true);
        for (int id :
             {kAnimIconListRadio, kAnimIconList, kAnimIconFileRadio, kAnimIconFileEdit,
              kStaticIconListRadio, kStaticIconList, kStaticIconFileRadio, kStaticIconFileEdit}) {
            QVERIFY2(!Find<QWidget>(dialog.get(), id)->isEnabled(),
                     qPrintable(QString::number(id)));
        }
        QVERIFY(PressOk(*dialog));
        const ItemRow& item = *dialog->Result();
        // Ok goes through although both icon texts are empty. With icons enabled an empty file
        // name is refused, see refusedOkShowsFirstFailure, so that check must not apply here. The
        // kinds remain Standard.
        QCOMPARE(Q(item.animIcon.text), QString());
        QCOMPARE(Q(item.staticIcon.text), QString());
        QCOMPARE(item.animIcon.kind, IconKind::Standard);
        QCOMPARE(item.staticIcon.kind, IconKind::Standard);
    }

    // Control states after opening and a series of clicks.
    void reactionsToClicks_data() {
        // A row names only the controls it is about. An empty list checks nothing, so a control
        // absent from both the enabled and the disabled column is simply not looked at.
        QTest::addColumn<DocumentKind>("documentKind");
        QTest::addColumn<bool>("disableIcons");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QList<int>>("enabled");
        QTest::addColumn<QList<int>>("disabled");
        QTest::addColumn<QList<int>>("checked");
        QTest::addColumn<QList<int>>("unchecked");
        const auto menu = DocumentKind::Menu;
        // The full starting state: standard function, icons from the lists, no other options. The
        // later rows start from this state, so a change of the defaults shows up here first.
        QTest::newRow("opened in a menu")
            << menu << false << QList<int>{}
            << QList<int>{kStandardFunctionRadio,
                          kFunctionList,
                          kLinkFunctionRadio,
                          kOtherNameCheck,
                          kAnimIconListRadio,
                          kAnimIconList,
                          kAnimIconFileRadio,
                          kStaticIconListRadio,
                          kStaticIconList,
                          kStaticIconFileRadio,
                          kSubmenuIconCheck,
                          kPortalCheck,
                          kHideCheck}
            << QList<int>{kLinkKindList,      kLinkTargetEdit,       kNameEdit,
                          kAnimIconFileEdit,  kStaticIconFileEdit,   kSubmenuIconListRadio,
                          kSubmenuIconList,   kSubmenuIconFileRadio, kSubmenuIconFileEdit,
                          kActiveIfPortalList}
            << QList<int>{kStandardFunctionRadio, kAnimIconListRadio, kStaticIconListRadio,
                          kSubmenuIconListRadio}
            << QList<int>{kLinkFunctionRadio,    kAnimIconFileRadio, kStaticIconFileRadio,
                          kSubmenuIconFileRadio, kOtherNameCheck,    kSubmenuIconCheck,
                          kPortalCheck,          kHideCheck};
        // A list document has no submenu icon, so its check box is disabled together with
        // everything that depends on it. The animated and static icon controls work as in a menu.
        QTest::newRow("opened in a list")
            << DocumentKind::List << false << QList<int>{}
            << QList<int>{kAnimIconListRadio,   kAnimIconList,   kAnimIconFileRadio,
                          kStaticIconListRadio, kStaticIconList, kStaticIconFileRadio}
            << QList<int>{kSubmenuIconCheck, kSubmenuIconListRadio, kSubmenuIconList,
                          kSubmenuIconFileRadio, kSubmenuIconFileEdit}
            << QList<int>{} << QList<int>{kSubmenuIconCheck};
        // Hide applies to standard functions only, so choosing a link disables its box along with
        // the function list.
        QTest::newRow("function: other")
            << menu << false << QList<int>{kLinkFunctionRadio}
            << QList<int>{kLinkKindList, kLinkTargetEdit} << QList<int>{kFunctionList, kHideCheck}
            << QList<int>{kLinkFunctionRadio} << QList<int>{kStandardFunctionRadio};
        QTest::newRow("function: standard again")
            << menu << false << QList<int>{kLinkFunctionRadio, kStandardFunctionRadio}
            << QList<int>{kFunctionList, kHideCheck} << QList<int>{kLinkKindList, kLinkTargetEdit}
            << QList<int>{kStandardFunctionRadio} << QList<int>{kLinkFunctionRadio};
        // Both buttons are already checked when clicked. A handler that toggled instead of
        // selecting would leave the pair unchecked or switch to the file edit.
        QTest::newRow("a checked radio button stays checked")
            << menu << false << QList<int>{kStandardFunctionRadio, kAnimIconListRadio}
            << QList<int>{kFunctionList, kAnimIconList}
            << QList<int>{kLinkTargetEdit, kAnimIconFileEdit}
            << QList<int>{kStandardFunctionRadio, kAnimIconListRadio}
            << QList<int>{kLinkFunctionRadio, kAnimIconFileRadio};
        QTest::newRow("other name")
            << menu << false << QList<int>{kOtherNameCheck} << QList<int>{kNameEdit} << QList<int>{}
            << QList<int>{kOtherNameCheck} << QList<int>{};
        // The second click must disable the edit again, which shows that the state follows the box
        // and not just the first click.
        QTest::newRow("other name off again")
            << menu << false << QList<int>{kOtherNameCheck, kOtherNameCheck} << QList<int>{}
            << QList<int>{kNameEdit} << QList<int>{} << QList<int>{kOtherNameCheck};
        QTest::newRow("animated icon: file")
            << menu << false << QList<int>{kAnimIconFileRadio} << QList<int>{kAnimIconFileEdit}
            << QList<int>{kAnimIconList} << QList<int>{kAnimIconFileRadio}
            << QList<int>{kAnimIconListRadio};
        QTest::newRow("animated icon: list again")
            << menu << false << QList<int>{kAnimIconFileRadio, kAnimIconListRadio}
            << QList<int>{kAnimIconList} << QList<int>{kAnimIconFileEdit}
            << QList<int>{kAnimIconListRadio} << QList<int>{kAnimIconFileRadio};
        QTest::newRow("static icon: file")
            << menu << false << QList<int>{kStaticIconFileRadio} << QList<int>{kStaticIconFileEdit}
            << QList<int>{kStaticIconList} << QList<int>{kStaticIconFileRadio}
            << QList<int>{kStaticIconListRadio};
        // The list is the default source, so checking the box enables both radio buttons and the
        // list, but not yet the file edit.
        QTest::newRow("submenu icon on")
            << menu << false << QList<int>{kSubmenuIconCheck}
            << QList<int>{kSubmenuIconListRadio, kSubmenuIconFileRadio, kSubmenuIconList}
            << QList<int>{kSubmenuIconFileEdit}
            << QList<int>{kSubmenuIconCheck, kSubmenuIconListRadio}
            << QList<int>{kSubmenuIconFileRadio};
        QTest::newRow("submenu icon: file")
            << menu << false << QList<int>{kSubmenuIconCheck, kSubmenuIconFileRadio}
            << QList<int>{kSubmenuIconListRadio, kSubmenuIconFileRadio, kSubmenuIconFileEdit}
            << QList<int>{kSubmenuIconList} << QList<int>{kSubmenuIconFileRadio}
            << QList<int>{kSubmenuIconListRadio};
        // Three clicks: on, file, off. All four dependent controls end up disabled, yet the file
        // button keeps its mark, so the choice is remembered while it has no effect.
        QTest::newRow("submenu icon off keeps the choice")
            << menu << false
            << QList<int>{kSubmenuIconCheck, kSubmenuIconFileRadio, kSubmenuIconCheck}
            << QList<int>{}
            << QList<int>{kSubmenuIconListRadio, kSubmenuIconFileRadio, kSubmenuIconFileEdit,
                          kSubmenuIconList}
            << QList<int>{kSubmenuIconFileRadio}
            << QList<int>{kSubmenuIconCheck, kSubmenuIconListRadio};
        // The fourth click switches the submenu icon back on. The remembered file choice must
        // decide which control wakes up: the edit is enabled and the list stays disabled.
        QTest::newRow("submenu icon on again with the file")
            << menu << false
            << QList<int>{kSubmenuIconCheck, kSubmenuIconFileRadio, kSubmenuIconCheck,
                          kSubmenuIconCheck}
            << QList<int>{kSubmenuIconFileEdit} << QList<int>{kSubmenuIconList}
            << QList<int>{kSubmenuIconCheck, kSubmenuIconFileRadio} << QList<int>{};
        QTest::newRow("portal control")
            << menu << false << QList<int>{kPortalCheck} << QList<int>{kActiveIfPortalList}
            << QList<int>{} << QList<int>{kPortalCheck} << QList<int>{};
        QTest::newRow("portal control off")
            << menu << false << QList<int>{kPortalCheck, kPortalCheck} << QList<int>{}
            << QList<int>{kActiveIfPortalList} << QList<int>{} << QList<int>{kPortalCheck};
        // The box is disabled but still checked. The mark is dropped only when the item is made,
        // as the case "hide checked, then a link" in acceptedEntries shows; going back to a
        // standard function can thus bring it back.
        QTest::newRow("hide keeps its mark under a link")
            << menu << false << QList<int>{kHideCheck, kLinkFunctionRadio} << QList<int>{}
            << QList<int>{kHideCheck} << QList<int>{kHideCheck} << QList<int>{};
    }
    void reactionsToClicks() {
        QFETCH(DocumentKind, documentKind);
        QFETCH(bool, disableIcons);
        QFETCH(QList<int>, clicks);
        QFETCH(QList<int>, enabled);
        QFETCH(QList<int>, disabled);
        QFETCH(QList<int>, checked);
        QFETCH(QList<int>, unchecked);
        auto dialog = Open(Language::English, documentKind, disableIcons);
        // The clicks run in the given order, and the states are read once after the last of them.
        for (int id : clicks) Click(dialog.get(), id);
        for (int id : enabled) {
            // The control id goes into the failure message, since the loop's line number alone
            // would not tell which control was wrong.
            QVERIFY2(Find<QWidget>(dialog.get(), id)->isEnabled(), qPrintable(QString::number(id)));
        }
        for (int id : disabled) {
            QVERIFY2(!Find<QWidget>(dialog.get(), id)->isEnabled(),
                     qPrintable(QString::number(id)));
        }
        for (int id : checked) {
            QVERIFY2(Find<QAbstractButton>(dialog.get(), id)->isChecked(),
                     qPrintable(QString::number(id)));
        }
        for (int id : unchecked) {
            QVERIFY2(!Find<QAbstractButton>(dialog.get(), id)->isChecked(),
                     qPrintable(QString::number(id)));
        }
    }

    void linkKindsStoreTheirKindAndTarget_data() {
        // Position is the place in the drop-down list and kind is the number stored in the item.
        // The two orders differ: positions 0, 1, 2 and 3 store the kinds 2, 1, 5 and 3, so neither
        // may be used for the other.
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<unsigned>("kind");
        QTest::newRow("FS-file") << 0 << "menu.fs"
                                 << "menu.xml" << 2u;
        // The dot belongs to the folder, so it must not be taken for the start of an extension:
        // .xml is appended to the name and "data.old" stays whole.
        QTest::newRow("FS-file in a dotted folder") << 0 << "data.old\\menu"
                                                    << "data.old\\menu.xml" << 2u;
        QTest::newRow("JAR-file") << 1 << "game.jar"
                                  << "game.jar" << 1u;
        // The address ends in .fs but is kept as typed. Only the first list entry, FS-file,
        // changes the extension.
        QTest::newRow("Bookmark") << 2 << "http://wap.example/a.fs"
                                  << "http://wap.example/a.fs" << 5u;
        QTest::newRow("Phone number") << 3 << "+4989123"
                                      << "+4989123" << 3u;
    }
    void linkKindsStoreTheirKindAndTarget() {
        QFETCH(int, position);
        QFETCH(QString, target);
        QFETCH(QString, stored);
        QFETCH(unsigned, kind);
        auto dialog = Open(Language::English, DocumentKind::Menu);
        QCOMPARE(ItemTexts(Find<QComboBox>(dialog.get(), kLinkKindList)),
                 (QStringList{"FS-file", "JAR-file", "Bookmark", "Phone number"}));
        // The kind list and the target edit are disabled until the link button is chosen, so this
        // click has to come first.
        Click(dialog.get(), kLinkFunctionRadio);
        Choose(dialog.get(), kLinkKindList, position);
        Type(dialog.get(), kLinkTargetEdit, target);
        QVERIFY(PressOk(*dialog));
        const ItemRow& item = *dialog->Result();
        QCOMPARE(Q(item.function.text), stored);
        QCOMPARE(static_cast<unsigned>(item.function.kind), kind);
        // The name was not touched, so it still follows the selection in the function list,
        // although that list is disabled while a link is chosen. The result is F_ALARM beside a
        // link target.
        QCOMPARE(item.name.kind, NameKind::FunctionId);
        QCOMPARE(Q(item.name.text), QString("F_ALARM"));
        QCOMPARE(Cells(item, DocumentKind::Menu).at(kItemNameColumn), QString("alarm clock"));
    }

    // A refused Ok shows exactly the first failing field's message and
    // leaves the dialog open without a result.
    void refusedOkShowsFirstFailure() {
        // The cases hold functions, which do not fit a QVariant column without extra declarations,
        // so the test loops over them itself. The text in what names the case in a failure.
        struct Case {
            const char* what;
            Language language;
            DocumentKind documentKind;
            std::function<void(QWidget*)> enter;
            QString message;
        };
        // The forced extension needs four characters: 252 + 4 = 256, one more than the 255 that
        // fit.
        const QString tooLong(252, 'x');
        const std::vector<Case> cases = {
            {"empty name and empty target", Language::English, DocumentKind::Menu,
             [](QWidget* d) {
                 // Name and target are both empty here. Only the name is reported, so the name is
                 // checked before the function.
                 Click(d, kOtherNameCheck);
                 Click(d, kLinkFunctionRadio);
             },
             "Need name!"},
            {"link with an empty target", Language::English, DocumentKind::Menu,
             [](QWidget* d) { Click(d, kLinkFunctionRadio); }, "Need function!"},
            {"Russian message", Language::Russian, DocumentKind::Menu,
             [](QWidget* d) { Click(d, kLinkFunctionRadio); }, "Не указана функция!"},
            {"empty animated icon file", Language::English, DocumentKind::Menu,
             [](QWidget* d) {
                 // Both icon files are empty, and the message is about the animated one, so it is
                 // checked before the static one.
                 Click(d, kAnimIconFileRadio);
                 Click(d, kStaticIconFileRadio);
             },
             "Need animated icon!"},
            {"empty static icon file", Language::English, DocumentKind::List,
             [](QWidget* d) { Click(d, kStaticIconFileRadio); }, "Need static icon!"},
            {"empty submenu icon file", Language::English, DocumentKind::Menu,
             [](QWidget* d) {
                 Click(d, kSubmenuIconCheck);
                 Click(d, kSubmenuIconFileRadio);
             },
             "Need submenu icon!"},
            {"FS-file target without room for .xml", Language::English, DocumentKind::Menu,
             [&](QWidget* d) {
                 // The target is not empty, so it passes the first check and fails only when .xml
                 // has to fit. The message says so instead of quietly cutting the path.
                 Click(d, kLinkFunctionRadio);
                 Type(d, kLinkTargetEdit, tooLong);
             },
             "The link target is too long."},
            {"the same in Russian", Language::Russian, DocumentKind::Menu,
             [&](QWidget* d) {
                 Click(d, kLinkFunctionRadio);
                 Type(d, kLinkTargetEdit, tooLong);
             },
             "Слишком длинный путь ссылки."},
        };
        for (const Case& c : cases) {
            // Clears the messages of the previous case. Without it the comparison with exactly one
            // message would fail from the second case on.
            init();
            auto dialog = Open(c.language, c.documentKind);
            c.enter(dialog.get());
            // The dialog has to stay usable after a refusal: still visible, and without a
            // half-made result.
            QVERIFY2(!PressOk(*dialog), c.what);
            QVERIFY2(dialog->isVisible(), c.what);
            QVERIFY2(!dialog->Result(), c.what);
            CASE_COMPARE(prompter_->errors, QStringList{c.message}, c.what);
        }
    }

    void emptyDatabaseRefusesTheName() {
        const FunctionDatabase empty;
        // The context uses a local database instead of db_. The phone root is not given and takes
        // its default, since no picture or file is looked up here.
        EditDialogContext context{Language::English, DocumentKind::Menu, false, &empty,
                                  &unlistedKind_};
        ItemEditDialog dialog(context, nullptr);
        dialog.show();
        // With no entry in the list there is no function the name could follow, so the name counts
        // as empty and is refused before the function is looked at.
        QCOMPARE(Find<QComboBox>(&dialog, kFunctionList)->count(), 0);
        QVERIFY(!PressOk(dialog));
        QCOMPARE(prompter_->errors, QStringList{"Need name!"});
    }

    // A row loaded and accepted without changes: the cells and kinds it keeps.
    void loadedRowAcceptedUnchanged_data() {
        // The columns separate what the file holds from what the list shows: stored has ids such
        // as F_CALC, cells has display names such as "Calculator". The two kinds columns show
        // where the dialog changes a kind on the way.
        QTest::addColumn<DocumentKind>("documentKind");
        QTest::addColumn<QStringList>("stored");  // as the file holds them: ids
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QStringList>("cells");  // what the list shows after Ok
        QTest::addColumn<QString>("keptKinds");
        const auto menu = DocumentKind::Menu;
        const auto list = DocumentKind::List;
        // Sets each field to something other than its default, with the animated icon from the
        // list and the static one from a file, so swapped fields would be noticed.
        QTest::newRow("every field")
            << menu << QStringList{"My name", "F_CALC",     "ELSE_INTRCAMERA",
                                   "pic.png", "I_HL_Setup", "Enable",
                                   "TRUE",    "Yes"}
            << Kinds(1, 0, 1, 0, 1) << QStringList{"My name",    "Calculator", "Camera", "pic.png",
                                                   "I_HL_Setup", "Enable",     "TRUE",   "Yes"}
            << Kinds(1, 0, 1, 0, 1);
        // Kind 0 is loaded as a typed name and stored as kind 1. The text itself does not change.
        QTest::newRow("name of kind 0 becomes typed")
            << menu
            << QStringList{"Typed", "F_ZED", "ELSE_INTRCAMERA", "ELSE_INTRCAMERA", "", "Disable",
                           "",      ""}
            << Kinds(0, 0, 1, 1, 0)
            << QStringList{"Typed", "Zed", "Camera", "Camera", "", "Disable", "", ""}
            << Kinds(1, 0, 1, 1, 0);
        // The id is not in the database, so it is shown and stored as it stands. The name has the
        // same id and keeps following the function with kind 2.
        QTest::newRow("name of kind 2 and an unknown function")
            << menu << QStringList{"F_UNKNOWN",
                                   "F_UNKNOWN",
                                   "STUP_SETPUPMENU",
                                   "STUP_SETPUPMENU",
                                   "",
                                   "Disable",
                                   "",
                                   ""}
            << Kinds(2, 0, 1, 1, 0)
            << QStringList{"F_UNKNOWN", "F_UNKNOWN", "Setup", "Setup", "", "Disable", "", ""}
            << Kinds(2, 0, 1, 1, 0);
        // A name of kind 3 is neither typed nor the function's id. It survives as long as nobody
        // clicks "Other name", see titleKeyName.
        QTest::newRow("name of kind 3 keeps its title key")
            << menu << QStringList{"com.siemens.mp.SATTitle",
                                   "F_ZED",
                                   "STUP_SETPUPMENU",
                                   "STUP_SETPUPMENU",
                                   "",
                                   "Disable",
                                   "",
                                   ""}
            << Kinds(3, 0, 1, 1, 0) << QStringList{"com.siemens.mp.SATTitle",
                                                   "Zed",
                                                   "Setup",
                                                   "Setup",
                                                   "",
                                                   "Disable",
                                                   "",
                                                   ""}
            << Kinds(3, 0, 1, 1, 0);
        // The dialog has no way to show a name of kind 5, so its text is given up. The name
        // follows the function instead: "odd" becomes the name of F_ZED, with kind 2.
        QTest::newRow("name of kind 5 gives way to the function's")
            << menu
            << QStringList{"odd", "F_ZED", "STUP_SETPUPMENU", "STUP_SETPUPMENU", "", "Disable",
                           "",    ""}
            << Kinds(5, 0, 1, 1, 0)
            << QStringList{"Zed", "Zed", "Setup", "Setup", "", "Disable", "", ""}
            << Kinds(2, 0, 1, 1, 0);
        QTest::newRow("unlisted link kind 7 through ???")
            << menu
            << QStringList{"Mine", "x.bin", "STUP_SETPUPMENU", "STUP_SETPUPMENU", "", "Disable",
                           "",     ""}
            << Kinds(1, 7, 1, 1, 0)
            << QStringList{"Mine", "x.bin", "Setup", "Setup", "", "Disable", "", ""}
            << Kinds(1, 7, 1, 1, 0);
        // Kind 13 is read as a bookmark too, but the list has a single bookmark entry, which
        // stores 5. The number therefore changes on Ok even though the user changed nothing.
        QTest::newRow("bookmark of kind 13 stored as 5")
            << menu << QStringList{"Mine",
                                   "http://a.example",
                                   "STUP_SETPUPMENU",
                                   "STUP_SETPUPMENU",
                                   "",
                                   "Disable",
                                   "",
                                   ""}
            << Kinds(1, 13, 1, 1, 0)
            << QStringList{"Mine", "http://a.example", "Setup", "Setup", "", "Disable", "", ""}
            << Kinds(1, 5, 1, 1, 0);
        // The stored row says "Yes", but the function is a link and hide applies to standard
        // functions only, so the last cell is empty afterwards.
        QTest::newRow("hide of a link is dropped")
            << menu
            << QStringList{"Mine", "a.jar", "STUP_SETPUPMENU", "STUP_SETPUPMENU", "", "Disable",
                           "",     "Yes"}
            << Kinds(1, 1, 1, 1, 0)
            << QStringList{"Mine", "a.jar", "Setup", "Setup", "", "Disable", "", ""}
            << Kinds(1, 1, 1, 1, 0);
        // FALSE must stay distinct from an unset value: with control enabled the cell shows
        // "FALSE", with control disabled it is empty.
        QTest::newRow("portal control FALSE")
            << menu << QStringList{"Mine", "F_ZED",  "STUP_SETPUPMENU", "STUP_SETPUPMENU",
                                   "",     "Enable", "FALSE",           ""}
            << Kinds(1, 0, 1, 1, 0)
            << QStringList{"Mine", "Zed", "Setup", "Setup", "", "Enable", "FALSE", ""}
            << Kinds(1, 0, 1, 1, 0);
        QTest::newRow("submenu icon typed in a menu")
            << menu << QStringList{"Mine",
                                   "F_ZED",
                                   "STUP_SETPUPMENU",
                                   "STUP_SETPUPMENU",
                                   "s.png",
                                   "Disable",
                                   "",
                                   ""}
            << Kinds(1, 0, 1, 1, 0)
            << QStringList{"Mine", "Zed", "Setup", "Setup", "s.png", "Disable", "", ""}
            << Kinds(1, 0, 1, 1, 0);
        // A list document has no submenu icon, so its text disappears from the cells. The kind,
        // here 1, is still the loaded one.
        QTest::newRow("submenu icon dropped in a list")
            << list
            << QStringList{"Mine", "F_ZED", "I_HL_Camera", "I_HL_Camera", "I_HL_Setup", "Disable",
                           "",     ""}
            << Kinds(1, 0, 1, 1, 1)
            << QStringList{"Mine", "Zed", "I_HL_Camera", "I_HL_Camera", "", "Disable", "", ""}
            << Kinds(1, 0, 1, 1, 1);
        // Neither text is an id from the list's icon table. They are kept as they are and not
        // replaced by the first entry, which would change the file without the user noticing.
        // "Camera" must not be matched to I_HL_Camera either.
        QTest::newRow("unknown icon names kept")
            << list << QStringList{"Mine", "F_ZED", "I_HL_Nothing", "Camera", "", "Disable", "", ""}
            << Kinds(1, 0, 1, 1, 0)
            << QStringList{"Mine", "Zed", "I_HL_Nothing", "Camera", "", "Disable", "", ""}
            << Kinds(1, 0, 1, 1, 0);
        // One entry of the menu table has two ids, one for the animated and one for the static
        // icon. Both cells show the same name.
        QTest::newRow("standard menus of T-Mobile")
            << menu
            << QStringList{"Mine", "F_ZED", "A_MM_Camera_TMO", "I_MM_Camera_TMO", "", "Disable",
                           "",     ""}
            << Kinds(1, 0, 1, 1, 0)
            << QStringList{"Mine", "Zed", "Camera T-Mobile", "Camera T-Mobile", "", "Disable",
                           "",     ""}
            << Kinds(1, 0, 1, 1, 0);
        // Ids have to match a table entry as a whole. I_MM_Camera_TMO_X starts with a known id but
        // is still unknown and is kept as plain text.
        QTest::newRow("unknown standard-menu ids kept")
            << menu
            << QStringList{"Mine", "F_ZED", "A_MM_Nothing", "I_MM_Camera_TMO_X", "", "Disable",
                           "",     ""}
            << Kinds(1, 0, 1, 1, 0)
            << QStringList{"Mine", "Zed", "A_MM_Nothing", "I_MM_Camera_TMO_X", "", "Disable",
                           "",     ""}
            << Kinds(1, 0, 1, 1, 0);
    }
    void loadedRowAcceptedUnchanged() {
        QFETCH(DocumentKind, documentKind);
        QFETCH(QStringList, stored);
        QFETCH(QString, kinds);
        QFETCH(QStringList, cells);
        QFETCH(QString, keptKinds);
        // Takes the string from Kinds apart again: "1/0/1/0/1" gives k[0] to k[4] for name,
        // function, animated, static and submenu icon.
        const QList<unsigned> k = [&] {
            QList<unsigned> numbers;
            for (const QString& n : kinds.split('/')) numbers << n.toUInt();
            return numbers;
        }();
        auto dialog = OpenRow(documentKind, Item(stored, k[0], k[1], k[2], k[3], k[4]));
        QVERIFY(PressOk(*dialog));
        QCOMPARE(prompter_->errors, QStringList());
        // Kinds and cells are compared separately because the cells do not show the kinds: a typed
        // name and a function's name can look alike in the list.
        QCOMPARE(KindsOf(*dialog->Result()), keptKinds);
        QCOMPARE(Cells(*dialog->Result(), documentKind), cells);
    }

    // Accepted without a change, the dialog gives back the very row it
    // loaded: ids stay ids, whatever names the database gives them.
    void unchangedRowComesBackAsLoaded_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<DocumentKind>("documentKind");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("kinds");
        // Each row is added once per language, since display names differ by language and a lookup
        // by name could succeed in one and fail in the other. The language goes into the row's
        // name to keep the names distinct.
        for (const Language language : {Language::English, Language::Russian}) {
            const char* in = language == Language::English ? "English" : "Russian";
            // Two functions share a display name in this database. A dialog that went from the
            // selected text back to an id would return the first one, F_CALC, instead of F_CALC_2.
            QTest::addRow("second of two functions named alike, %s", in)
                << language << DocumentKind::Menu << QStringList{"F_CALC_2",
                                                                 "F_CALC_2",
                                                                 "A_MM_Camera_TMO",
                                                                 "I_MM_Camera_TMO",
                                                                 "I_HL_Setup",
                                                                 "Enable",
                                                                 "TRUE",
                                                                 "Yes"}
                << Kinds(2, 0, 1, 1, 1);
            QTest::addRow("first of them, %s", in)
                << language << DocumentKind::Menu << QStringList{"F_CALC",
                                                                 "F_CALC",
                                                                 "CNCT_PREFRDBOOK",
                                                                 "CNCT_PREFRDBOOK",
                                                                 "",
                                                                 "Disable",
                                                                 "",
                                                                 ""}
                << Kinds(2, 0, 1, 1, 0);
            // The stored function text is "Calculator", which is also what F_CALC shows as. It
            // must not be turned into that id.
            QTest::addRow("function text equal to a display name, %s", in)
                << language << DocumentKind::Menu
                << QStringList{"Mine", "Calculator", "A_MM_Camera_TMO", "pic.png",
                               "",     "Enable",     "FALSE",           ""}
                << Kinds(1, 0, 1, 0, 0);
            // Here the name follows the function with kind 2, so both texts are at risk of being
            // taken for a display name.
            QTest::addRow("name and function texts equal to a display name, %s", in)
                << language << DocumentKind::List
                << QStringList{"Calculator", "Calculator", "I_HL_Camera", "I_HL_Setup", "",
                               "Disable",    "",           "Yes"}
                << Kinds(2, 0, 1, 1, 0);
        }
    }
    void unchangedRowComesBackAsLoaded() {
        QFETCH(Language, language);
        QFETCH(DocumentKind, documentKind);
        QFETCH(QStringList, stored);
        QFETCH(QString, kinds);
        // Has to be assigned before the dialog is opened, because the function list is filled from
        // it. The next init puts the sample database back.
        db_ = TwinNameDatabase();
        QList<unsigned> k;
        for (const QString& n : kinds.split('/')) k << n.toUInt();
        const ItemRow item = Item(stored, k[0], k[1], k[2], k[3], k[4]);
        auto dialog = OpenRow(documentKind, item, language);
        QVERIFY(PressOk(*dialog));
        QCOMPARE(prompter_->errors, QStringList());
        // Compares the whole item, not just its cells, since several different ids can show the
        // same text. The cells and kinds are only printed to make a failure readable.
        QVERIFY2(*dialog->Result() == item,
                 qPrintable(Cells(*dialog->Result(), documentKind).join('|') + " " +
                            KindsOf(*dialog->Result())));
    }

    // Picking an entry gives the id that entry stands for, also among
    // entries that show the same name.
    void pickedEntriesGiveTheirIds() {
        db_ = TwinNameDatabase();
        // The function text is not an id in the database but equals a display name, so it has to
        // get an entry of its own.
        existing_ =
            Item({"Mine", "Calculator", "A_MM_Camera_TMO", "I_MM_Camera_TMO"}, 1, 0, 1, 1, 0);
        auto dialog = Open(Language::English, DocumentKind::Menu);
        QComboBox* functions = Find<QComboBox>(dialog.get(), kFunctionList);
        // The loaded text stands for itself beside the two functions of that name.
        QCOMPARE(ItemTexts(functions),
                 (QStringList{"Calculator", "Calculator", "Calculator", "Zed"}));
        // The loaded text comes after the two database functions of the same name and is the
        // selected entry. Selecting by text would have found index 0.
        QCOMPARE(functions->currentIndex(), 2);
        // The order of the picks jumps about so that each one changes the selection, and it ends
        // at the loaded text, which must still be available after other entries were chosen.
        const struct {
            int position;
            const char* id;
        } picks[] = {{1, "F_CALC_2"}, {0, "F_CALC"}, {3, "F_ZED"}, {2, "Calculator"}};
        // The row was loaded with a typed name, so the box is checked and this single click clears
        // it.
        Click(dialog.get(), kOtherNameCheck);  // the name follows the function
        for (const auto& pick : picks) {
            Choose(dialog.get(), kFunctionList, pick.position);
            const QString what = QString::number(pick.position);
            QVERIFY2(PressOk(*dialog), qPrintable(what));
            CASE_COMPARE(Q(dialog->Result()->function.text), QString(pick.id), what);
            CASE_COMPARE(Q(dialog->Result()->name.text), QString(pick.id), what);
            QVERIFY2(dialog->Result()->name.kind == NameKind::FunctionId, qPrintable(what));
            // Ok closes the dialog, so it is shown again for the next pick. The same dialog must
            // give a fresh result each time instead of the first one.
            dialog->show();
        }

        // The standard menu lists give the animated and the static id.
        Choose(dialog.get(), kAnimIconList, 17);   // "My stuff T-Mobile"
        Choose(dialog.get(), kStaticIconList, 4);  // "Call records Orange"
        QVERIFY(PressOk(*dialog));
        QCOMPARE(Q(dialog->Result()->animIcon.text), QString("A_MM_Explorer_TMO"));
        QCOMPARE(Q(dialog->Result()->staticIcon.text), QString("I_MM_Records_ORG"));
        // Takes two cells from index 2 on, which are the animated and the static icon.
        QCOMPARE(Cells(*dialog->Result(), DocumentKind::Menu).mid(2, 2),
                 (QStringList{"My stuff T-Mobile", "Call records Orange"}));
    }

    void unlistedLinkKindShowsQuestionMarks() {
        // Kind 9 is not among the four kinds the list offers, so a fifth entry is added for it.
        auto dialog = OpenRow(DocumentKind::Menu, Item({"Mine", "x.bin"}, 1, 9, 1, 1, 0));
        QComboBox* kinds = Find<QComboBox>(dialog.get(), kLinkKindList);
        QCOMPARE(kinds->count(), 5);
        QCOMPARE(kinds->currentIndex(), 4);
        QCOMPARE(kinds->currentText(), QString("???"));
        // The slot started as PhoneFunction in init, so this shows that loading the row wrote the
        // new kind.
        QCOMPARE(unlistedKind_, static_cast<FunctionKind>(9));
        // The row counts as a link, not as a standard function, so the function list and Hide are
        // disabled just as for a listed link kind.
        QVERIFY(Find<QRadioButton>(dialog.get(), kLinkFunctionRadio)->isChecked());
        QVERIFY(!Find<QRadioButton>(dialog.get(), kStandardFunctionRadio)->isChecked());
        QVERIFY(!Find<QWidget>(dialog.get(), kFunctionList)->isEnabled());
        QVERIFY(!Find<QWidget>(dialog.get(), kHideCheck)->isEnabled());
        QCOMPARE(Find<QLineEdit>(dialog.get(), kLinkTargetEdit)->text(), QString("x.bin"));
        dialog->reject();
        QCOMPARE(unlistedKind_, static_cast<FunctionKind>(9));  // the slot outlives the dialog
    }

    // A title key loads into the enabled name edit with "Other name" unchecked;
    // what Ok then takes depends on the clicks on "Other name".
    void titleKeyName_data() {
        // The number of clicks is the input, because the unchecked box has two meanings: a title
        // key that was never touched, or a name that follows the function.
        QTest::addColumn<int>("otherNameClicks");
        QTest::addColumn<QString>("name");
        QTest::addColumn<NameKind>("nameKind");
        // Without a click the key and its kind come back unchanged. One click keeps the text but
        // makes it a typed name, and a second click replaces it with the function's id.
        QTest::newRow("kept") << 0 << "com.siemens.mp.RCTitle" << NameKind::TitleKey;
        QTest::newRow("checked: typed") << 1 << "com.siemens.mp.RCTitle" << kTypedNameKind;
        QTest::newRow("checked and unchecked: the function's id")
            << 2 << "F_ZED" << NameKind::FunctionId;
    }
    void titleKeyName() {
        QFETCH(int, otherNameClicks);
        QFETCH(QString, name);
        QFETCH(NameKind, nameKind);
        auto dialog =
            OpenRow(DocumentKind::Menu,
                    Item({"com.siemens.mp.RCTitle", "F_ZED", "STUP_SETPUPMENU", "STUP_SETPUPMENU"},
                         3, 0, 1, 1, 0));
        // A title key is the one case here where the edit is enabled while the box is unchecked.
        // The state after two clicks looks similar but stores something else, so the box alone
        // does not tell what Ok will take.
        QVERIFY(!Find<QCheckBox>(dialog.get(), kOtherNameCheck)->isChecked());
        QVERIFY(Find<QLineEdit>(dialog.get(), kNameEdit)->isEnabled());
        QCOMPARE(Find<QLineEdit>(dialog.get(), kNameEdit)->text(),
                 QString("com.siemens.mp.RCTitle"));
        for (int i = 0; i < otherNameClicks; ++i) Click(dialog.get(), kOtherNameCheck);
        QVERIFY(PressOk(*dialog));
        QCOMPARE(Q(dialog->Result()->name.text), name);
        QCOMPARE(dialog->Result()->name.kind, nameKind);
    }

    void typedAnimatedIconKeepsListSelection() {
        auto dialog =
            OpenRow(DocumentKind::Menu,
                    Item({"Mine", "F_ZED", "anim.png", "STUP_SETPUPMENU"}, 1, 0, 0, 1, 0));
        QComboBox* list = Find<QComboBox>(dialog.get(), kAnimIconList);
        // The icon comes from a file, yet the disabled list has its first entry selected rather
        // than none. Switching to the list therefore gives a valid icon at once.
        QCOMPARE(list->currentIndex(), 0);
        QVERIFY(!list->isEnabled());
        // The preview shows the typed file (here a placeholder), the list's
        // picture once the list is chosen again.
        QCOMPARE(Find<QLabel>(dialog.get(), kAnimIconPreview)->property(kPictureIdProperty).toInt(),
                 0);
        QVERIFY(!Find<QLabel>(dialog.get(), kAnimIconPreview)->pixmap().isNull());
        QVERIFY(Find<QLineEdit>(dialog.get(), kAnimIconFileEdit)->isEnabled());
        QCOMPARE(Find<QLineEdit>(dialog.get(), kAnimIconFileEdit)->text(), QString("anim.png"));
        QVERIFY(Find<QRadioButton>(dialog.get(), kAnimIconFileRadio)->isChecked());
        QVERIFY(!Find<QRadioButton>(dialog.get(), kAnimIconListRadio)->isChecked());
        Click(dialog.get(), kAnimIconListRadio);
        // One click on the radio button is enough to show the picture of the entry that was
        // selected all along.
        QCOMPARE(Find<QLabel>(dialog.get(), kAnimIconPreview)->property(kPictureIdProperty).toInt(),
                 600);
    }

    // The pictures follow the choice of each icon: a typed file shows its
    // picture (found under the phone root as the phone finds it), a missing
    // one a placeholder, an empty name nothing, the list its entry's picture.
    void iconPicturesFollowTheChoice() {
        // Declared before the dialog, so the folder is removed only after the dialog is destroyed.
        QTemporaryDir root;
        phoneRoot_ = LocalPath(root.path());
        WritePng(root.filePath("pictures/red.png"), Qt::red);
        WritePng(root.filePath("pictures/blue.png"), Qt::blue);
        // The paths are written the phone's way, with backslashes, and the static one in another
        // letter case. "PICTURES\\Blue.PNG" still has to find pictures/blue.png, also on a file
        // system that tells the cases apart.
        auto dialog = OpenRow(DocumentKind::Menu, Item({"Mine", "F_ZED", "pictures\\red.png",
                                                        "PICTURES\\Blue.PNG", "pictures\\red.png"},
                                                       1, 0, 0, 0, 0));
        QCOMPARE(CenterOf(dialog.get(), kAnimIconPreview), QColor(Qt::red));
        QCOMPARE(CenterOf(dialog.get(), kStaticIconPreview), QColor(Qt::blue));
        QCOMPARE(CenterOf(dialog.get(), kSubmenuIconPreview), QColor(Qt::red));

        // Without this reset Open would load the previous row again instead of starting a new
        // item.
        existing_.reset();
        dialog = Open(Language::English, DocumentKind::List);
        QLabel* preview = Find<QLabel>(dialog.get(), kAnimIconPreview);
        Choose(dialog.get(), kAnimIconList, 3);
        // In this list the picture number is 700 plus the position, so position 3 gives 703.
        QCOMPARE(preview->property(kPictureIdProperty).toInt(), 703);
        Click(dialog.get(), kAnimIconFileRadio);
        // Number 0 means the preview shows no built-in picture. As the file name is still empty,
        // there is no picture at all, not even the placeholder.
        QCOMPARE(preview->property(kPictureIdProperty).toInt(), 0);
        QVERIFY(preview->pixmap().isNull());
        Type(dialog.get(), kAnimIconFileEdit, "pictures\\none.png");
        QVERIFY(!preview->pixmap().isNull());
        // The placeholder is told apart from the real pictures by its colour; that it is not null
        // was checked above.
        const QColor placeholder = CenterOf(dialog.get(), kAnimIconPreview);
        QVERIFY(placeholder != QColor(Qt::red) && placeholder != QColor(Qt::blue));
        Type(dialog.get(), kAnimIconFileEdit, "pictures\\blue.png");
        QCOMPARE(CenterOf(dialog.get(), kAnimIconPreview), QColor(Qt::blue));
        // The list kept its selection while the file was in use, so the picture of position 3
        // returns.
        Click(dialog.get(), kAnimIconListRadio);
        QCOMPARE(preview->property(kPictureIdProperty).toInt(), 703);
    }

    // An icon name loaded in another letter case selects the table's entry,
    // with its picture, and is taken back in the table's spelling.
    void iconListsIgnoreLetterCase() {
        // The three names are spelled in other letter cases than the table's I_HL_Camera and
        // I_HL_Setup. A plain comparison would treat them as unknown and keep them as they are.
        ItemRow item =
            Item({"Mine", "F_ZED", "i_hl_camera", "I_HL_CAMERA", "i_hl_setup"}, 1, 0, 1, 1, 1);
        auto dialog = OpenRow(DocumentKind::List, item);
        for (const auto& [list, preview] : {std::pair{kAnimIconList, kAnimIconPreview},
                                            std::pair{kStaticIconList, kStaticIconPreview}}) {
            QComboBox* combo = Find<QComboBox>(dialog.get(), list);
            // The positions run from 0 to 64, so 65 is the size of the table itself. The loaded
            // name matched an entry and did not add one of its own.
            QCOMPARE(combo->count(), 65);
            QCOMPARE(combo->currentText(), QString("I_HL_Camera"));
            QCOMPARE(Find<QLabel>(dialog.get(), preview)->property(kPictureIdProperty).toInt(),
                     701);
        }
        Click(dialog.get(), kOkButton);
        QCOMPARE(Q(dialog->Result()->animIcon.text), QString("I_HL_Camera"));
        QCOMPARE(Q(dialog->Result()->staticIcon.text), QString("I_HL_Camera"));

        item.hasSubmenuIcon = true;
        // The same check for the standard menus, whose ids come from another table. A menu
        // document uses that table for the animated and static icon.
        item.animIcon.text = "cnct_prefrdbook";
        item.staticIcon.text = "Cnct_PrefrdBook";
        dialog = OpenRow(DocumentKind::Menu, item);
        QComboBox* submenu = Find<QComboBox>(dialog.get(), kSubmenuIconList);
        // The submenu list has the same 65 entries as the icon lists of a list document, although
        // this is a menu. The other two lists here have 27.
        QCOMPARE(submenu->count(), 65);
        QCOMPARE(submenu->currentText(), QString("I_HL_Setup"));
        QVERIFY(
            Find<QLabel>(dialog.get(), kSubmenuIconPreview)->property(kPictureIdProperty).toInt() !=
            0);
        QCOMPARE(Find<QComboBox>(dialog.get(), kAnimIconList)->count(), 27);
        QCOMPARE(Find<QComboBox>(dialog.get(), kAnimIconList)->currentText(),
                 QString("Address book"));
        QVERIFY(PressOk(*dialog));
        // Accepting the row also tidies it: the spelling from the table replaces the loaded one,
        // so here an unchanged row does not come back letter for letter.
        QCOMPARE(Q(dialog->Result()->animIcon.text), QString("CNCT_PREFRDBOOK"));
        QCOMPARE(Q(dialog->Result()->staticIcon.text), QString("CNCT_PREFRDBOOK"));
        QCOMPARE(Q(dialog->Result()->submenuIcon.text), QString("I_HL_Setup"));
    }

    // The icon lists show each entry's picture.
    void iconListsShowTheirPictures() {
        auto dialog = Open(Language::English, DocumentKind::Menu);
        // These two lists stand for the two icon tables, that of the standard menus and that of
        // the list icons.
        QComboBox* anim = Find<QComboBox>(dialog.get(), kAnimIconList);
        QComboBox* submenu = Find<QComboBox>(dialog.get(), kSubmenuIconList);
        for (QComboBox* combo : {anim, submenu}) {
            for (int i = 0; i < combo->count(); ++i) QVERIFY(!combo->itemIcon(i).isNull());
        }
        // Images of different formats compare as unequal even when they look the same, so the
        // built-in picture is converted to the format of the one from the list. Position 3 must
        // show picture 3 and not merely some picture.
        QCOMPARE(submenu->itemIcon(3).pixmap(24).toImage(),
                 BuiltinIconPicture(3).toImage().convertToFormat(
                     submenu->itemIcon(3).pixmap(24).toImage().format()));
    }

    // The browse buttons write the phone path of the file chosen under the
    // phone root; the link's button serves the kinds that name a file.
    void browseButtonsWritePhonePaths() {
        QTemporaryDir root;
        // Set before Open, because browsing starts in this folder and the chosen file's path is
        // made relative to it.
        phoneRoot_ = LocalPath(root.path());
        auto dialog = Open(Language::English, DocumentKind::Menu);
        QLineEdit* target = Find<QLineEdit>(dialog.get(), kLinkTargetEdit);
        QPushButton* linkBrowse = BrowseOf(dialog.get(), kLinkTargetEdit);
        // The dialog opens with a standard function, so there is no link target to browse for yet.
        QVERIFY(!linkBrowse->isEnabled());
        Click(dialog.get(), kLinkFunctionRadio);
        QVERIFY(linkBrowse->isEnabled());

        // One browse: the link kind chosen, the file the scripted dialog answers with, relative to
        // the phone root, and the text expected in the edit.
        struct Case {
            int kindPosition;
            const char* chosen;
            const char* written;  // empty: the target stays as it was
        };
        // The link kind selects the drive in front of the path: 0: for an FS-file and 4: for a
        // JAR-file. An FS-file also gets its extension changed, so Menus/tools.fs becomes
        // 0:\Menus\tools.xml. The files are not created, so the path is worked out without reading
        // them. The last one lies outside the root and has no phone path.
        const Case cases[] = {
            {0, "Menus/tools.fs", "0:\\Menus\\tools.xml"},
            {1, "Java/jam/Game/game.jar", "4:\\Java\\jam\\Game\\game.jar"},
            {0, "../elsewhere.fs", ""},
        };
        for (const Case& c : cases) {
            Choose(dialog.get(), kLinkKindList, c.kindPosition);
            // A known text makes it visible whether the edit was written or left alone.
            target->setText("before");
            prompter_->errors.clear();
            prompter_->phoneFile = root.filePath(c.chosen);
            QTest::mouseClick(linkBrowse, Qt::LeftButton);
            QCOMPARE(prompter_->phoneStartFolders.last(), root.path());
            QCOMPARE(target->text(), *c.written ? QString(c.written) : QString("before"));
            // A file outside the root is refused with exactly one message, and an accepted one
            // gives none. The list is cleared in each round to keep the count per case.
            QCOMPARE(prompter_->errors.size(), *c.written ? 0 : 1);
        }
        Choose(dialog.get(), kLinkKindList, 2);  // a bookmark names no file
        QVERIFY(!linkBrowse->isEnabled());

        // The browse button of an icon follows its edit: it is usable only while the file choice
        // is on.
        QPushButton* iconBrowse = BrowseOf(dialog.get(), kStaticIconFileEdit);
        QVERIFY(!iconBrowse->isEnabled());
        Click(dialog.get(), kStaticIconFileRadio);
        QVERIFY(iconBrowse->isEnabled());
        WritePng(root.filePath("pictures/red.png"), Qt::red);
        prompter_->phoneFile = root.filePath("pictures/red.png");
        QTest::mouseClick(iconBrowse, Qt::LeftButton);
        // An icon path has no drive in front, unlike a link target. It is relative to the phone
        // root, with backslashes.
        QCOMPARE(Find<QLineEdit>(dialog.get(), kStaticIconFileEdit)->text(),
                 QString("pictures\\red.png"));
        QCOMPARE(prompter_->phoneFileKinds.back(), PhoneFileKind::Picture);
        // The preview changes right after browsing, without typing, so writing the path from the
        // button must reach the same update as an entry by hand.
        QCOMPARE(CenterOf(dialog.get(), kStaticIconPreview), QColor(Qt::red));
        // The submenu icon was never switched on, so its button stays disabled while the static
        // icon's is in use.
        QVERIFY(!BrowseOf(dialog.get(), kSubmenuIconFileEdit)->isEnabled());
    }

    void unknownFunctionAddedInOrder() {
        auto dialog = OpenRow(
            DocumentKind::Menu,
            Item({"mystery", "mystery", "STUP_SETPUPMENU", "STUP_SETPUPMENU"}, 2, 0, 1, 1, 0));
        QComboBox* functions = Find<QComboBox>(dialog.get(), kFunctionList);
        // The unknown id is sorted in among the display names, without regard to letter case. In
        // plain character order "Calculator" and "Zed" would stand before "alarm clock" and
        // "mystery".
        QCOMPARE(ItemTexts(functions),
                 (QStringList{"alarm clock", "Calculator", "mystery", "Zed"}));
        QCOMPARE(functions->currentText(), QString("mystery"));
    }

    void previewsFollowTheSelection() {
        auto dialog = Open(Language::English, DocumentKind::Menu);
        // Reads the number the preview keeps as a property, which identifies a built-in picture
        // without comparing pixels.
        auto picture = [&](int id) {
            return Find<QLabel>(dialog.get(), id)->property(kPictureIdProperty).toInt();
        };
        QCOMPARE(picture(kAnimIconPreview), 600);
        QCOMPARE(picture(kStaticIconPreview), 600);
        // The submenu preview already shows its first entry, although the submenu icon is not
        // switched on.
        QCOMPARE(picture(kSubmenuIconPreview), 700);
        Choose(dialog.get(), kAnimIconList, 25);  // "Surf & Fun Orange"
        // For the standard menus the position in the list is not an offset to the picture:
        // position 25 shows 626 and position 3 shows 607. The picture has to come from the entry
        // itself.
        QCOMPARE(picture(kAnimIconPreview), 626);
        Choose(dialog.get(), kStaticIconList, 3);  // "Call records"
        QCOMPARE(picture(kStaticIconPreview), 607);
        // The submenu list is disabled until its box is checked, so the choice below needs this
        // click.
        Click(dialog.get(), kSubmenuIconCheck);
        Choose(dialog.get(), kSubmenuIconList, 64);
        // Position 64 is the last entry, and here the picture is again 700 plus the position.
        QCOMPARE(picture(kSubmenuIconPreview), 764);
    }

    // Ok after entries: the cells the list shows for the item, and its kinds.
    void acceptedEntries() {
        // Each case enters something into a new dialog and gives both the cells and the kinds
        // expected after Ok, because the cells alone do not tell a typed text from an id.
        struct Case {
            const char* what;
            DocumentKind documentKind;
            std::function<void(QWidget*)> enter;
            QStringList cells;
            QString kinds;
        };
        // Cyrillic letters take two bytes each in UTF-8. The 255 kept letters are 510 bytes, so
        // the limit must count characters and must not split one.
        const QString longName(300, QChar(0x0416));
        const std::vector<Case> cases = {
            {"typed name",
             DocumentKind::Menu,
             [](QWidget* d) {
                 Click(d, kOtherNameCheck);
                 Type(d, kNameEdit, "Моё меню");
             },
             {"Моё меню", "alarm clock", "Address book", "Address book", "", "Disable", "", ""},
             Kinds(1, 0, 1, 1, 0)},
            {"name cut to 255 characters",
             DocumentKind::Menu,
             [&](QWidget* d) {
                 Click(d, kOtherNameCheck);
                 Find<QLineEdit>(d, kNameEdit)->setText(longName);
             },
             {longName.left(255), "alarm clock", "Address book", "Address book", "", "Disable", "",
              ""},
             Kinds(1, 0, 1, 1, 0)},
            {"typed picture files",
             DocumentKind::Menu,
             [](QWidget* d) {
                 // The files do not exist under the phone root. That affects only the preview; the
                 // names are accepted as typed, with kind 0 for both icons.
                 Click(d, kAnimIconFileRadio);
                 Type(d, kAnimIconFileEdit, "a.png");
                 Click(d, kStaticIconFileRadio);
                 Type(d, kStaticIconFileEdit, "s.png");
             },
             {"alarm clock", "alarm clock", "a.png", "s.png", "", "Disable", "", ""},
             Kinds(2, 0, 0, 0, 0)},
            {"submenu icon from the list in a menu",
             DocumentKind::Menu,
             [](QWidget* d) {
                 Click(d, kSubmenuIconCheck);
                 // Needs the click before it, since the list is disabled until then. The cell
                 // shows the id, as this icon table has no separate display names.
                 Choose(d, kSubmenuIconList, 1);
             },
             {"alarm clock", "alarm clock", "Address book", "Address book", "I_HL_Camera",
              "Disable", "", ""},
             Kinds(2, 0, 1, 1, 1)},
            {"submenu icon typed in a menu",
             DocumentKind::Menu,
             [](QWidget* d) {
                 Click(d, kSubmenuIconCheck);
                 Click(d, kSubmenuIconFileRadio);
                 Type(d, kSubmenuIconFileEdit, "sub.png");
             },
             {"alarm clock", "alarm clock", "Address book", "Address book", "sub.png", "Disable",
              "", ""},
             Kinds(2, 0, 1, 1, 0)},
            {"submenu icon checked and unchecked",
             DocumentKind::Menu,
             [](QWidget* d) {
                 // Two clicks leave the box unchecked. The item must then be the same as if the
                 // submenu icon had never been touched.
                 Click(d, kSubmenuIconCheck);
                 Click(d, kSubmenuIconCheck);
             },
             {"alarm clock", "alarm clock", "Address book", "Address book", "", "Disable", "", ""},
             Kinds(2, 0, 1, 1, 0)},
            {"portal control TRUE",
             DocumentKind::Menu,
             [](QWidget* d) {
                 Click(d, kPortalCheck);
                 // Position 1 stands for TRUE. The next case leaves the list alone and gets FALSE,
                 // so that is the preselected entry.
                 Choose(d, kActiveIfPortalList, 1);
             },
             {"alarm clock", "alarm clock", "Address book", "Address book", "", "Enable", "TRUE",
              ""},
             Kinds(2, 0, 1, 1, 0)},
            {"portal control FALSE",
             DocumentKind::List,
             [](QWidget* d) { Click(d, kPortalCheck); },
             {"alarm clock", "alarm clock", "I_HL_Calculator", "I_HL_Calculator", "", "Enable",
              "FALSE", ""},
             Kinds(2, 0, 1, 1, 0)},
            {"portal control on and off again",
             DocumentKind::Menu,
             [](QWidget* d) {
                 Click(d, kPortalCheck);
                 Choose(d, kActiveIfPortalList, 1);
                 // Switching portal control off discards the TRUE chosen before: the cells show
                 // "Disable" and an empty value.
                 Click(d, kPortalCheck);
             },
             {"alarm clock", "alarm clock", "Address book", "Address book", "", "Disable", "", ""},
             Kinds(2, 0, 1, 1, 0)},
            {"hide",
             DocumentKind::Menu,
             [](QWidget* d) { Click(d, kHideCheck); },
             {"alarm clock", "alarm clock", "Address book", "Address book", "", "Disable", "",
              "Yes"},
             Kinds(2, 0, 1, 1, 0)},
            {"hide checked, then a link",
             DocumentKind::Menu,
             [](QWidget* d) {
                 // The mark is set while Hide is still enabled, and the link chosen afterwards
                 // disables the box with its mark on. The item must not carry it, so the last cell
                 // is empty.
                 Click(d, kHideCheck);
                 Click(d, kLinkFunctionRadio);
                 Choose(d, kLinkKindList, 1);
                 Type(d, kLinkTargetEdit, "a.jar");
             },
             {"alarm clock", "a.jar", "Address book", "Address book", "", "Disable", "", ""},
             Kinds(2, 1, 1, 1, 0)},
            {"link back to a standard function",
             DocumentKind::Menu,
             [](QWidget* d) {
                 Click(d, kLinkFunctionRadio);
                 // The typed target stays behind in the disabled edit. After the return to a
                 // standard function it must not reach the item, and the name follows the newly
                 // chosen function.
                 Type(d, kLinkTargetEdit, "x.fs");
                 Click(d, kStandardFunctionRadio);
                 Choose(d, kFunctionList, 1);
             },
             {"Calculator", "Calculator", "Address book", "Address book", "", "Disable", "", ""},
             Kinds(2, 0, 1, 1, 0)},
        };
        for (const Case& c : cases) {
            // Resets the messages and the loaded row, so that each case starts with a new item and
            // the check for no errors covers this case alone.
            init();
            auto dialog = Open(Language::English, c.documentKind);
            c.enter(dialog.get());
            QVERIFY2(PressOk(*dialog), c.what);
            QVERIFY2(prompter_->errors.isEmpty(), c.what);
            CASE_COMPARE(Cells(*dialog->Result(), c.documentKind), c.cells, c.what);
            CASE_COMPARE(KindsOf(*dialog->Result()), c.kinds, c.what);
        }
    }

    void cancelChangesNothing() {
        // The row differs from the defaults in several fields, and the entries below change some
        // of them before the dialog is cancelled.
        auto dialog =
            OpenRow(DocumentKind::Menu, Item({"Mine", "F_ZED", "STUP_SETPUPMENU", "STUP_SETPUPMENU",
                                              "", "Enable", "TRUE", "Yes"},
                                             1, 0, 1, 1, 0));
        Click(dialog.get(), kLinkFunctionRadio);
        Type(dialog.get(), kLinkTargetEdit, "other.fs");
        Click(dialog.get(), kPortalCheck);
        Click(dialog.get(), kCancelButton);
        // result() gives an int, and QCOMPARE wants the same type on both sides, hence the
        // conversion.
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(!dialog->isVisible());
        // There is no result at all after Cancel, rather than a copy of the loaded row, so a
        // caller can tell the two apart.
        QVERIFY(!dialog->Result());
    }

    // The function the window runs the dialog with: a result only when accepted.
    void runGivesTheRowOnlyWhenAccepted() {
        // Mixes an icon from the list with one from a file. The accepted result has to equal it
        // completely.
        const ItemRow item = Item({"Mine", "F_CALC", "STUP_SETPUPMENU", "pic.png"}, 1, 0, 1, 0, 0);
        const EditDialogContext context{Language::English, DocumentKind::Menu, false, &db_,
                                        &unlistedKind_};
        for (const bool accept : {true, false}) {
            // RunItemEditDialog blocks until its dialog is closed, so the answer has to be queued
            // beforehand. The timer fires inside the dialog's own event loop, when the dialog is
            // already the active modal widget.
            QTimer::singleShot(0, [accept] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (dialog == nullptr) return;
                accept ? dialog->accept() : dialog->reject();
            });
            // The row is passed by address and must outlive the call, which it does as a local of
            // the test.
            const std::optional<ItemRow> result = RunItemEditDialog(nullptr, context, &item);
            QCOMPARE(result.has_value(), accept);
            if (result) QVERIFY(*result == item);
        }
    }

    void forceXmlExtension_data() {
        QTest::addColumn<QString>("target");
        // Null and empty strings differ here: QString() stands for a refusal and the test asks
        // isNull, not isEmpty.
        QTest::addColumn<QString>("result");  // null: refused
        // clang-format off
        QTest::newRow("no dot") << "menu" << "menu.xml";
        QTest::newRow("extension") << "menu.fs" << "menu.xml";
        // Only the part after the last dot is replaced, so "a.b.c" keeps its ".b".
        QTest::newRow("last dot") << "a.b.c" << "a.b.xml";
        // A dot at the very start counts as the start of an extension, so nothing remains before
        // it: ".fs" becomes ".xml", not ".fs.xml".
        QTest::newRow("only a leading dot") << ".fs" << ".xml";
        // A dot before the last separator belongs to a folder. Both separators have to be
        // recognised, so the next row repeats this with a slash.
        QTest::newRow("dotted folder, backslash") << "data.old\\menu" << "data.old\\menu.xml";
        QTest::newRow("dotted folder, slash") << "data.old/menu.fs" << "data.old/menu.xml";
        QTest::newRow("dot file in a folder") << "dir\\.fs" << "dir\\.xml";
        // The limit is 255 characters with the new extension: 251 + 4 = 255 fits, and 252 + 4 =
        // 256 in the next row does not.
        QTest::newRow("251 characters fit") << QString(251, 'm') << QString(251, 'm') + ".xml";
        QTest::newRow("252 characters do not") << QString(252, 'm') << QString();
        // The length of the result counts, not that of the input: 292 characters go in, but only
        // "m" is left before the extension.
        QTest::newRow("long extension cut away") << "m." + QString(290, 'x') << "m.xml";
        // Here the old extension is cut as well, but the 252 characters before it are already too
        // many.
        QTest::newRow("last dot too far") << QString(252, 'm') + ".fs" << QString();
        // The text is 502 bytes long in UTF-8 before the extension and still fits, because
        // characters are counted. Counting bytes would refuse it.
        QTest::newRow("Cyrillic counted in characters")
            << QString(251, QChar(0x0416)) << QString(251, QChar(0x0416)) + ".xml";
        // clang-format on
    }
    void forceXmlExtension() {
        QFETCH(QString, target);
        QFETCH(QString, result);
        const std::optional<std::string> forced = ForceXmlExtension(target.toStdString());
        // Checked before the text, so that a refusal where a result was expected fails here, and
        // the optional is read only when it holds a value.
        QCOMPARE(forced.has_value(), !result.isNull());
        if (forced) QCOMPARE(Q(*forced), result);
    }
};

// Supplies main with a QApplication, which widgets need before they can be created. As the class
// with Q_OBJECT is declared in a source file, the moc output has to be included after it.
QTEST_MAIN(ItemEditDialogTest)
#include "test_item_edit_dialog.moc"
