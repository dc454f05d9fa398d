/*
 * Checks how picture files on disk end up in a painted preview, from the single file to the whole
 * screen. First a file is read within its limits, then a picture is scaled into its place and read
 * again after a change, and last a full screen is painted through a picture store that is used
 * repeatedly. Each test writes its own PNG files into its own temporary folder, so the tests share
 * no state.
 */
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "app/files/phone_files.h"
#include "app/preview/preview_layout.h"
#include "model/menu_document.h"
#include "ui/preview_painter.h"
#include "ui/preview_pictures.h"
#include "vocab/function_database.h"

using namespace zelkor;

namespace {

std::filesystem::path PathOf(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Padding is appended after the finished PNG, which makes the file longer without touching the
// picture. A failing QVERIFY here leaves only this helper: the failure is recorded, but the
// calling test goes on.
void WritePng(const QString& path, QSize size, QByteArray padding = {}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path, "PNG"));
    if (padding.isEmpty()) return;
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    file.write(padding);
}

}  // namespace

class PreviewPicturesTest : public QObject {
    Q_OBJECT

private slots:
    // No picture file may stop the preview: what does not decode within the
    // bounds gives no picture.
    void picturesFilesReadWithinBounds() {
        QTemporaryDir dir;
        WritePng(dir.filePath("good.png"), QSize(40, 20));
        // One pixel over the side limit and only one pixel high, so the side alone can be the
        // reason to refuse it.
        WritePng(dir.filePath("wide.png"), QSize(kMaxPictureSide + 1, 1));
        // The padding alone is as long as the file limit, so with the PNG before it the file is
        // over, though the picture is just 4 by 4.
        WritePng(dir.filePath("long.png"), QSize(4, 4),
                 QByteArray(static_cast<qsizetype>(kMaxPictureFileBytes), '\0'));
        QFile broken(dir.filePath("broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // A correct PNG signature with no valid data after it, so a check of the first bytes alone
        // would accept it.
        broken.write("\x89PNG\r\n\x1a\nnot a picture at all");
        broken.close();
        QCOMPARE(ReadPictureFile(PathOf(dir.filePath("good.png"))).size(), QSize(40, 20));
        // The file none.png is never written and stands for a missing file.
        for (const char* name : {"wide.png", "long.png", "broken.png", "none.png"}) {
            QVERIFY2(ReadPictureFile(PathOf(dir.filePath(name))).isNull(), name);
        }
    }

    void picturesFitTheirPlaceAndFollowTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("tools.png");
        WritePng(path, QSize(40, 20));
        PreviewPictures pictures;
        const PreviewPicture file{PictureSource::File, -1, PathOf(path), "tools.png"};
        // The picture grows until one side fills the place, keeping its proportions: 40 by 20 is
        // scaled by 1.6 to 64 by 32.
        QCOMPARE(pictures.At(file, QSize(64, 64)).size(), QSize(64, 32));
        // Written again (three times the rows, so another length): read again.
        const qint64 before = QFile(path).size();
        WritePng(path, QSize(20, 60));
        // The two writes may come too close together for their times to differ, so the test makes
        // sure the lengths do.
        QVERIFY(QFile(path).size() != before);
        // The height limits now: 64 / 60 times 20 is 21.33, giving a width of 21.
        QCOMPARE(pictures.At(file, QSize(64, 64)).size(), QSize(21, 64));
        // Gone, broken or missing from the start: a placeholder of the whole place.
        QVERIFY(QFile::remove(path));
        QCOMPARE(pictures.At(file, QSize(64, 64)).size(), QSize(64, 64));
        const PreviewPicture missing{PictureSource::Missing, -1, {}, "tools.png"};
        QCOMPARE(pictures.At(missing, QSize(36, 36)).size(), QSize(36, 36));
        QCOMPARE(pictures.At({PictureSource::Builtin, 0, {}, {}}, QSize(72, 72)).size(),
                 QSize(72, 72));
        QCOMPARE(pictures.At({PictureSource::StandardMenu, 26, {}, {}}, QSize(32, 32)).size(),
                 QSize(32, 32));
        // A default picture stands for none at all and gets no placeholder, unlike a missing one.
        QVERIFY(pictures.At({}, QSize(32, 32)).isNull());
    }

    // The painter keeps the cells it painted: a screen painted from them
    // shows what a fresh painting shows, also after an edit and after a
    // picture file changed.
    void keptCellsPaintAsAFreshPainting() {
        QTemporaryDir dir;
        WritePng(dir.filePath("tools.png"), QSize(40, 20));
        MenuDocument document;
        document.header.documentKind = DocumentKind::Menu;
        document.header.itemsNameUnderIcon = true;
        // All four items use the same file, but item 1 is hidden and item 2 has portalControl set,
        // so cells with one picture still differ in state.
        for (int i = 0; i < 4; ++i) {
            ItemRow item;
            item.name = {NameKind::InlineText, "Item " + std::to_string(i)};
            item.animIcon = {IconKind::Other, "tools.png"};
            item.staticIcon = item.animIcon;
            item.hide = i == 1;
            item.portalControl = i == 2;
            document.items.push_back(item);
        }
        const FunctionDatabase db;
        // Files and layout are made anew on each call, so only the pictures object passed in can
        // carry anything over.
        const auto render = [&](PreviewPictures& pictures) {
            PhoneFiles files(PathOf(dir.path()));
            const PreviewLayout layout =
                LayoutPreview(document, {db, Language::English, 0, 0, &files});
            // QCOMPARE returns without a value, which a lambda returning an image does not allow,
            // hence the inner one. The check ensures that the file is really used; otherwise
            // changing it below would prove nothing.
            [&] { QCOMPARE(layout.cells.at(3).picture.source, PictureSource::File); }();
            return RenderPreview(layout, 2, pictures);
        };
        const auto fresh = [&] {
            PreviewPictures pictures;
            return render(pictures);
        };
        PreviewPictures kept;
        // Fills the store; the next call is the first that can paint from kept cells.
        render(kept);
        QCOMPARE(render(kept), fresh());
        document.items[3].name.text = "Renamed";
        QCOMPARE(render(kept), fresh());
        WritePng(dir.filePath("tools.png"), QSize(20, 60));
        QCOMPARE(render(kept), fresh());
    }
};

QTEST_MAIN(PreviewPicturesTest)
#include "test_preview_pictures.moc"
