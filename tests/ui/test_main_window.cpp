#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/settings.h"
#include "app/ui_text_set.h"
#include "fs_bytes.h"
#include "model/kind_word.h"
#include "scripted_prompter.h"
#include "ui/dialog_builder.h"
#include "ui/main_window.h"
#include "ui/pictures.h"

using namespace zelkor;
using zelkor::testing::FsFileBytes;
using zelkor::testing::FsItemBytes;
using zelkor::testing::ScriptedPrompter;

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

FunctionDatabase SmallDatabase() {
    FunctionDatabase db;
    db.func = {"MESG_MESSGEMENU", "CNCT_PREFRDBOOK", "RECD_RECORDMENU"};
    db.eng = {"Messaging", "Phonebook", "Call log"};
    db.rus = {"Сообщения", "Телефонная книга", "Журнал звонков"};
    return db;
}

QStringList ComboEntries(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    return texts;
}

QStringList Names(const RowList& list) {
    QStringList names;
    for (int row = 0; row < list.Count(); ++row) names << Text(list.Cell(row, 0));
    return names;
}

void FillRows(RowList& list, int count) {
    for (int row = 0; row < count; ++row) {
        list.Insert(row, "r" + std::to_string(row), static_cast<KindWord>(row));
    }
}

bool RowIndexesMatchPositions(const RowList& list) {
    for (int row = 0; row < list.Count(); ++row) {
        if (RowIndexOf(list.Kind(row)) != static_cast<unsigned>(row)) return false;
    }
    return true;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    FunctionDatabase db_ = SmallDatabase();
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<MainWindow> window_;

    std::filesystem::path IniPath() const { return dir_.filePath("zelkor.ini").toStdString(); }

    MainWindow& Open(Language language = Language::Russian, bool saveName = false,
                     bool saveUrl = false) {
        Settings settings;
        settings.language = {language, language};
        settings.saveName = {saveName, saveName};
        settings.saveUrl = {saveUrl, saveUrl};
        window_ = std::make_unique<MainWindow>(db_, settings, IniPath());
        window_->show();
        return *window_;
    }

    QString WriteFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(bytes);
        return path;
    }

    // An open menu document with `softkeys` and `items` rows.
    MainWindow& OpenDocument(int softkeys, int items) {
        MainWindow& w = Open();
        DocumentHeader header;
        header.documentKind = DocumentKind::Menu;
        w.ShowDocumentHeader(header);
        w.EnableEditing();
        FillRows(w.Softkeys(), softkeys);
        FillRows(w.Items(), items);
        w.SetModified(false);
        return w;
    }

    template <class W>
    W* Find(int id) {
        return Control<W>(window_.get(), id);
    }

