#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "model/kind_word.h"
#include "model/row_operations.h"
#include "res/dialog_layout.h"
#include "ui/dialog_builder.h"
#include "ui/force_xml_extension.h"
#include "ui/item_edit_dialog.h"
#include "ui/pictures.h"
#include "ui/prompter.h"
#include "edit_dialog_test_support.h"
#include "scripted_prompter.h"

using namespace zelkor;
using namespace zelkor::testing;

Q_DECLARE_METATYPE(zelkor::Language)
Q_DECLARE_METATYPE(zelkor::DocumentKind)

namespace {

QStringList ItemTexts(QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    return texts;
}

// Every field of a buffer, for comparisons that show what differs.
QString Describe(const RowBuffer& b) {
    return QStringList{Q(b.name), Q(b.function), Q(b.animIcon), Q(b.staticIcon),
                       Q(b.submenuIcon), Q(b.hide), QString::number(b.hasSubmenuIcon),
                       QString::number(b.portalControl), QString::number(b.activeIfPortal),
                       QString::number(b.kind, 16), QString::number(b.rowIndex),
                       QString::number(b.replaceRow), QString::number(b.editExisting)}
        .join('|');
}

KindWord Kinds(int row, unsigned name, unsigned function, unsigned anim, unsigned stat,
               unsigned submenu) {
    KindWord kind = WithRowIndex(0, row);
    kind = SetKindField(kind, name, kNameKindShift);
    kind = SetKindField(kind, function, kFunctionKindShift);
    kind = SetKindField(kind, anim, kAnimIconKindShift);
    kind = SetKindField(kind, stat, kStaticIconKindShift);
    return SetKindField(kind, submenu, kSubmenuIconKindShift);
}

// The eight cells the accepted buffer gives when the main window commits it.
QStringList CommittedCells(RowBuffer buffer) {
    RowList list(kItemColumns);
    buffer.rowIndex = 0;
    WriteItemRow(list, buffer);
    QStringList cells;
    for (int c = 0; c < kItemColumns; ++c) cells << Q(list.Cell(0, c));
    return cells;
}

void PutRow(RowList& items, const QStringList& cells, KindWord kind) {
    const int row = items.Count();
    items.Insert(row, cells.value(0).toStdString(), kind);
    for (int c = 1; c < kItemColumns; ++c) items.SetCell(row, c, cells.value(c).toStdString());
}

}  // namespace

class ItemEditDialogTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScriptedPrompter> prompter_;
    FunctionDatabase db_ = SampleDatabase();
    unsigned unlistedKind_ = 0;
    RowList items_{kItemColumns};
    RowBuffer buffer_;

    std::unique_ptr<ItemEditDialog> Open(Language language, DocumentKind documentKind,
                                         bool disableIcons = false) {
        EditDialogContext context{language, documentKind, disableIcons, &db_, &unlistedKind_};
        auto dialog = std::make_unique<ItemEditDialog>(context, items_, buffer_);
        dialog->show();
        return dialog;
    }

    // Opens the dialog on an existing row, as the main window does for Edit.
    std::unique_ptr<ItemEditDialog> OpenRow(DocumentKind documentKind, const QStringList& cells,
                                            KindWord kind,
                                            Language language = Language::English) {
        PutRow(items_, cells, kind);
        buffer_.rowIndex = items_.Count() - 1;
        ReadItemRow(items_, buffer_);
        buffer_.editExisting = true;
        return Open(language, documentKind);
    }

    // Ok on the dialog; true when it ended as accepted.
    bool PressOk(ItemEditDialog& dialog) {
        Click(&dialog, 1);
        return dialog.result() == QDialog::Accepted && !dialog.isVisible();
    }

