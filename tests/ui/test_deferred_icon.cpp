/*
 * Checks that a deferred icon runs its maker once, at the first use, and from then on answers like
 * the icon the maker returns. A plain icon from the same helper serves as the reference for sizes,
 * pixmaps and painting. A second test compares the style's extension arrow before and after
 * deferral, so the reference has to be fetched first.
 */
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QTest>

#include "ui/deferred_icon.h"
#include "ui/deferred_style_icons.h"

using namespace zelkor;

namespace {

// Each size has its own colour, so a comparison of images also shows which pixmap was picked.
QIcon TwoSizes() {
    QIcon icon;
    for (const auto& [size, colour] : {std::pair{16, Qt::red}, std::pair{32, Qt::blue}}) {
        QPixmap pixmap(size, size);
        pixmap.fill(colour);
        icon.addPixmap(pixmap);
    }
    return icon;
}

QImage Painted(const QIcon& icon, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(QPoint(0, 0), size));
    return image;
}

}  // namespace

class DeferredIconTest : public QObject {
    Q_OBJECT

private slots:
    void madeOnceWhenFirstUsedAndThenTheSame() {
        int made = 0;
        const QIcon deferred = DeferredIcon([&made] {
            ++made;
            return TwoSizes();
        });
        // Copied before the maker has run: both copies must share the one result, or the count
        // would reach 2.
        const QIcon copy = deferred;
        QCOMPARE(made, 0);
        const QIcon real = TwoSizes();
        QCOMPARE(deferred.availableSizes(), real.availableSizes());
        QCOMPARE(made, 1);
        // Two exact sizes, one between them and one that is not square.
        for (const QSize size : {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(40, 20)}) {
            QCOMPARE(copy.actualSize(size), real.actualSize(size));
            QCOMPARE(copy.pixmap(size).toImage(), real.pixmap(size).toImage());
            QCOMPARE(copy.pixmap(size, QIcon::Disabled).toImage(),
                     real.pixmap(size, QIcon::Disabled).toImage());
            QCOMPARE(Painted(copy, size), Painted(real, size));
        }
        QVERIFY(!copy.isNull());
        QCOMPARE(made, 1);
        const QIcon empty = DeferredIcon([] { return QIcon(); });
        QVERIFY(empty.availableSizes().isEmpty());
        QVERIFY(empty.isNull());
    }

    void menuBarArrowIsTheStylesOwn() {
        const QIcon before =
            QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        DeferStyleExtensionIcons();
        DeferStyleExtensionIcons();  // a second call keeps the first
        const QIcon after =
            QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        QCOMPARE(after.availableSizes(), before.availableSizes());
        QCOMPARE(after.pixmap(16, 16).toImage(), before.pixmap(16, 16).toImage());
        QMenuBar bar;  // builds its arrow through the style
        // An icon other than the arrow must still come through the style.
        QCOMPARE(
            QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32).size(),
            QSize(32, 32));
    }
};

QTEST_MAIN(DeferredIconTest)
#include "test_deferred_icon.moc"
