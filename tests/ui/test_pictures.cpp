/*
 * Checks the numbered pictures and the previews that show the one chosen in a combo box. The
 * picture functions are asked directly for sizes, differences and null results outside their
 * ranges. The preview tests fill a combo box, select an entry, call the show function, then
 * compare the number stored on the label, and its pixmap, with the expected picture; 0 stands for
 * none.
 */
#include <set>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "ui/combo_lists.h"
#include "ui/pictures.h"

using namespace zelkor;

namespace {

// toInt() gives 0 when the property was never set, so an untouched label reads the same as one
// showing no picture.
int ShownPicture(const QLabel& area) { return area.property(kPictureIdProperty).toInt(); }

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void everyPictureHasItsSizeAndIsDistinct() {
        std::vector<QImage> images;
        for (int k = 0; k < 27; ++k) {
            const QPixmap picture = StandardMenuPicture(k);
            QCOMPARE(picture.size(), QSize(32, 32));
            images.push_back(picture.toImage());
        }
        for (int i = 0; i < 65; ++i) {
            const QPixmap picture = BuiltinIconPicture(i);
            QCOMPARE(picture.size(), QSize(24, 24));
            images.push_back(picture.toImage());
        }
        for (std::size_t a = 0; a < images.size(); ++a) {
            for (std::size_t b = a + 1; b < images.size(); ++b) {
                // Indexes 0 to 26 are menu pictures and 27 to 91 built-in icons, so a failure
                // naming 30 and 31 means built-in icons 3 and 4. Images of different sizes compare
                // unequal, so duplicates can only turn up within one group.
                QVERIFY2(images[a] != images[b], qPrintable(QString("%1 and %2").arg(a).arg(b)));
            }
        }
    }

    void iconsAndUnknownNumbers() {
        for (int id = 501; id <= 504; ++id) {
            QCOMPARE(ResourcePicture(id).size(), QSize(16, 16));
            QVERIFY(!ButtonIcon(id).isNull());
        }
        QVERIFY(ResourcePicture(501).toImage() != ResourcePicture(502).toImage());
        QVERIFY(!AppIcon().isNull());
        QCOMPARE(ResourcePicture(500).size(), QSize(32, 32));
        // One past the end of each range: 626 is the last menu picture and 764 the last built-in
        // icon.
        QVERIFY(ResourcePicture(627).isNull());
        QVERIFY(ResourcePicture(765).isNull());
        QVERIFY(StandardMenuPicture(-1).isNull());
        QVERIFY(ButtonIcon(505).isNull());
    }

    void builtinIconPreview_data() {
        QTest::addColumn<int>("selected");   // -1: none
        QTest::addColumn<QString>("extra");  // a text added to the list, selected when not empty
        QTest::addColumn<int>("picture");
        QTest::newRow("last icon") << 64 << "" << 764;
        QTest::newRow("first icon") << 0 << "" << 700;
        QTest::newRow("no selection") << -1 << "" << 0;
        QTest::newRow("name outside the table") << 0 << "my_icon.png" << 0;
    }

    void builtinIconPreview() {
        QFETCH(int, selected);
        QFETCH(QString, extra);
        QFETCH(int, picture);
        QComboBox combo;
        FillBuiltinIconNames(&combo);
        QLabel area;
        // No row expects 701, so a row expecting 0 proves that an earlier picture is cleared.
        ShowPicture(&area, 701);
        combo.setCurrentIndex(selected);
        if (!extra.isEmpty()) SelectComboText(&combo, extra, false);
        ShowBuiltinIconPicture(&combo, &area);
        QCOMPARE(ShownPicture(area), picture);
        if (picture != 0) {
            // Built-in icon numbers start at 700, so 764 is compared with index 64.
            QCOMPARE(area.pixmap().toImage(), BuiltinIconPicture(picture - 700).toImage());
        } else {
            QVERIFY(area.pixmap().isNull());
        }
    }

    void standardMenuPreview_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("picture");
        QTest::newRow("Address book") << 1 << "Address book" << 600;
        QTest::newRow("Surf & Fun Orange") << 1 << "Surf & Fun Orange" << 626;
        QTest::newRow("Камера T-Mobile") << 0 << "Камера T-Mobile" << 609;
        // Names count only in the language passed in: a Russian name with language 1 finds no
        // picture.
        QTest::newRow("other language's name") << 1 << "Камера" << 0;
    }

    void standardMenuPreview() {
        QFETCH(int, language);
        QFETCH(QString, name);
        QFETCH(int, picture);
        const Language lang = static_cast<Language>(language);
        QComboBox combo;
        FillStandardMenuNames(&combo, lang, StandardMenuId::Static);
        SelectComboText(&combo, name, false);
        QLabel area;
        ShowStandardMenuPicture(&combo, &area, lang);
        QCOMPARE(ShownPicture(area), picture);
        if (picture != 0) {
            QCOMPARE(area.pixmap().toImage(), StandardMenuPicture(picture - 600).toImage());
        }
    }
};

QTEST_MAIN(PicturesTest)
#include "test_pictures.moc"