private slots:
    void initTestCase() { prompter_ = std::make_unique<ScriptedPrompter>(); }
    void cleanupTestCase() { prompter_.reset(); }
    void init() {
        prompter_->errors.clear();
        unlistedKind_ = 0;
        items_.Clear();
        buffer_ = RowBuffer{};
        buffer_.rowIndex = 0;
    }

    void layoutsDifferWhereTheLanguagesDo() {
        const DialogLayout* russian = FindEditDialogLayout(104);
        const DialogLayout* english = FindEditDialogLayout(105);
        QVERIFY(russian && english);
        QCOMPARE(FindEditDialogLayout(103), nullptr);
        QCOMPARE(russian->controls.size(), english->controls.size());
        QCOMPARE(english->controls.back().id, 1046);
        QCOMPARE(english->controls.back().width, 126);
        QCOMPARE(russian->controls[24].id, 1046);
        auto width = [](const DialogLayout* layout, int id) {
            return std::find_if(layout->controls.begin(), layout->controls.end(),
                                [id](const ControlLayout& c) { return c.id == id; })
                ->width;
        };
        QCOMPARE(width(russian, 1020), 65);
        QCOMPARE(width(english, 1020), 63);
        QCOMPARE(width(english, 1014), 66);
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
    void clicksReachEveryControl() {
        QFETCH(Language, language);
        auto dialog = Open(language, DocumentKind::Menu);
        for (QWidget* control : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->objectName().isEmpty() || qobject_cast<QLabel*>(control)) continue;
            QWidget* hit = dialog->childAt(control->geometry().center());
            QVERIFY2(hit == control || control->isAncestorOf(hit),
                     qPrintable(control->objectName()));
        }
    }

    void newItemAcceptedAtOnce_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<DocumentKind>("documentKind");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("icon");
        QTest::newRow("menu, English")
            << Language::English << DocumentKind::Menu << "alarm clock" << "Address book";
        QTest::newRow("menu, Russian")
            << Language::Russian << DocumentKind::Menu << "Будильник" << "Адресн книга";
        QTest::newRow("list, English")
            << Language::English << DocumentKind::List << "alarm clock" << "I_HL_Calculator";
        QTest::newRow("list, Russian")
            << Language::Russian << DocumentKind::List << "Будильник" << "I_HL_Calculator";
    }
    void newItemAcceptedAtOnce() {
        QFETCH(Language, language);
        QFETCH(DocumentKind, documentKind);
        QFETCH(QString, function);
        QFETCH(QString, icon);
        buffer_.rowIndex = 3;
        auto dialog = Open(language, documentKind);
        QVERIFY(PressOk(*dialog));
        QVERIFY(prompter_->errors.isEmpty());
        QCOMPARE(buffer_.kind, Kinds(3, 2, 0, 1, 1, 0));
        QVERIFY(!buffer_.hasSubmenuIcon);
        QCOMPARE(CommittedCells(buffer_),
                 (QStringList{function, function, icon, icon, "", "Disable", "", ""}));
    }

    void disableIconsEmptiesBothIcons() {
        auto dialog = Open(Language::English, DocumentKind::List, true);
        for (int id : {1017, 1023, 1018, 1021, 1019, 1025, 1020, 1022}) {
            QVERIFY2(!Find<QWidget>(dialog.get(), id)->isEnabled(), qPrintable(QString::number(id)));
        }
        QVERIFY(PressOk(*dialog));
        QCOMPARE(Q(buffer_.animIcon), QString());
        QCOMPARE(Q(buffer_.staticIcon), QString());
        QCOMPARE(GetKindField(buffer_.kind, kAnimIconKindShift), 1u);
        QCOMPARE(GetKindField(buffer_.kind, kStaticIconKindShift), 1u);
    }

    // Control states after opening and a series of clicks.
    void reactionsToClicks_data() {
        QTest::addColumn<DocumentKind>("documentKind");
        QTest::addColumn<bool>("disableIcons");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QList<int>>("enabled");
        QTest::addColumn<QList<int>>("disabled");
        QTest::addColumn<QList<int>>("checked");
        QTest::addColumn<QList<int>>("unchecked");
        const auto menu = DocumentKind::Menu;
        QTest::newRow("opened in a menu")
            << menu << false << QList<int>{}
            << QList<int>{1011, 1006, 1012, 1037, 1017, 1023, 1018, 1019, 1025, 1020, 1007,
                          1008, 1046}
            << QList<int>{1049, 1010, 1038, 1021, 1022, 1013, 1016, 1014, 1015, 1009}
            << QList<int>{1011, 1017, 1019, 1013}
            << QList<int>{1012, 1018, 1020, 1014, 1037, 1007, 1008, 1046};
        QTest::newRow("opened in a list")
            << DocumentKind::List << false << QList<int>{}
            << QList<int>{1017, 1023, 1018, 1019, 1025, 1020}
            << QList<int>{1007, 1013, 1016, 1014, 1015} << QList<int>{}
            << QList<int>{1007};
        QTest::newRow("function: other")
            << menu << false << QList<int>{1012} << QList<int>{1049, 1010}
            << QList<int>{1006, 1046} << QList<int>{1012} << QList<int>{1011};
        QTest::newRow("function: standard again")
            << menu << false << QList<int>{1012, 1011} << QList<int>{1006, 1046}
            << QList<int>{1049, 1010} << QList<int>{1011} << QList<int>{1012};
        QTest::newRow("a checked radio button stays checked")
            << menu << false << QList<int>{1011, 1017} << QList<int>{1006, 1023}
            << QList<int>{1010, 1021} << QList<int>{1011, 1017} << QList<int>{1012, 1018};
        QTest::newRow("other name")
            << menu << false << QList<int>{1037} << QList<int>{1038} << QList<int>{}
            << QList<int>{1037} << QList<int>{};
        QTest::newRow("other name off again")
            << menu << false << QList<int>{1037, 1037} << QList<int>{} << QList<int>{1038}
            << QList<int>{} << QList<int>{1037};
        QTest::newRow("animated icon: file")
            << menu << false << QList<int>{1018} << QList<int>{1021} << QList<int>{1023}
            << QList<int>{1018} << QList<int>{1017};
        QTest::newRow("animated icon: list again")
            << menu << false << QList<int>{1018, 1017} << QList<int>{1023}
            << QList<int>{1021} << QList<int>{1017} << QList<int>{1018};
        QTest::newRow("static icon: file")
            << menu << false << QList<int>{1020} << QList<int>{1022} << QList<int>{1025}
            << QList<int>{1020} << QList<int>{1019};
        QTest::newRow("submenu icon on")
            << menu << false << QList<int>{1007} << QList<int>{1013, 1014, 1016}
            << QList<int>{1015} << QList<int>{1007, 1013} << QList<int>{1014};
        QTest::newRow("submenu icon: file")
            << menu << false << QList<int>{1007, 1014} << QList<int>{1013, 1014, 1015}
            << QList<int>{1016} << QList<int>{1014} << QList<int>{1013};
        QTest::newRow("submenu icon off keeps the choice")
            << menu << false << QList<int>{1007, 1014, 1007} << QList<int>{}
            << QList<int>{1013, 1014, 1015, 1016} << QList<int>{1014}
            << QList<int>{1007, 1013};
        QTest::newRow("submenu icon on again with the file")
            << menu << false << QList<int>{1007, 1014, 1007, 1007} << QList<int>{1015}
            << QList<int>{1016} << QList<int>{1007, 1014} << QList<int>{};
        QTest::newRow("portal control")
            << menu << false << QList<int>{1008} << QList<int>{1009} << QList<int>{}
            << QList<int>{1008} << QList<int>{};
        QTest::newRow("portal control off")
            << menu << false << QList<int>{1008, 1008} << QList<int>{} << QList<int>{1009}
            << QList<int>{} << QList<int>{1008};
        QTest::newRow("hide keeps its mark under a link")
            << menu << false << QList<int>{1046, 1012} << QList<int>{} << QList<int>{1046}
            << QList<int>{1046} << QList<int>{};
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
        for (int id : clicks) Click(dialog.get(), id);
        for (int id : enabled) {
            QVERIFY2(Find<QWidget>(dialog.get(), id)->isEnabled(), qPrintable(QString::number(id)));
        }
        for (int id : disabled) {
            QVERIFY2(!Find<QWidget>(dialog.get(), id)->isEnabled(), qPrintable(QString::number(id)));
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
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<unsigned>("kind");
        QTest::newRow("FS-file") << 0 << "menu.fs" << "menu.xml" << 2u;
        QTest::newRow("FS-file in a dotted folder")
            << 0 << "data.old\\menu" << "data.old\\menu.xml" << 2u;
        QTest::newRow("JAR-file") << 1 << "game.jar" << "game.jar" << 1u;
        QTest::newRow("Bookmark") << 2 << "http://wap.example/a.fs" << "http://wap.example/a.fs"
                                  << 5u;
        QTest::newRow("Phone number") << 3 << "+4989123" << "+4989123" << 3u;
    }
    void linkKindsStoreTheirKindAndTarget() {
        QFETCH(int, position);
        QFETCH(QString, target);
        QFETCH(QString, stored);
        QFETCH(unsigned, kind);
        auto dialog = Open(Language::English, DocumentKind::Menu);
        QCOMPARE(ItemTexts(Find<QComboBox>(dialog.get(), 1049)),
                 (QStringList{"FS-file", "JAR-file", "Bookmark", "Phone number"}));
        Click(dialog.get(), 1012);
        Choose(dialog.get(), 1049, position);
        Type(dialog.get(), 1010, target);
        QVERIFY(PressOk(*dialog));
        QCOMPARE(Q(buffer_.function), stored);
        QCOMPARE(GetKindField(buffer_.kind, kFunctionKindShift), kind);
        QCOMPARE(GetKindField(buffer_.kind, kNameKindShift), kNameFromFunction);
        QCOMPARE(Q(buffer_.name), QString("alarm clock"));
    }

    // A refused Ok shows exactly the first failing field's message and
    // leaves the dialog open and the buffer as it was.
    void refusedOkShowsFirstFailure() {
        struct Case {
            const char* what;
            Language language;
            DocumentKind documentKind;
            std::function<void(QWidget*)> enter;
            QString message;
        };
        const QString tooLong(252, 'x');
        const std::vector<Case> cases = {
            {"empty name and empty target", Language::English, DocumentKind::Menu,
             [](QWidget* d) { Click(d, 1037); Click(d, 1012); }, "Need name!"},
            {"link with an empty target", Language::English, DocumentKind::Menu,
             [](QWidget* d) { Click(d, 1012); }, "Need function!"},
            {"Russian message", Language::Russian, DocumentKind::Menu,
             [](QWidget* d) { Click(d, 1012); }, "Не указана функция!"},
            {"empty animated icon file", Language::English, DocumentKind::Menu,
             [](QWidget* d) { Click(d, 1018); Click(d, 1020); }, "Need animated icon!"},
            {"empty static icon file", Language::English, DocumentKind::List,
             [](QWidget* d) { Click(d, 1020); }, "Need static icon!"},
            {"empty submenu icon file", Language::English, DocumentKind::Menu,
             [](QWidget* d) { Click(d, 1007); Click(d, 1014); }, "Need submenu icon!"},
            {"FS-file target without room for .xml", Language::English, DocumentKind::Menu,
             [&](QWidget* d) { Click(d, 1012); Type(d, 1010, tooLong); },
             "The link target is too long."},
            {"the same in Russian", Language::Russian, DocumentKind::Menu,
             [&](QWidget* d) { Click(d, 1012); Type(d, 1010, tooLong); },
             "Слишком длинный путь ссылки."},
        };
        for (const Case& c : cases) {
            init();
            buffer_.name = "kept";
            buffer_.kind = 0x12345678;
            const QString before = Describe(buffer_);
            auto dialog = Open(c.language, c.documentKind);
            c.enter(dialog.get());
            QVERIFY2(!PressOk(*dialog), c.what);
            QVERIFY2(dialog->isVisible(), c.what);
            CASE_COMPARE(prompter_->errors, QStringList{c.message}, c.what);
            CASE_COMPARE(Describe(buffer_), before, c.what);
        }
    }

    void emptyDatabaseRefusesTheName() {
        const FunctionDatabase empty;
        EditDialogContext context{Language::English, DocumentKind::Menu, false, &empty,
                                  &unlistedKind_};
        ItemEditDialog dialog(context, items_, buffer_);
        dialog.show();
        QCOMPARE(Find<QComboBox>(&dialog, 1006)->count(), 0);
        QVERIFY(!PressOk(dialog));
        QCOMPARE(prompter_->errors, QStringList{"Need name!"});
    }

    // A row loaded and accepted without changes: the cells and kinds it keeps.
    void loadedRowAcceptedUnchanged_data() {
        QTest::addColumn<DocumentKind>("documentKind");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<KindWord>("kind");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<KindWord>("storedKind");
        const auto menu = DocumentKind::Menu;
        const QStringList full{"My name", "Calculator", "Camera", "pic.png", "I_HL_Setup",
                               "Enable", "TRUE", "Yes"};
        QTest::newRow("every field") << menu << full << Kinds(0, 1, 0, 1, 0, 1) << full
                                     << Kinds(0, 1, 0, 1, 0, 1);
        QTest::newRow("name of kind 0 becomes typed")
            << menu << QStringList{"Typed", "Zed", "Camera", "Camera", "", "Disable", "", ""}
            << Kinds(0, 0, 0, 1, 1, 0)
            << QStringList{"Typed", "Zed", "Camera", "Camera", "", "Disable", "", ""}
            << Kinds(0, 1, 0, 1, 1, 0);
        QTest::newRow("name of kind 2 and an unknown function")
            << menu
            << QStringList{"F_UNKNOWN", "F_UNKNOWN", "Setup", "Setup", "", "Disable", "", ""}
            << Kinds(0, 2, 0, 1, 1, 0)
            << QStringList{"F_UNKNOWN", "F_UNKNOWN", "Setup", "Setup", "", "Disable", "", ""}
            << Kinds(0, 2, 0, 1, 1, 0);
        QTest::newRow("name of kind 3 keeps its title key")
            << menu
            << QStringList{"com.siemens.mp.SATTitle", "Zed", "Setup", "Setup", "", "Disable",
                           "", ""}
            << Kinds(0, 3, 0, 1, 1, 0)
            << QStringList{"com.siemens.mp.SATTitle", "Zed", "Setup", "Setup", "", "Disable",
                           "", ""}
            << Kinds(0, 3, 0, 1, 1, 0);
        QTest::newRow("name of kind 5 gives way to the function's")
            << menu << QStringList{"odd", "Zed", "Setup", "Setup", "", "Disable", "", ""}
            << Kinds(0, 5, 0, 1, 1, 0)
            << QStringList{"Zed", "Zed", "Setup", "Setup", "", "Disable", "", ""}
            << Kinds(0, 2, 0, 1, 1, 0);
        QTest::newRow("unlisted link kind 7 through ???")
            << menu << QStringList{"Mine", "x.bin", "Setup", "Setup", "", "Disable", "", ""}
            << Kinds(0, 1, 7, 1, 1, 0)
            << QStringList{"Mine", "x.bin", "Setup", "Setup", "", "Disable", "", ""}
            << Kinds(0, 1, 7, 1, 1, 0);
        QTest::newRow("bookmark of kind 13 stored as 5")
            << menu
            << QStringList{"Mine", "http://a.example", "Setup", "Setup", "", "Disable", "", ""}
            << Kinds(0, 1, 13, 1, 1, 0)
            << QStringList{"Mine", "http://a.example", "Setup", "Setup", "", "Disable", "", ""}
            << Kinds(0, 1, 5, 1, 1, 0);
        QTest::newRow("hide of a link is dropped")
            << menu << QStringList{"Mine", "a.jar", "Setup", "Setup", "", "Disable", "", "Yes"}
            << Kinds(0, 1, 1, 1, 1, 0)
            << QStringList{"Mine", "a.jar", "Setup", "Setup", "", "Disable", "", ""}
            << Kinds(0, 1, 1, 1, 1, 0);
        QTest::newRow("portal cell 6 not beginning with T is FALSE")
            << menu << QStringList{"Mine", "Zed", "Setup", "Setup", "", "Enable", "yes", ""}
            << Kinds(0, 1, 0, 1, 1, 0)
            << QStringList{"Mine", "Zed", "Setup", "Setup", "", "Enable", "FALSE", ""}
            << Kinds(0, 1, 0, 1, 1, 0);
        QTest::newRow("submenu icon typed in a menu")
            << menu << QStringList{"Mine", "Zed", "Setup", "Setup", "s.png", "Disable", "", ""}
            << Kinds(0, 1, 0, 1, 1, 0)
            << QStringList{"Mine", "Zed", "Setup", "Setup", "s.png", "Disable", "", ""}
            << Kinds(0, 1, 0, 1, 1, 0);
        QTest::newRow("submenu icon dropped in a list")
            << DocumentKind::List
            << QStringList{"Mine", "Zed", "I_HL_Camera", "I_HL_Camera", "I_HL_Setup", "Disable",
                           "", ""}
            << Kinds(0, 1, 0, 1, 1, 1)
            << QStringList{"Mine", "Zed", "I_HL_Camera", "I_HL_Camera", "", "Disable", "", ""}
            << Kinds(0, 1, 0, 1, 1, 1);
        QTest::newRow("unknown icon names kept")
            << DocumentKind::List
            << QStringList{"Mine", "Zed", "I_HL_Nothing", "Camera", "", "Disable", "", ""}
            << Kinds(0, 1, 0, 1, 1, 0)
            << QStringList{"Mine", "Zed", "I_HL_Nothing", "Camera", "", "Disable", "", ""}
            << Kinds(0, 1, 0, 1, 1, 0);
    }
    void loadedRowAcceptedUnchanged() {
        QFETCH(DocumentKind, documentKind);
        QFETCH(QStringList, cells);
        QFETCH(KindWord, kind);
        QFETCH(QStringList, stored);
        QFETCH(KindWord, storedKind);
        PutRow(items_, {"first row"}, 0);
        auto dialog = OpenRow(documentKind, cells, kind);
        QVERIFY(!buffer_.editExisting);
        QVERIFY(PressOk(*dialog));
        QCOMPARE(prompter_->errors, QStringList());
        QCOMPARE(buffer_.kind, WithRowIndex(storedKind, 1));
        QCOMPARE(CommittedCells(buffer_), stored);
    }

    void unlistedLinkKindShowsQuestionMarks() {
        auto dialog = OpenRow(DocumentKind::Menu, {"Mine", "x.bin"}, Kinds(0, 1, 9, 1, 1, 0));
        QComboBox* kinds = Find<QComboBox>(dialog.get(), 1049);
        QCOMPARE(kinds->count(), 5);
        QCOMPARE(kinds->currentIndex(), 4);
        QCOMPARE(kinds->currentText(), QString("???"));
        QCOMPARE(unlistedKind_, 9u);
        QVERIFY(Find<QRadioButton>(dialog.get(), 1012)->isChecked());
        QVERIFY(!Find<QRadioButton>(dialog.get(), 1011)->isChecked());
        QVERIFY(!Find<QWidget>(dialog.get(), 1006)->isEnabled());
        QVERIFY(!Find<QWidget>(dialog.get(), 1046)->isEnabled());
        QCOMPARE(Find<QLineEdit>(dialog.get(), 1010)->text(), QString("x.bin"));
        dialog->reject();
        QCOMPARE(unlistedKind_, 9u);  // the slot outlives the dialog
    }

    // A title key loads into the enabled name edit with "Other name" unchecked;
    // what Ok then takes depends on the clicks on "Other name".
    void titleKeyName_data() {
        QTest::addColumn<int>("otherNameClicks");
        QTest::addColumn<QString>("name");
        QTest::addColumn<unsigned>("nameKind");
        QTest::newRow("kept") << 0 << "com.siemens.mp.RCTitle" << kNameTitleKey;
        QTest::newRow("checked: typed") << 1 << "com.siemens.mp.RCTitle" << kNameTyped;
        QTest::newRow("checked and unchecked: the function's name") << 2 << "Zed"
                                                                    << kNameFromFunction;
    }
    void titleKeyName() {
        QFETCH(int, otherNameClicks);
        QFETCH(QString, name);
        QFETCH(unsigned, nameKind);
        auto dialog = OpenRow(DocumentKind::Menu, {"com.siemens.mp.RCTitle", "Zed", "Setup", "Setup"},
                              Kinds(0, 3, 0, 1, 1, 0));
        QVERIFY(!Find<QCheckBox>(dialog.get(), 1037)->isChecked());
        QVERIFY(Find<QLineEdit>(dialog.get(), 1038)->isEnabled());
        QCOMPARE(Find<QLineEdit>(dialog.get(), 1038)->text(), QString("com.siemens.mp.RCTitle"));
        for (int i = 0; i < otherNameClicks; ++i) Click(dialog.get(), 1037);
        QVERIFY(PressOk(*dialog));
        QCOMPARE(Q(buffer_.name), name);
        QCOMPARE(GetKindField(buffer_.kind, kNameKindShift), nameKind);
    }

    void typedAnimatedIconKeepsListSelection() {
        auto dialog = OpenRow(DocumentKind::Menu, {"Mine", "Zed", "anim.png", "Setup"},
                              Kinds(0, 1, 0, 0, 1, 0));
        QComboBox* list = Find<QComboBox>(dialog.get(), 1023);
        QCOMPARE(list->currentIndex(), 0);
        QVERIFY(!list->isEnabled());
        QCOMPARE(Find<QLabel>(dialog.get(), 1024)->property(kPictureIdProperty).toInt(), 600);
        QVERIFY(Find<QLineEdit>(dialog.get(), 1021)->isEnabled());
        QCOMPARE(Find<QLineEdit>(dialog.get(), 1021)->text(), QString("anim.png"));
        QVERIFY(Find<QRadioButton>(dialog.get(), 1018)->isChecked());
        QVERIFY(!Find<QRadioButton>(dialog.get(), 1017)->isChecked());
    }

    void unknownFunctionAddedInOrder() {
        auto dialog = OpenRow(DocumentKind::Menu, {"mystery", "mystery", "Setup", "Setup"},
                              Kinds(0, 2, 0, 1, 1, 0));
        QComboBox* functions = Find<QComboBox>(dialog.get(), 1006);
        QCOMPARE(ItemTexts(functions),
                 (QStringList{"alarm clock", "Calculator", "mystery", "Zed"}));
        QCOMPARE(functions->currentText(), QString("mystery"));
    }

    void previewsFollowTheSelection() {
        auto dialog = Open(Language::English, DocumentKind::Menu);
        auto picture = [&](int id) {
            return Find<QLabel>(dialog.get(), id)->property(kPictureIdProperty).toInt();
        };
        QCOMPARE(picture(1024), 600);
        QCOMPARE(picture(1026), 600);
        QCOMPARE(picture(1027), 700);
        Choose(dialog.get(), 1023, 25);  // "Surf & Fun Orange"
        QCOMPARE(picture(1024), 626);
        Choose(dialog.get(), 1025, 3);  // "Call records"
        QCOMPARE(picture(1026), 607);
        Click(dialog.get(), 1007);
        Choose(dialog.get(), 1016, 64);
        QCOMPARE(picture(1027), 764);
    }

    // Ok after entries: the cells the committed row gets.
    void acceptedEntries() {
        struct Case {
            const char* what;
            DocumentKind documentKind;
            std::function<void(QWidget*)> enter;
            QStringList cells;
            KindWord kind;
        };
        const QString longName(300, QChar(0x0416));
        const std::vector<Case> cases = {
            {"typed name", DocumentKind::Menu,
             [](QWidget* d) { Click(d, 1037); Type(d, 1038, "Моё меню"); },
             {"Моё меню", "alarm clock", "Address book", "Address book", "", "Disable", "", ""},
             Kinds(0, 1, 0, 1, 1, 0)},
            {"name cut to 255 characters", DocumentKind::Menu,
             [&](QWidget* d) {
                 Click(d, 1037);
                 Find<QLineEdit>(d, 1038)->setText(longName);
             },
             {longName.left(255), "alarm clock", "Address book", "Address book", "", "Disable",
              "", ""},
             Kinds(0, 1, 0, 1, 1, 0)},
            {"typed picture files", DocumentKind::Menu,
             [](QWidget* d) {
                 Click(d, 1018);
                 Type(d, 1021, "a.png");
                 Click(d, 1020);
                 Type(d, 1022, "s.png");
             },
             {"alarm clock", "alarm clock", "a.png", "s.png", "", "Disable", "", ""},
             Kinds(0, 2, 0, 0, 0, 0)},
            {"submenu icon from the list in a menu", DocumentKind::Menu,
             [](QWidget* d) { Click(d, 1007); Choose(d, 1016, 1); },
             {"alarm clock", "alarm clock", "Address book", "Address book", "I_HL_Camera",
              "Disable", "", ""},
             Kinds(0, 2, 0, 1, 1, 1)},
            {"submenu icon typed in a menu", DocumentKind::Menu,
             [](QWidget* d) { Click(d, 1007); Click(d, 1014); Type(d, 1015, "sub.png"); },
             {"alarm clock", "alarm clock", "Address book", "Address book", "sub.png",
              "Disable", "", ""},
             Kinds(0, 2, 0, 1, 1, 0)},
            {"submenu icon checked and unchecked", DocumentKind::Menu,
             [](QWidget* d) { Click(d, 1007); Click(d, 1007); },
             {"alarm clock", "alarm clock", "Address book", "Address book", "", "Disable", "",
              ""},
             Kinds(0, 2, 0, 1, 1, 0)},
            {"portal control TRUE", DocumentKind::Menu,
             [](QWidget* d) { Click(d, 1008); Choose(d, 1009, 1); },
             {"alarm clock", "alarm clock", "Address book", "Address book", "", "Enable",
              "TRUE", ""},
             Kinds(0, 2, 0, 1, 1, 0)},
            {"portal control FALSE", DocumentKind::List, [](QWidget* d) { Click(d, 1008); },
             {"alarm clock", "alarm clock", "I_HL_Calculator", "I_HL_Calculator", "", "Enable",
              "FALSE", ""},
             Kinds(0, 2, 0, 1, 1, 0)},
            {"portal control on and off again", DocumentKind::Menu,
             [](QWidget* d) { Click(d, 1008); Choose(d, 1009, 1); Click(d, 1008); },
             {"alarm clock", "alarm clock", "Address book", "Address book", "", "Disable", "",
              ""},
             Kinds(0, 2, 0, 1, 1, 0)},
            {"hide", DocumentKind::Menu, [](QWidget* d) { Click(d, 1046); },
             {"alarm clock", "alarm clock", "Address book", "Address book", "", "Disable", "",
              "Yes"},
             Kinds(0, 2, 0, 1, 1, 0)},
            {"hide checked, then a link", DocumentKind::Menu,
             [](QWidget* d) {
                 Click(d, 1046);
                 Click(d, 1012);
                 Choose(d, 1049, 1);
                 Type(d, 1010, "a.jar");
             },
             {"alarm clock", "a.jar", "Address book", "Address book", "", "Disable", "", ""},
             Kinds(0, 2, 1, 1, 1, 0)},
            {"link back to a standard function", DocumentKind::Menu,
             [](QWidget* d) {
                 Click(d, 1012);
                 Type(d, 1010, "x.fs");
                 Click(d, 1011);
                 Choose(d, 1006, 1);
             },
             {"Calculator", "Calculator", "Address book", "Address book", "", "Disable", "",
              ""},
             Kinds(0, 2, 0, 1, 1, 0)},
        };
        for (const Case& c : cases) {
            init();
            auto dialog = Open(Language::English, c.documentKind);
            c.enter(dialog.get());
            QVERIFY2(PressOk(*dialog), c.what);
            QVERIFY2(prompter_->errors.isEmpty(), c.what);
            CASE_COMPARE(CommittedCells(buffer_), c.cells, c.what);
            CASE_COMPARE(buffer_.kind, c.kind, c.what);
        }
    }

    void cancelChangesNothing() {
        auto dialog = OpenRow(DocumentKind::Menu,
                              {"Mine", "Zed", "Setup", "Setup", "", "Enable", "TRUE", "Yes"},
                              Kinds(0, 1, 0, 1, 1, 0));
        const QString before = Describe(buffer_);
        Click(dialog.get(), 1012);
        Type(dialog.get(), 1010, "other.fs");
        Click(dialog.get(), 1008);
        Click(dialog.get(), 2);
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(Describe(buffer_), before);
        QCOMPARE(Q(items_.Cell(0, 1)), QString("Zed"));
    }

    void forceXmlExtension_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("result");  // null: refused
        QTest::newRow("no dot") << "menu" << "menu.xml";
        QTest::newRow("extension") << "menu.fs" << "menu.xml";
        QTest::newRow("last dot") << "a.b.c" << "a.b.xml";
        QTest::newRow("only a leading dot") << ".fs" << ".xml";
        QTest::newRow("dotted folder, backslash") << "data.old\\menu" << "data.old\\menu.xml";
        QTest::newRow("dotted folder, slash") << "data.old/menu.fs" << "data.old/menu.xml";
        QTest::newRow("dot file in a folder") << "dir\\.fs" << "dir\\.xml";
        QTest::newRow("251 characters fit") << QString(251, 'm') << QString(251, 'm') + ".xml";
        QTest::newRow("252 characters do not") << QString(252, 'm') << QString();
        QTest::newRow("long extension cut away")
            << "m." + QString(290, 'x') << "m.xml";
        QTest::newRow("last dot too far")
            << QString(252, 'm') + ".fs" << QString();
        QTest::newRow("Cyrillic counted in characters")
            << QString(251, QChar(0x0416)) << QString(251, QChar(0x0416)) + ".xml";
    }
    void forceXmlExtension() {
        QFETCH(QString, target);
        QFETCH(QString, result);
        const std::optional<std::string> forced = ForceXmlExtension(target.toStdString());
        QCOMPARE(forced.has_value(), !result.isNull());
        if (forced) QCOMPARE(Q(*forced), result);
    }
};

QTEST_MAIN(ItemEditDialogTest)
#include "test_item_edit_dialog.moc"
