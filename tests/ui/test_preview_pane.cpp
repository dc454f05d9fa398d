/*
 * Drives the preview pane on its own, without the editor window, through synthetic key, mouse and
 * wheel events. Signal spies record what the pane reports, and its getters show the state it ends
 * in. The tests cover moving the focus and asking for an edit, keeping the scale within its
 * limits, and drawing the same pixels as an export. All of them use one seven-item menu, whose
 * incomplete last row brings out the wrapping of the focus.
 */
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "ui/preview_painter.h"
#include "ui/preview_pane.h"

using namespace zelkor;

namespace {

// A menu of seven items: a grid of rows 0 1 2 / 3 4 5 / 6.
MenuDocument SevenItems() {
    MenuDocument document;
    document.header.documentKind = DocumentKind::Menu;
    document.header.itemsNameUnderIcon = true;
    document.header.name = "Menu";
    for (int i = 0; i < 7; ++i) {
        ItemRow item;
        item.name.text = "item " + std::to_string(i);
        item.staticIcon = {IconKind::Standard, "CNCT_PREFRDBOOK"};
        // Only item 2 is hidden. It still has its cell in the preview, and the test below finds it
        // and clicks it.
        item.hide = i == 2;
        document.items.push_back(item);
    }
    document.softkeys.push_back({{NameKind::InlineText, "Options"}, {}});
    return document;
}

// Sends a wheel event straight to the widget and returns once it is handled. Qt counts in eighths
// of a degree, so a delta of 120 is one notch of a common mouse wheel, positive away from the
// user.
void Wheel(QWidget& widget, int delta, Qt::KeyboardModifiers modifiers) {
    const QPointF at(10, 10);
    QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

}  // namespace

class PreviewPaneTest : public QObject {
    Q_OBJECT

private slots:
    void joystickClicksAndEnterActOnTheFocus() {
        const FunctionDatabase db;
        PreviewPane pane;
        pane.ShowDocument(SevenItems(), db, Language::English, 1, {});
        // A pane without a layout has no set size; at its size hint the whole preview fits, so the
        // search for item 2 below can reach it.
        pane.resize(pane.sizeHint());
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        // The spies are connected after the document is shown, so they count only what the events
        // below cause.
        QSignalSpy focus(&pane, &PreviewPane::focusChanged);
        QSignalSpy edit(&pane, &PreviewPane::editRequested);
        QCOMPARE(pane.FocusedItem(), 1);

        // The focus goes from 1 down to 4, down again to 1, left to 0, and left to 6: four moves
        // and four signals. Return then asks to edit item 6 without moving the focus.
        QTest::keyClick(&pane, Qt::Key_Down);
        QTest::keyClick(&pane, Qt::Key_Down);  // no third row in this column: back to the top
        QTest::keyClick(&pane, Qt::Key_Left);
        QTest::keyClick(&pane, Qt::Key_Left);  // wraps to the last item
        QTest::keyClick(&pane, Qt::Key_Return);
        QCOMPARE(focus.size(), 4);
        QCOMPARE(focus.at(0).at(0).toInt(), 4);
        QCOMPARE(focus.at(1).at(0).toInt(), 1);
        QCOMPARE(focus.at(3).at(0).toInt(), 6);
        QCOMPARE(edit.size(), 1);
        QCOMPARE(edit.at(0).at(0).toInt(), 6);

        // A click where item 2 is drawn focuses it; a double click edits it.
        QPoint itemTwo(-1, -1);
        // Looks for item 2 by asking the pane at every fourth pixel, so the test does not depend
        // on where the layout puts the cell. The outer loop ends once a point is found.
        for (int y = 0; y < pane.height() && itemTwo.x() < 0; y += 4) {
            for (int x = 0; x < pane.width(); x += 4) {
                if (pane.ItemAtPosition({x, y}) == 2) {
                    itemTwo = {x, y};
                    break;
                }
            }
        }
        QVERIFY(itemTwo.x() >= 0);
        QTest::mouseClick(&pane, Qt::LeftButton, {}, itemTwo);
        QCOMPARE(focus.last().at(0).toInt(), 2);
        QCOMPARE(pane.FocusedItem(), 2);
        QTest::mouseDClick(&pane, Qt::LeftButton, {}, itemTwo);
        QCOMPARE(edit.last().at(0).toInt(), 2);
        // The corner lies in the 4-pixel border around the screen, where there is no item.
        QCOMPARE(pane.ItemAtPosition({0, 0}), -1);

        // The window moves the focus without a signal.
        const auto signalled = focus.size();
        pane.SetFocusedItem(5);
        QCOMPARE(pane.FocusedItem(), 5);
        // An unchanged count shows that a focus set from outside is not reported back, which could
        // set the window and the pane answering each other.
        QCOMPARE(focus.size(), signalled);
    }

    void ctrlWheelScalesWithinItsRange() {
        const FunctionDatabase db;
        PreviewPane pane;
        pane.ShowDocument(SevenItems(), db, Language::Russian, 0, {});
        QSignalSpy scale(&pane, &PreviewPane::scaleChanged);
        const int start = pane.Scale();
        // Without Ctrl the wheel leaves the scale alone.
        Wheel(pane, 120, Qt::NoModifier);
        QCOMPARE(pane.Scale(), start);
        Wheel(pane, 120, Qt::ControlModifier);
        QCOMPARE(pane.Scale(), start + 1);
        // Values out of range are brought to the nearest limit, not refused.
        pane.SetScale(99);
        QCOMPARE(pane.Scale(), kMaxPreviewScale);
        Wheel(pane, 120, Qt::ControlModifier);
        pane.SetScale(0);
        QCOMPARE(pane.Scale(), kMinPreviewScale);
        Wheel(pane, -120, Qt::ControlModifier);
        // Three changes are reported: the first Ctrl+wheel step, the jump to the maximum and the
        // jump to the minimum. The steps beyond either limit change nothing and send no signal.
        QCOMPARE(scale.size(), 3);
        QCOMPARE(scale.last().at(0).toInt(), kMinPreviewScale);
        // The extra 8 pixels are the border, 4 on each side.
        QCOMPARE(pane.sizeHint(), PreviewPixelSize(kMinPreviewScale) + QSize(8, 8));
        QVERIFY(!pane.toolTip().isEmpty());
    }

    // The pane shows the pixels that an export of the same layout gives.
    void paintsWhatTheExportPaints() {
        const FunctionDatabase db;
        PreviewPane pane;
        pane.SetScale(3);
        pane.ShowDocument(SevenItems(), db, Language::English, 2, {});
        pane.resize(pane.sizeHint());
        // Both images are brought to the same format before they are compared, so only the colours
        // count.
        const QImage shown = pane.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Several device pixels per pane pixel paint through another transform.
        if (shown.devicePixelRatio() != 1) QSKIP("the pixels are compared at one per pane pixel");
        PreviewPictures pictures;
        // Rendered from the pane's own layout and at its scale, so a difference can only come from
        // the painting.
        const QImage exported = RenderPreview(pane.Layout(), 3, pictures);
        // The grabbed image includes the border; this cuts out the screen inside it.
        const QRect screen(QPoint(4, 4), exported.size());
        QCOMPARE(shown.copy(screen), exported.convertToFormat(QImage::Format_RGB32));
    }
};

QTEST_MAIN(PreviewPaneTest)
#include "test_preview_pane.moc"
