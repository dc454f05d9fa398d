// The installed application icon is drawn from its own SVG file; it must show
// the same picture as the window icon the editor draws for itself.

#include <algorithm>
#include <cstdlib>

#include <QImage>
#include <QTest>

#include "ui/pictures.h"

namespace {

// The largest difference of a colour or alpha channel between two pixels at
// the same place, 0..255; both images have the same size.
int LargestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

}  // namespace

class DesktopIconTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheWindowIcon() {
        const QImage desktop(QStringLiteral(ZELKOR_DESKTOP_ICON_48));
        QVERIFY2(!desktop.isNull(), "the 48x48 desktop icon was not built");
        QCOMPARE(desktop.size(), QSize(48, 48));
        const QImage window =
            zelkor::AppIcon().pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(window.size(), QSize(48, 48));
        // Both are painted from the same shapes; only rounding may differ.
        const int difference =
            LargestDifference(desktop.convertToFormat(QImage::Format_ARGB32), window);
        QVERIFY2(difference <= 8,
                 qPrintable(QStringLiteral("a channel differs by %1").arg(difference)));
    }
};

QTEST_MAIN(DesktopIconTest)
#include "test_desktop_icon.moc"