private slots:
    void init() {
        QVERIFY(dir_.isValid());
        QFile::remove(dir_.filePath("zelkor.ini"));
        prompter_ = std::make_unique<ScriptedPrompter>();
    }

    void cleanup() {
        window_.reset();
        prompter_.reset();
    }

    void initialState_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << 0;
        QTest::newRow("English") << 1;
    }

    void initialState() {
        QFETCH(int, language);
        const Language lang = static_cast<Language>(language);
        const bool english = lang == Language::English;
        MainWindow& w = Open(lang, true, false);
        const UiTextSet& texts = UiTexts(lang);

        QCOMPARE(w.windowTitle(), QStringLiteral("Zelkor v0.4.2"));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QVERIFY(!w.windowIcon().isNull());
        QCOMPARE(w.Menu()->objectName(), QString::number(english ? 151 : 150));
        QCOMPARE(w.CommandAction(kCmdRussian)->isChecked(), !english);
        QCOMPARE(w.CommandAction(kCmdEnglish)->isChecked(), english);
        QVERIFY(w.CommandAction(kCmdSaveName)->isChecked());
        QVERIFY(!w.CommandAction(kCmdSaveUrl)->isChecked());
        QVERIFY(!w.CommandAction(kCmdSave)->isEnabled());
        QVERIFY(!w.CommandAction(kCmdSaveAs)->isEnabled());
        QVERIFY(w.CommandAction(kCmdOpen)->isEnabled());

        QCOMPARE(Find<QGroupBox>(1031)->title(), Text(texts.menuNameGroup));
        QCOMPARE(Find<QGroupBox>(1034)->title(), Text(texts.menuItemsGroup));
        QCOMPARE(Find<QRadioButton>(1035)->text(), Text(texts.standardRadio));
        QCOMPARE(Find<QCheckBox>(1029)->text(), Text(texts.disableIcons));

        QVERIFY(Find<QRadioButton>(1035)->isChecked());
        QVERIFY(!Find<QRadioButton>(1035)->isEnabled());
        QVERIFY(!Find<QRadioButton>(1037)->isChecked());
        auto* functions = Find<QComboBox>(1036);
        QCOMPARE(ComboEntries(functions),
                 english ? QStringList({"Call log", "Messaging", "Phonebook"})
                         : QStringList({"Журнал звонков", "Сообщения", "Телефонная книга"}));
        QCOMPARE(functions->currentIndex(), 0);
        QVERIFY(!functions->isEnabled());
        auto* icons = Find<QComboBox>(1016);
        QCOMPARE(icons->count(), 65);
        QCOMPARE(icons->currentIndex(), 0);
        QCOMPARE(Find<QLabel>(1027)->property(kPictureIdProperty).toInt(), 700);
        QVERIFY(!Find<QCheckBox>(1028)->isHidden());
        QVERIFY(Find<QCheckBox>(1029)->isHidden());
        QVERIFY(Find<QPushButton>(2)->isEnabled());
        for (int id : {1038, 1007, 1039, 1040, 1041, 1042, 1002, 1003, 1004, 1005, 1028}) {
            QVERIFY2(!Find<QWidget>(id)->isEnabled(), qPrintable(QString::number(id)));
        }

        auto* items = Find<QTableView>(english ? 1030 : 1001);
        QVERIFY(items);
        QVERIFY(!items->isEnabled());
        QCOMPARE(items->model()->rowCount(), 0);
        QCOMPARE(items->model()->headerData(7, Qt::Horizontal).toString(),
                 Text(ItemColumns(lang)[7].text));
        QCOMPARE(Find<QTableView>(english ? 1043 : 1000)->model()->columnCount(), 2);
        QVERIFY(Find<QTableView>(english ? 1001 : 1030) == nullptr);
        QVERIFY(!w.IsModified());
        QVERIFY(w.CurrentFile().isEmpty());
    }

    void languageSwitchRelabelsAndEmpties() {
        MainWindow& w = OpenDocument(2, 3);
        w.RunCommand(kCmdSaveName);  // an option, not a change
        QVERIFY(!w.IsModified());

        w.CommandAction(kCmdEnglish)->trigger();
        QVERIFY(prompter_->questions.isEmpty());
        QCOMPARE(w.InterfaceLanguage(), Language::English);
        QCOMPARE(w.Menu()->objectName(), QStringLiteral("151"));
        QCOMPARE(w.Menu()->actions().first()->text(), QStringLiteral("&File"));
        QCOMPARE(w.CommandAction(kCmdSaveUrl)->text(), QStringLiteral("Save bookmars in *.fs"));
        QVERIFY(w.CommandAction(kCmdEnglish)->isChecked());
        QVERIFY(!w.CommandAction(kCmdRussian)->isChecked());
        QVERIFY(w.CommandAction(kCmdSaveName)->isChecked());
        QVERIFY(!w.CommandAction(kCmdSaveUrl)->isChecked());

        const UiTextSet& en = UiTexts(Language::English);
        const std::pair<int, std::string_view> labels[] = {
            {1031, en.menuNameGroup}, {1032, en.menuIconGroup},       {1033, en.softkeysGroup},
            {1034, en.menuItemsGroup}, {1028, en.itemsNameUnderIcon}, {1029, en.disableIcons},
            {1007, en.enableMenuIcon}, {1035, en.standardRadio},      {1037, en.otherRadio},
        };
        for (const auto& [id, text] : labels) {
            QWidget* control = Find<QWidget>(id);
            const QString shown = qobject_cast<QGroupBox*>(control)
                                      ? qobject_cast<QGroupBox*>(control)->title()
                                      : qobject_cast<QAbstractButton*>(control)->text();
            QCOMPARE(shown, Text(text));
        }

        QCOMPARE(w.Softkeys().Count(), 0);
        QCOMPARE(w.Items().Count(), 0);
        auto* items = Find<QTableView>(1030);
        QVERIFY(items);
        QCOMPARE(items->model()->headerData(7, Qt::Horizontal).toString(),
                 QStringLiteral("Hide if function not accesseble"));
        QCOMPARE(Find<QTableView>(1043)->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Name"));
        QVERIFY(Find<QTableView>(1001) == nullptr);
        QCOMPARE(ComboEntries(Find<QComboBox>(1036)),
                 QStringList({"Call log", "Messaging", "Phonebook"}));
        // The empty state.
        QVERIFY(!items->isEnabled());
        QVERIFY(!Find<QPushButton>(1002)->isEnabled());
        QVERIFY(!w.CommandAction(kCmdSaveAs)->isEnabled());
        QVERIFY(!w.IsModified());

        w.CommandAction(kCmdRussian)->trigger();
        QCOMPARE(w.Menu()->objectName(), QStringLiteral("150"));
        QCOMPARE(Find<QRadioButton>(1037)->text(), QStringLiteral("Другое"));
        QVERIFY(Find<QTableView>(1001));
        QVERIFY(w.CommandAction(kCmdSaveName)->isChecked());
    }

    void switchingToTheCurrentLanguageDoesNothing() {
        MainWindow& w = OpenDocument(1, 2);
        w.SetModified(true);
        w.CommandAction(kCmdRussian)->trigger();
        QVERIFY(prompter_->questions.isEmpty());
        QCOMPARE(w.Items().Count(), 2);
        QVERIFY(w.IsModified());
        QVERIFY(w.CommandAction(kCmdRussian)->isChecked());
        QVERIFY(Find<QPushButton>(1002)->isEnabled());
    }

    void switchingAModifiedDocumentAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("switched");
        QTest::newRow("Cancel keeps all") << int(Prompter::Answer::Cancel) << false;
        QTest::newRow("Yes, save dialog cancelled, keeps all") << int(Prompter::Answer::Yes) << false;
        QTest::newRow("No switches") << int(Prompter::Answer::No) << true;
    }

    void switchingAModifiedDocumentAsks() {
        QFETCH(int, answer);
        QFETCH(bool, switched);
        MainWindow& w = OpenDocument(1, 2);
        w.SetModified(true);
        prompter_->answers.push_back(static_cast<Prompter::Answer>(answer));
        w.CommandAction(kCmdEnglish)->trigger();
        QCOMPARE(prompter_->questions, QStringList{QStringLiteral("Сохранить изменения?")});
        QCOMPARE(w.InterfaceLanguage(), switched ? Language::English : Language::Russian);
        QCOMPARE(w.Items().Count(), switched ? 0 : 2);
        QCOMPARE(w.IsModified(), !switched);
        QVERIFY(w.CommandAction(switched ? kCmdEnglish : kCmdRussian)->isChecked());
        QVERIFY(!w.CommandAction(switched ? kCmdRussian : kCmdEnglish)->isChecked());
    }

    void deleteRules_data() {
        QTest::addColumn<bool>("items");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("focused");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<bool>("modified");
        // Del button.
        QTest::newRow("item list keeps its last row") << true << false << 1 << 0
                                                      << QStringList{"r0"} << false;
        QTest::newRow("empty item list") << true << false << 0 << -1 << QStringList{} << false;
        QTest::newRow("item deleted") << true << false << 3 << 1 << QStringList{"r0", "r2"} << true;
        QTest::newRow("no focused item") << true << false << 3 << -1
                                         << QStringList{"r0", "r1", "r2"} << true;
        QTest::newRow("softkey list may become empty")
            << false << false << 1 << 0 << QStringList{} << true;
        QTest::newRow("empty softkey list") << false << false << 0 << -1 << QStringList{} << false;
        QTest::newRow("softkey deleted") << false << false << 2 << 0 << QStringList{"r1"} << true;
        // Delete key: one row stays in both lists.
        QTest::newRow("key: last item stays") << true << true << 1 << 0 << QStringList{"r0"} << false;
        QTest::newRow("key: item deleted") << true << true << 2 << 1 << QStringList{"r0"} << true;
        QTest::newRow("key: last softkey stays")
            << false << true << 1 << 0 << QStringList{"r0"} << false;
        QTest::newRow("key: softkey deleted")
            << false << true << 3 << 2 << QStringList{"r0", "r1"} << true;
    }

    void deleteRules() {
        QFETCH(bool, items);
        QFETCH(bool, byKey);
        QFETCH(int, rows);
        QFETCH(int, focused);
        QFETCH(QStringList, left);
        QFETCH(bool, modified);
        MainWindow& w = OpenDocument(items ? 2 : rows, items ? rows : 2);
        RowList& list = items ? w.Items() : w.Softkeys();
        list.SetFocused(focused);
        if (byKey) {
            QTableView* view = items ? w.ItemView() : w.SoftkeyView();
            QTest::keyClick(view, Qt::Key_Delete);
        } else {
            QTest::mouseClick(Find<QPushButton>(items ? 1003 : 1040), Qt::LeftButton);
        }
        QCOMPARE(Names(list), left);
        QVERIFY(RowIndexesMatchPositions(list));
        QCOMPARE(w.IsModified(), modified);
    }

    void addStopsAt255Rows_data() {
        QTest::addColumn<bool>("items");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("opened");
        QTest::newRow("254 softkeys") << false << 254 << true;
        QTest::newRow("255 softkeys") << false << 255 << false;
        QTest::newRow("254 items") << true << 254 << true;
        QTest::newRow("255 items") << true << 255 << false;
    }

    void addStopsAt255Rows() {
        QFETCH(bool, items);
        QFETCH(int, rows);
        QFETCH(bool, opened);
        MainWindow& w = OpenDocument(items ? 1 : rows, items ? rows : 1);
        int calls = 0;
        auto runner = [&](RowBuffer& buffer) {
            ++calls;
            buffer.name = "new";
            buffer.kind = 0;
            return true;
        };
        w.SetItemDialogRunner(runner);
        w.SetSoftkeyDialogRunner(runner);
        QTest::mouseClick(Find<QPushButton>(items ? 1002 : 1039), Qt::LeftButton);
        QCOMPARE(calls, opened ? 1 : 0);
        RowList& list = items ? w.Items() : w.Softkeys();
        QCOMPARE(list.Count(), 255);
        QCOMPARE(w.IsModified(), opened);
    }

    void addPreparesANewRow() {
        MainWindow& w = OpenDocument(1, 2);
        w.Buffer().portalControl = true;
        w.Buffer().hasSubmenuIcon = true;
        w.Buffer().editExisting = true;
        RowBuffer seen;
        bool accept = false;
        w.SetItemDialogRunner([&](RowBuffer& buffer) {
            seen = buffer;
            buffer.name = "added";
            return accept;
        });
        QTest::mouseClick(Find<QPushButton>(1002), Qt::LeftButton);
        QCOMPARE(seen.rowIndex, 2);
        QVERIFY(!seen.portalControl);
        QVERIFY(!seen.hasSubmenuIcon);
        QVERIFY(!seen.editExisting);
        QCOMPARE(w.Items().Count(), 2);  // cancelled
        QVERIFY(!w.IsModified());

        accept = true;
        QTest::mouseClick(Find<QPushButton>(1002), Qt::LeftButton);
        QCOMPARE(Names(w.Items()), (QStringList{"r0", "r1", "added"}));
        QCOMPARE(Text(w.Items().Cell(2, 5)), QStringLiteral("Disable"));
        QVERIFY(w.IsModified());
    }

    void editTheFocusedRow_data() {
        QTest::addColumn<bool>("items");
        QTest::addColumn<QString>("how");
        QTest::newRow("Enter on a softkey") << false << "enter";
        QTest::newRow("Space on a softkey") << false << "space";
        QTest::newRow("double click on an item") << true << "double";
        QTest::newRow("Enter on an item") << true << "enter";
    }

    void editTheFocusedRow() {
        QFETCH(bool, items);
        QFETCH(QString, how);
        MainWindow& w = OpenDocument(3, 3);
        RowList& list = items ? w.Items() : w.Softkeys();
        QTableView* view = items ? w.ItemView() : w.SoftkeyView();
        RowBuffer seen;
        int calls = 0;
        auto runner = [&](RowBuffer& buffer) {
            ++calls;
            seen = buffer;
            buffer.name = "edited";
            return true;
        };
        (items ? w.SetItemDialogRunner(runner) : w.SetSoftkeyDialogRunner(runner));

        auto act = [&] {
            if (how == "enter") QTest::keyClick(view, Qt::Key_Return);
            if (how == "space") QTest::keyClick(view, Qt::Key_Space);
            if (how == "double") {
                const QRect cell = view->visualRect(view->model()->index(list.Focused(), 0));
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
            }
        };
        list.SetFocused(-1);
        if (how != "double") {
            act();  // no focused row: nothing
            QCOMPARE(calls, 0);
        }
        list.SetFocused(1);
        act();
        QCOMPARE(calls, 1);
        QCOMPARE(seen.rowIndex, 1);
        QVERIFY(seen.editExisting);
        QCOMPARE(seen.name, std::string("r1"));
        QCOMPARE(Names(list), (QStringList{"r0", "edited", "r2"}));
        QVERIFY(w.IsModified());
        QVERIFY(!w.Buffer().replaceRow);
    }

    void upAndDown_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("focused");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<bool>("modified");
        QTest::newRow("up on the first row") << 3 << 0 << true << QStringList{"r0", "r1", "r2"}
                                             << true;
        QTest::newRow("down on the last row") << 3 << 2 << false << QStringList{"r0", "r1", "r2"}
                                              << true;
        QTest::newRow("up in the middle") << 3 << 1 << true << QStringList{"r1", "r0", "r2"} << true;
        QTest::newRow("down in the middle") << 3 << 1 << false << QStringList{"r0", "r2", "r1"}
                                            << true;
        QTest::newRow("one row") << 1 << 0 << true << QStringList{"r0"} << false;
    }

    void upAndDown() {
        QFETCH(int, rows);
        QFETCH(int, focused);
        QFETCH(bool, up);
        QFETCH(QStringList, order);
        QFETCH(bool, modified);
        for (bool items : {false, true}) {
            MainWindow& w = OpenDocument(rows, rows);
            RowList& list = items ? w.Items() : w.Softkeys();
            list.SetFocused(focused);
            const int button = items ? (up ? 1004 : 1005) : (up ? 1041 : 1042);
            QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton);
            QCOMPARE(Names(list), order);
            QVERIFY(RowIndexesMatchPositions(list));
            QCOMPARE(w.IsModified(), modified);
        }
    }

    void upAfterADeletionExchangesNeighbours() {
        MainWindow& w = OpenDocument(1, 4);
        w.Items().SetFocused(1);
        QTest::mouseClick(Find<QPushButton>(1003), Qt::LeftButton);
        QCOMPARE(Names(w.Items()), (QStringList{"r0", "r2", "r3"}));
        w.ItemView()->setCurrentIndex(w.ItemView()->model()->index(1, 0));
        QTest::mouseClick(Find<QPushButton>(1004), Qt::LeftButton);
        QCOMPARE(Names(w.Items()), (QStringList{"r2", "r0", "r3"}));
        QVERIFY(RowIndexesMatchPositions(w.Items()));
    }

    void disableIconsBothWays() {
        MainWindow& w = Open();
        const QString path = WriteFile(
            "list.fs", FsFileBytes()
                           .Items({{"A", "I_HL_Camera", "I_HL_Setup", "I_HL_Extras"},
                                   {"B", "a.png", "s.png"}})
                           .Bytes());
        QVERIFY(w.OpenPath(path));
        auto* disable = Find<QCheckBox>(1029);
        QVERIFY(!disable->isHidden());
        QVERIFY(!disable->isChecked());
        const KindWord kind0 = w.Items().Kind(0);
        const KindWord kind1 = w.Items().Kind(1);

        QTest::mouseClick(disable, Qt::LeftButton);
        QVERIFY(disable->isChecked());
        for (int row = 0; row < 2; ++row) {
            for (int cell = 2; cell <= 4; ++cell) QVERIFY(w.Items().Cell(row, cell).empty());
        }
        QCOMPARE(w.Items().Kind(0), kind0);
        QCOMPARE(w.Items().Kind(1), kind1);
        QVERIFY(w.IsModified());

        w.SetModified(false);
        QTest::mouseClick(disable, Qt::LeftButton);
        for (int row = 0; row < 2; ++row) {
            QCOMPARE(Text(w.Items().Cell(row, 2)), QStringLiteral("I_HL_Calculator"));
            QCOMPARE(Text(w.Items().Cell(row, 3)), QStringLiteral("I_HL_Calculator"));
            QVERIFY(w.Items().Cell(row, 4).empty());
            QCOMPARE(GetKindField(w.Items().Kind(row), kAnimIconKindShift), 1u);
            QCOMPARE(GetKindField(w.Items().Kind(row), kStaticIconKindShift), 1u);
            QCOMPARE(RowIndexOf(w.Items().Kind(row)), static_cast<unsigned>(row));
        }
        QCOMPARE(GetKindField(w.Items().Kind(0), kSubmenuIconKindShift),
                 GetKindField(kind0, kSubmenuIconKindShift));
        QVERIFY(w.IsModified());
    }

    void disableIconsOnAnEmptyListDoesNothing() {
        MainWindow& w = Open();
        QVERIFY(w.OpenPath(WriteFile("empty.fs", FsFileBytes().Bytes())));
        QVERIFY(Find<QCheckBox>(1029)->isChecked());  // no items: inferred
        QTest::mouseClick(Find<QCheckBox>(1029), Qt::LeftButton);
        QVERIFY(!w.IsModified());
    }

    void headerControlsMarkTheDocumentModified_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<bool>("modified");
        QTest::newRow("typing in 1038") << 1038 << true;
        QTest::newRow("clicking 1035") << 1035 << true;
        QTest::newRow("clicking 1037") << 1037 << true;
        QTest::newRow("clicking 1007") << 1007 << true;
        QTest::newRow("clicking 1028") << 1028 << true;
        QTest::newRow("choosing in 1036") << 1036 << true;
        QTest::newRow("choosing in 1016") << 1016 << true;
        QTest::newRow("SaveName option") << int(kCmdSaveName) << false;
        QTest::newRow("SaveUrl option") << int(kCmdSaveUrl) << false;
    }

    void headerControlsMarkTheDocumentModified() {
        QFETCH(int, control);
        QFETCH(bool, modified);
        MainWindow& w = Open();
        QVERIFY(w.OpenPath(WriteFile(
            "menu.fs", FsFileBytes().Menu(false).Name(0, "Main").Icon("I_HL_Setup").Bytes())));
        QVERIFY(!w.IsModified());
        switch (control) {
        case 1038:
            QTest::keyClicks(Find<QLineEdit>(1038), "x");
            break;
        case 1036:
        case 1016:
            Find<QComboBox>(control)->setEnabled(true);
            QTest::keyClick(Find<QComboBox>(control), Qt::Key_Down);
            break;
        case kCmdSaveName:
        case kCmdSaveUrl:
            w.CommandAction(control)->trigger();
            break;
        default:
            QTest::mouseClick(Find<QWidget>(control), Qt::LeftButton, {},
                              QPoint(6, Find<QWidget>(control)->height() / 2));
            break;
        }
        QCOMPARE(w.IsModified(), modified);
    }

    void headerControlReactions() {
        MainWindow& w = Open();
        QVERIFY(w.OpenPath(WriteFile(
            "menu.fs", FsFileBytes().Menu(false).Name(0, "Main").Icon("I_HL_Setup").Bytes())));
        auto* standard = Find<QRadioButton>(1035);
        auto* other = Find<QRadioButton>(1037);
        QVERIFY(other->isChecked());
        standard->click();
        QVERIFY(standard->isChecked());
        QVERIFY(!other->isChecked());
        QVERIFY(Find<QComboBox>(1036)->isEnabled());
        QVERIFY(!Find<QLineEdit>(1038)->isEnabled());
        other->click();
        QVERIFY(!standard->isChecked());
        QVERIFY(!Find<QComboBox>(1036)->isEnabled());
        QVERIFY(Find<QLineEdit>(1038)->isEnabled());

        auto* iconBox = Find<QCheckBox>(1007);
        iconBox->click();
        QVERIFY(!Find<QComboBox>(1016)->isEnabled());
        iconBox->click();
        QVERIFY(Find<QComboBox>(1016)->isEnabled());
        Find<QComboBox>(1016)->setCurrentIndex(64);
        QCOMPARE(Find<QLabel>(1027)->property(kPictureIdProperty).toInt(), 764);
    }

    void resetToEmpty() {
        MainWindow& w = Open();
        QVERIFY(w.OpenPath(WriteFile(
            "list.fs", FsFileBytes()
                                   .Name(0, "L")
                                   .Icon("I_HL_Camera")
                                   .Softkeys({"S"})
                                   .Items({{"A"}, {"B"}})
                                   .Bytes())));
        Find<QComboBox>(1016)->setCurrentIndex(5);
        w.SetModified(true);
        w.Buffer().portalControl = true;
        w.ResetToEmpty();
        QCOMPARE(w.Softkeys().Count(), 0);
        QCOMPARE(w.Items().Count(), 0);
        QCOMPARE(Find<QComboBox>(1016)->currentIndex(), 0);
        QCOMPARE(Find<QComboBox>(1036)->currentIndex(), 0);
        for (int id : {1035, 1037, 1016, 1038, 1007, 1028, 1029, 1036, 1039, 1040, 1041, 1042,
                       1002, 1003, 1004, 1005}) {
            QVERIFY2(!Find<QWidget>(id)->isEnabled(), qPrintable(QString::number(id)));
        }
        QVERIFY(!w.ItemView()->isEnabled());
        QVERIFY(!w.SoftkeyView()->isEnabled());
        QVERIFY(Find<QLineEdit>(1038)->text().isEmpty());
        QVERIFY(!w.CommandAction(kCmdSave)->isEnabled());
        QVERIFY(!w.CommandAction(kCmdSaveAs)->isEnabled());
        QVERIFY(w.CurrentFile().isEmpty());
        QVERIFY(!w.IsModified());
        QVERIFY(!w.Buffer().portalControl);
        // Check states and the shown check box stay.
        QVERIFY(Find<QCheckBox>(1007)->isChecked());
        QVERIFY(Find<QRadioButton>(1037)->isChecked());
        QVERIFY(!Find<QCheckBox>(1029)->isHidden());
        QVERIFY(Find<QCheckBox>(1028)->isHidden());
    }

    void openShowsTheDocument() {
        MainWindow& w = Open();
        // The 36-byte list of the format description.
        const QByteArray bytes = QByteArray::fromHex(
            "090100000001" "4d" "0003312e35" "ffff00" "0000" "01" "0000000141" "ffffffff"
            "03640003313132" "0000");
        QCOMPARE(bytes.size(), 36);
        const QString path = WriteFile("example.fs", bytes);
        QVERIFY(w.OpenPath(path));
        QCOMPARE(Names(w.Items()), QStringList{"A"});
        QCOMPARE(Text(w.Items().Cell(0, 1)), QStringLiteral("112"));
        QCOMPARE(w.Kind(), DocumentKind::List);
        QCOMPARE(w.CurrentFile(), path);
        QVERIFY(!w.IsModified());
        QVERIFY(w.CommandAction(kCmdSave)->isEnabled());
        QVERIFY(w.CommandAction(kCmdSaveAs)->isEnabled());
        QVERIFY(Find<QRadioButton>(1037)->isChecked());
        QVERIFY(!Find<QRadioButton>(1035)->isChecked());
        QCOMPARE(Find<QLineEdit>(1038)->text(), QStringLiteral("M"));
        QVERIFY(Find<QLineEdit>(1038)->isEnabled());
        QVERIFY(!Find<QComboBox>(1036)->isEnabled());
        QVERIFY(!Find<QCheckBox>(1007)->isChecked());
        QVERIFY(Find<QCheckBox>(1007)->isEnabled());
        QVERIFY(!Find<QComboBox>(1016)->isEnabled());
        QVERIFY(Find<QCheckBox>(1029)->isChecked());
        QVERIFY(!Find<QCheckBox>(1029)->isHidden());
        QVERIFY(Find<QCheckBox>(1028)->isHidden());
        QVERIFY(w.ItemView()->isEnabled());
        QVERIFY(Find<QPushButton>(1042)->isEnabled());
        QVERIFY(prompter_->errors.isEmpty());
    }

    void openShowsTheMenuHeader_data() {
        QTest::addColumn<QByteArray>("functionId");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("icon");
        QTest::addColumn<int>("picture");
        QTest::newRow("listed function") << QByteArray("RECD_RECORDMENU") << "Журнал звонков"
                                         << QByteArray("I_HL_Setup") << 752;
        QTest::newRow("unlisted function, icon prefix in other case")
            << QByteArray("FOO_ID") << "FOO_ID" << QByteArray("i_hl_setup_tmo") << 754;
    }

    void openShowsTheMenuHeader() {
        QFETCH(QByteArray, functionId);
        QFETCH(QString, shown);
        QFETCH(QByteArray, icon);
        QFETCH(int, picture);
        MainWindow& w = Open();
        const FsFileBytes file = FsFileBytes().Menu(true).Name(2, functionId).Icon(icon);
        QVERIFY(w.OpenPath(WriteFile("menu.fs", file.Bytes())));
        auto* functions = Find<QComboBox>(1036);
        QCOMPARE(functions->currentText(), shown);
        QVERIFY(functions->isEnabled());
        QCOMPARE(functions->count(), functionId == "FOO_ID" ? 4 : 3);
        QVERIFY(Find<QRadioButton>(1035)->isChecked());
        QVERIFY(!Find<QLineEdit>(1038)->isEnabled());
        QVERIFY(Find<QCheckBox>(1007)->isChecked());
        QVERIFY(Find<QComboBox>(1016)->isEnabled());
        QCOMPARE(Find<QLabel>(1027)->property(kPictureIdProperty).toInt(), picture);
        QCOMPARE(w.Kind(), DocumentKind::Menu);
        QVERIFY(Find<QCheckBox>(1028)->isChecked());
        QVERIFY(!Find<QCheckBox>(1028)->isHidden());
        QVERIFY(Find<QCheckBox>(1029)->isHidden());
        const DocumentHeader header = w.HeaderFromControls();
        QVERIFY(header.nameFromFunction);
        QCOMPARE(Text(header.name), shown);
        QCOMPARE(Text(header.iconName), Find<QComboBox>(1016)->currentText());
    }

    void openRefusesAMalformedFile() {
        MainWindow& w = OpenDocument(2, 2);
        QByteArray bytes = FsFileBytes().Items({{"A"}}).Bytes();
        bytes[12] = '\x00';  // the header separator (offset 12)
        QVERIFY(!w.OpenPath(WriteFile("bad.fs", bytes)));
        QCOMPARE(prompter_->errors, QStringList{QStringLiteral("Неверный формат!")});
        QVERIFY(!prompter_->details.first().isEmpty());
        QCOMPARE(w.Items().Count(), 0);
        QCOMPARE(w.Softkeys().Count(), 0);
        QVERIFY(w.CurrentFile().isEmpty());
        QVERIFY(!w.ItemView()->isEnabled());
        QVERIFY(!w.CommandAction(kCmdSaveAs)->isEnabled());
    }

    void openOfAMissingFileChangesNothing() {
        MainWindow& w = OpenDocument(1, 2);
        QVERIFY(!w.OpenPath(dir_.filePath("missing.fs")));
        QCOMPARE(prompter_->errors.size(), 1);
        QVERIFY(prompter_->errors.first().contains("No such file", Qt::CaseInsensitive));
        QCOMPARE(w.Items().Count(), 2);
        QVERIFY(w.ItemView()->isEnabled());
    }

    void propertiesNoticeOncePerOpen() {
        MainWindow& w = Open(Language::English);
        const QString path = WriteFile(
            "keys.fs", FsFileBytes().Name(1, "PropertiesStr000").Items({{"A"}}).Bytes());
        QVERIFY(w.OpenPath(path));
        QCOMPARE(prompter_->notices,
                 QStringList{Text(PropertiesNoticeText(Language::English, "keys.properties"))});
        QCOMPARE(Find<QLineEdit>(1038)->text(), QStringLiteral("PropertiesStr000"));
        QVERIFY(w.OpenPath(path));
        QCOMPARE(prompter_->notices.size(), 2);

        QFile properties(dir_.filePath("keys.properties"));
        QVERIFY(properties.open(QIODevice::WriteOnly));
        properties.write("PropertiesStr000=Главное\r\n");
        properties.close();
        QVERIFY(w.OpenPath(path));
        QCOMPARE(prompter_->notices.size(), 2);
        QCOMPARE(Find<QLineEdit>(1038)->text(), QStringLiteral("Главное"));
    }

    void commandLineFileOpensWhenShown() {
        const QString path = WriteFile("start.fs", FsFileBytes().Items({{"A"}}).Bytes());
        window_ = std::make_unique<MainWindow>(db_, Settings{}, IniPath(), path);
        QVERIFY(window_->CurrentFile().isEmpty());
        window_->show();
        QTRY_COMPARE(window_->CurrentFile(), path);
        QCOMPARE(window_->Items().Count(), 1);
    }

    void settingsAreWrittenAtCloseOnlyWhenChanged_data() {
        QTest::addColumn<QList<int>>("commands");
        QTest::addColumn<QByteArray>("written");  // empty: no file
        QTest::newRow("nothing changed") << QList<int>{} << QByteArray();
        QTest::newRow("English and back") << QList<int>{kCmdEnglish, kCmdRussian} << QByteArray();
        QTest::newRow("SaveName twice") << QList<int>{kCmdSaveName, kCmdSaveName} << QByteArray();
        QTest::newRow("SaveName once") << QList<int>{kCmdSaveName} << QByteArray("SaveName=1");
        QTest::newRow("English") << QList<int>{kCmdEnglish} << QByteArray("Language=1");
    }

    void settingsAreWrittenAtCloseOnlyWhenChanged() {
        QFETCH(QList<int>, commands);
        QFETCH(QByteArray, written);
        MainWindow& w = Open();
        for (int command : commands) w.RunCommand(command);
        QTest::mouseClick(Find<QPushButton>(2), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QFile ini(dir_.filePath("zelkor.ini"));
        QCOMPARE(ini.exists(), !written.isEmpty());
        if (!written.isEmpty()) {
            QVERIFY(ini.open(QIODevice::ReadOnly));
            const QByteArray content = ini.readAll();
            QVERIFY2(content.contains(written), content.constData());
            QCOMPARE(content.count('='), 1);
        }
    }

    void escapeAndExitClose() {
        for (bool escape : {true, false}) {
            MainWindow& w = Open();
            w.RunCommand(kCmdSaveUrl);
            if (escape) {
                QTest::keyClick(&w, Qt::Key_Escape);
            } else {
                w.CommandAction(kCmdExit)->trigger();
            }
            QVERIFY(!w.isVisible());
            QVERIFY(ReadSettings(IniPath()).saveUrl.current);
            QFile::remove(dir_.filePath("zelkor.ini"));
        }
    }

    void aboutBox() {
        MainWindow& w = Open();
        QString title, text;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (box == nullptr) return;
            title = box->windowTitle();
            for (QLabel* label : box->findChildren<QLabel*>()) text += label->text();
            if (auto* ok = Control<QPushButton>(box, 1)) ok->click();
        });
        w.RunCommand(kCmdAbout);
        QCOMPARE(title, QStringLiteral("About Zelkor"));
        QCOMPARE(text, QStringLiteral("zelkor Version 0.4.2"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
