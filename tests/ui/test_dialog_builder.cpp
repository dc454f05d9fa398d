/*
 * Builds dialogs from layout tables and checks the resulting Qt widgets against those tables:
 * names, states, pixel geometry, stacking and radio grouping. A test that needs widgets puts a
 * QDialog on the stack, hands it with a layout to BuildDialogControls and then fetches controls by
 * number through Control. Expected pixels come from DialogUnits made from the dialog's own font,
 * so the checks don't depend on which fonts are installed. A small sample layout serves the
 * behaviour checks, while the later tests use the program's real layouts and pin their resource
 * numbers.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "res/control_ids.h"
#include "res/dialog_layout.h"
#include "res/main_window_layout.h"
#include "ui/dialog_builder.h"
#include "ui/pictures.h"

using namespace zelkor;

namespace {

// A small layout with one control of each behaviour worth checking.
const DialogLayout& SampleLayout() {
    // The fields are positional: a control gives id, kind, text, x, y, width and height in dialog
    // units, then optional flags and an icon. kGroupStart on 11 and 13 makes the radio groups {11,
    // 12} and {13}. The frame spans 5 to 55 across and 5 to 50 down, so it covers all three radio
    // buttons; the stacking checks rely on that overlap.
    static const DialogLayout layout{
        900,
        "Sample",
        "Tahoma",
        8,
        200,
        100,
        {
            {11, ControlKind::RadioButton, "A", 10, 10, 40, 10, kGroupStart},
            {12, ControlKind::RadioButton, "B", 10, 22, 40, 10},
            {13, ControlKind::RadioButton, "C", 10, 34, 40, 10, kGroupStart},
            {14, ControlKind::DropDownList, "", 60, 10, 80, 100, kSorted | kDisabled},
            {15, ControlKind::Edit, "text", 60, 30, 80, 12, kHidden},
            {16, ControlKind::PushButton, "", 60, 50, 16, 14, kIconButton, kAddIconId},
            {1, ControlKind::DefaultPushButton, "OK", 140, 80, 50, 14},
            {0, ControlKind::GroupBox, "Frame", 5, 5, 50, 45},
        },
    };
    return layout;
}

}  // namespace

class DialogBuilderTest : public QObject {
    Q_OBJECT

private slots:
    // Recomputes the base units by the Windows rule and compares them with DialogUnits. A
    // horizontal unit is a quarter of baseX and a vertical unit an eighth of baseY, so 4 by 8
    // units must give exactly one base cell.
    void unitsFollowTheFontLikeThePlatform() {
        QFont font = QApplication::font();
        font.setPointSize(8);
        const QFontMetrics metrics(font);
        const int letters = metrics.horizontalAdvance(
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        // Integer steps that round the average letter width: 338 pixels for the 52 letters give
        // 338 / 26 = 13, then (13 + 1) / 2 = 7. Dividing by 52 directly would truncate 6.5 to 6.
        const int baseX = (letters / 26 + 1) / 2;
        const int baseY = metrics.height();
        const DialogUnits units(font);
        QCOMPARE(units.ToPixels(4, 8), QSize(baseX, baseY));
        // A size that need not divide evenly, to pin the rounding: with baseX 6, 373 units are
        // 559.5 pixels and must become 560, not 559.
        QCOMPARE(units.ToPixels(373, 344),
                 QSize(qRound(373.0 * baseX / 4), qRound(344.0 * baseY / 8)));
        QCOMPARE(units.ToPixels(12, 16, 4, 8), QRect(3 * baseX, 2 * baseY, baseX, baseY));
    }

    void controlsGetNamesStatesAndGeometry() {
        QDialog dialog;
        // The font is set before building and the units are taken from dialog.font() afterwards,
        // so both sides of the geometry checks measure the same font.
        dialog.setFont(DialogFont(SampleLayout()));
        // The 20 is in pixels, not dialog units: it moves the controls down and makes the dialog
        // that much taller, as the size and geometry checks below expect.
        BuildDialogControls(&dialog, SampleLayout(), 20);
        const DialogUnits units(dialog.font());

        QCOMPARE(dialog.windowTitle(), QStringLiteral("Sample"));
        QCOMPARE(dialog.size(), units.ToPixels(200, 100) + QSize(0, 20));

        auto* a = Control<QRadioButton>(&dialog, 11);
        QVERIFY(a);
        QCOMPARE(a->text(), QStringLiteral("A"));
        QCOMPARE(a->geometry(), units.ToPixels(10, 10, 40, 10).translated(0, 20));

        auto* combo = Control<QComboBox>(&dialog, 14);
        QVERIFY(combo);
        QVERIFY(!combo->isEnabled());
        QVERIFY(!combo->isEditable());
        QVERIFY(combo->property("sorted").toBool());
        // The closed box keeps its own height, not the opened list's.
        QCOMPARE(combo->height(), combo->sizeHint().height());
        // The 100 units of height in the layout belong to the opened list, which therefore has
        // room for more than one row.
        QVERIFY(combo->maxVisibleItems() > 1);

        auto* edit = Control<QLineEdit>(&dialog, 15);
        QVERIFY(edit);
        // The dialog has not been shown yet, so isVisible() would be false for every child;
        // isHidden() singles out a control that was hidden on purpose.
        QVERIFY(edit->isHidden());
        // QLineEdit allows 32767 characters by default, so 255 has to come from the builder.
        QCOMPARE(edit->maxLength(), 255);
        QCOMPARE(edit->text(), QStringLiteral("text"));

        auto* iconButton = Control<QPushButton>(&dialog, 16);
        QVERIFY(iconButton);
        QVERIFY(iconButton->text().isEmpty());
        QVERIFY(!iconButton->icon().isNull());
        QVERIFY(Control<QPushButton>(&dialog, 1)->isDefault());

        // The unnamed group box has no object name and lies behind the radio buttons.
        const auto boxes = dialog.findChildren<QGroupBox*>();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes.first()->objectName().isEmpty());
        // childAt() finds visible children, so the dialog must be shown before the stacking can be
        // probed.
        dialog.show();
        // The centre of A, at 30, 15 in dialog units, also lies inside the frame. Qt puts later
        // siblings on top and the layout lists the frame last, so without special handling the
        // frame could be found here instead.
        QCOMPARE(dialog.childAt(a->geometry().center()), a);
    }

    // The controls after a left-out one keep their own kinds' handling.
    void leftOutControlsAreNotBuilt() {
        QDialog dialog;
        // Leaving out two controls shifts the later ones: the group box is eighth in the layout
        // but sixth among the built widgets. Matching widgets to layout entries by position would
        // give it the icon button's treatment.
        BuildDialogControls(&dialog, SampleLayout(), 0, {12, 14});
        // Asking for plain QWidget matches a control of any kind, so null means it is absent and
        // not merely of another type.
        QVERIFY(Control<QWidget>(&dialog, 12) == nullptr);
        QVERIFY(Control<QWidget>(&dialog, 14) == nullptr);
        QCOMPARE(dialog.findChildren<QComboBox*>().size(), 0);
        auto* a = Control<QRadioButton>(&dialog, 11);
        auto* edit = Control<QLineEdit>(&dialog, 15);
        QVERIFY(a && edit);
        QVERIFY(edit->isHidden());
        const auto boxes = dialog.findChildren<QGroupBox*>();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes.first()->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(boxes.first()->focusPolicy(), Qt::NoFocus);
        // The OK button stands just before the group box in the layout, so it would reveal a loss
        // of focus applied to the wrong neighbour.
        QVERIFY(Control<QPushButton>(&dialog, 1)->focusPolicy() != Qt::NoFocus);
        dialog.show();
        QCOMPARE(dialog.childAt(a->geometry().center()), a);
    }

    void radioGroupsUncheckTheirMatesOnly() {
        QDialog dialog;
        BuildDialogControls(&dialog, SampleLayout());
        auto* a = Control<QRadioButton>(&dialog, 11);
        auto* b = Control<QRadioButton>(&dialog, 12);
        auto* c = Control<QRadioButton>(&dialog, 13);
        dialog.show();

        // All three buttons share one parent, where Qt's default auto-exclusive behaviour would
        // let A uncheck C. C is checked first so that such a mix-up shows.
        c->setChecked(true);
        a->click();
        QVERIFY(a->isChecked());
        QVERIFY(c->isChecked());  // another group
        b->click();
        QVERIFY(b->isChecked());
        QVERIFY(!a->isChecked());  // same group
        b->click();
        QVERIFY(b->isChecked());  // a click never unchecks
        // Qt ignores setChecked(false) on the checked button of an exclusive group, so this passes
        // only while the grouping is done without Qt's exclusivity.
        b->setChecked(false);
        QVERIFY(!b->isChecked());  // the program may
    }

    void mainWindowLayoutKeepsItsOrderAndStates() {
        const DialogLayout* layout = FindDialogLayout(kMainWindowLayoutId);
        QVERIFY(layout);
        QCOMPARE(layout->width, 373);
        QCOMPARE(layout->height, 344);
        QCOMPARE(layout->controls.front().id, kMenuNameStandardRadio);
        QCOMPARE(layout->controls.back().id, kMenuIconGroup);
        QCOMPARE(layout->controls.size(), std::size_t{26});

        QDialog dialog;
        BuildDialogControls(&dialog, *layout);
        struct Expected {
            int id;
            bool enabled;
            bool hidden;
        };
        // The start states set by the layout alone, before a window enables anything. Enabled and
        // hidden are independent: kDisableIconsCheck is enabled although hidden. Of each pair of
        // lists the Russian one starts shown and the English one hidden.
        const Expected expected[] = {
            {kMenuNameStandardRadio, false, false},
            {kMenuNameFunctionList, false, false},
            {kMenuNameOtherRadio, false, false},
            {kMenuNameEdit, false, false},
            {kMenuIconCheck, false, false},
            {kMenuIconList, false, false},
            {kSoftkeyAddButton, false, false},
            {kSoftkeyDownButton, false, false},
            {kSoftkeyListRussian, false, false},
            {kSoftkeyListEnglish, false, true},
            {kItemAddButton, false, false},
            {kItemDownButton, false, false},
            {kNamesUnderIconsCheck, false, false},
            {kDisableIconsCheck, true, true},
            {kItemListRussian, false, false},
            {kItemListEnglish, false, true},
            {kExitButton, true, false},
        };
        for (const Expected& e : expected) {
            QWidget* w = Control<QWidget>(&dialog, e.id);
            // A failed QVERIFY2 returns from the test, so the two checks below never dereference
            // null; the message names the control's number.
            QVERIFY2(w, qPrintable(QString::number(e.id)));
            QVERIFY2(w->isEnabled() == e.enabled, qPrintable(QString::number(e.id)));
            QVERIFY2(w->isHidden() == e.hidden, qPrintable(QString::number(e.id)));
        }
        QVERIFY(Control<QTableView>(&dialog, kItemListRussian));
        QCOMPARE(Control<QLabel>(&dialog, kMenuIconPicture)->frameShape(), QFrame::Panel);
        QCOMPARE(Control<QPushButton>(&dialog, kExitButton)->text(), QStringLiteral("Exit"));
    }

    void layoutsAreFoundById() {
        QCOMPARE(FindDialogLayout(kAboutBoxLayoutId)->caption, std::string_view("About Zelkor"));
        QCOMPARE(FindDialogLayout(kAboutBoxLayoutId)->controls.back().id, kAboutOkButton);
        for (int id : {kItemEditRussianLayoutId, kItemEditEnglishLayoutId,
                       kSoftkeyEditRussianLayoutId, kSoftkeyEditEnglishLayoutId}) {
            QVERIFY(FindDialogLayout(id) != nullptr);
            // Compares addresses, not contents: both lookups must return the same layout object.
            QVERIFY(FindDialogLayout(id) == FindEditDialogLayout(id));
            QCOMPARE(FindDialogLayout(id)->id, id);
        }
        // 102 lies in the gap between the layouts 101 and 104; an unknown number gives null rather
        // than some default layout.
        QVERIFY(FindDialogLayout(102) == nullptr);
    }

    // The named resource numbers are those the layouts were published with:
    // layouts, icons and controls keep their numbers.
    void resourceNumbersKeepTheirValues() {
        // Some numbers occur under several names, such as 1037 for kMenuNameOtherRadio and
        // kOtherNameCheck, or 2 for kExitButton and kCancelButton. That works because a control is
        // looked up within its own dialog, so a number has to be unique only there.
        const std::pair<int, int> numbers[] = {
            {kMainWindowLayoutId, 100},
            {kAboutBoxLayoutId, 101},
            {kItemEditRussianLayoutId, 104},
            {kItemEditEnglishLayoutId, 105},
            {kSoftkeyEditRussianLayoutId, 106},
            {kSoftkeyEditEnglishLayoutId, 107},
            {kAppIconId, 500},
            {kAddIconId, 501},
            {kDeleteIconId, 502},
            {kUpIconId, 503},
            {kDownIconId, 504},
            {kMenuNameStandardRadio, 1035},
            {kMenuNameFunctionList, 1036},
            {kMenuNameOtherRadio, 1037},
            {kMenuNameEdit, 1038},
            {kMenuIconCheck, 1007},
            {kMenuIconList, 1016},
            {kMenuIconPicture, 1027},
            {kSoftkeyAddButton, 1039},
            {kSoftkeyDeleteButton, 1040},
            {kSoftkeyUpButton, 1041},
            {kSoftkeyDownButton, 1042},
            {kSoftkeyListRussian, 1000},
            {kSoftkeyListEnglish, 1043},
            {kItemAddButton, 1002},
            {kItemDeleteButton, 1003},
            {kItemUpButton, 1004},
            {kItemDownButton, 1005},
            {kItemListRussian, 1001},
            {kItemListEnglish, 1030},
            {kNamesUnderIconsCheck, 1028},
            {kDisableIconsCheck, 1029},
            {kExitButton, 2},
            {kMenuNameGroup, 1031},
            {kMenuIconGroup, 1032},
            {kSoftkeysGroup, 1033},
            {kMenuItemsGroup, 1034},
            {kAboutOkButton, 1},
            {kOkButton, 1},
            {kCancelButton, 2},
            {kStandardFunctionRadio, 1011},
            {kFunctionList, 1006},
            {kLinkFunctionRadio, 1012},
            {kLinkKindList, 1049},
            {kLinkTargetEdit, 1010},
            {kOtherNameCheck, 1037},
            {kNameEdit, 1038},
            {kAnimIconListRadio, 1017},
            {kAnimIconList, 1023},
            {kAnimIconFileRadio, 1018},
            {kAnimIconFileEdit, 1021},
            {kAnimIconPreview, 1024},
            {kStaticIconListRadio, 1019},
            {kStaticIconList, 1025},
            {kStaticIconFileRadio, 1020},
            {kStaticIconFileEdit, 1022},
            {kStaticIconPreview, 1026},
            {kSubmenuIconCheck, 1007},
            {kSubmenuIconListRadio, 1013},
            {kSubmenuIconList, 1016},
            {kSubmenuIconFileRadio, 1014},
            {kSubmenuIconFileEdit, 1015},
            {kSubmenuIconPreview, 1027},
            {kPortalCheck, 1008},
            {kActiveIfPortalList, 1009},
            {kHideCheck, 1046},
        };
        // QCOMPARE leaves the test at the first mismatch and prints both numbers but not the
        // constant's name; find it in the table by its expected value.
        for (const auto& [named, number] : numbers) QCOMPARE(named, number);
    }
};

QTEST_MAIN(DialogBuilderTest)
#include "test_dialog_builder.moc"
