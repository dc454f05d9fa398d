#include "ui/preview_painter.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>

namespace zelkor {
namespace {

// Text sizes in phone pixels.
constexpr int kTitleFontSize = 11;
constexpr int kRowFontSize = 11;
constexpr int kCellFontSize = 8;
constexpr int kSoftkeyFontSize = 10;
// How strongly a hidden item is drawn.
constexpr double kDimmedOpacity = 0.35;

// Also the ring around the portal dot and the inside of the hidden mark.
const QColor kScreen(0xff, 0xff, 0xff);
const QColor kTitleTop(0x2b, 0x5f, 0xa8);
const QColor kTitleBottom(0x16, 0x3a, 0x6b);
const QColor kTitleText(0xff, 0xff, 0xff);
const QColor kText(0x1a, 0x1a, 0x1a);
const QColor kDimmedText(0x9a, 0x9a, 0x9a);
const QColor kFocusFill(0xcf, 0xe3, 0xff);
// Outlines the focused cell of a grid, but fills the whole focused row of a list.
const QColor kFocusLine(0x3d, 0x7e, 0xdb);
const QColor kFocusedRowText(0xff, 0xff, 0xff);
const QColor kSoftkeyTop(0xf2, 0xf2, 0xf2);
const QColor kSoftkeyBottom(0xc8, 0xcc, 0xd2);
const QColor kSoftkeyLine(0x90, 0x96, 0xa0);
const QColor kScrollTrack(0xdd, 0xdd, 0xdd);
const QColor kScrollThumb(0x70, 0x76, 0x80);
const QColor kHiddenMark(0xc0, 0x39, 0x2b);
const QColor kPortalMark(0x1f, 0x6f, 0xc0);

int Device(int phonePixels, double scale) { return qRound(phonePixels * scale); }

// Rounds the edges, not the width, so that neighbouring rectangles still meet. At scale 1.5, x 1
// with width 1 covers 2 to 3 and its neighbour at x 2 starts at 3; a width rounded by itself would
// be 2 and overlap it.
QRect ToDevice(const PreviewRect& rect, double scale) {
    const int left = Device(rect.x, scale);
    const int top = Device(rect.y, scale);
    return QRect(left, top, Device(rect.x + rect.width, scale) - left,
                 Device(rect.y + rect.height, scale) - top);
}

QFont FontOf(int phonePixels, double scale, bool bold) {
    QFont font = QGuiApplication::font();
    // Qt needs a pixel size above zero, and a tiny scale can round to 0: 11 at 0.04 gives 0.44.
    font.setPixelSize(std::max(1, Device(phonePixels, scale)));
    font.setBold(bold);
    return font;
}

Qt::Alignment AlignmentOf(TextAlign align) {
    switch (align) {
        case TextAlign::Center:
            return Qt::AlignHCenter;
        case TextAlign::Right:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
    }
}

// One line, cut with an ellipsis where it does not fit.
void DrawText(QPainter& p, const PreviewText& text, const QFont& font, const QFontMetrics& metrics,
              const QColor& colour, double scale) {
    const QRect rect = ToDevice(text.rect, scale);
    if (text.text.empty() || rect.width() <= 0) return;
    // `metrics` must belong to `font`, or the cut would be measured for other glyph widths than
    // those drawn.
    const QString shown = metrics.elidedText(
        QString::fromUtf8(text.text.data(), static_cast<qsizetype>(text.text.size())),
        Qt::ElideRight, rect.width());
    p.setFont(font);
    p.setPen(colour);
    p.drawText(rect, AlignmentOf(text.align) | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void DrawPicture(QPainter& p, PreviewPictures& pictures, const PreviewPicture& picture,
                 const PreviewRect& rect, double scale, bool dimmed) {
    const QRect target = ToDevice(rect, scale);
    const QImage image = pictures.At(picture, target.size());
    if (image.isNull()) return;
    // Centres an image that differs from the target size: 24 pixels in a target of 32 start 4
    // pixels in.
    const QPoint at = target.topLeft() + QPoint((target.width() - image.width()) / 2,
                                                (target.height() - image.height()) / 2);
    // Opacity is painter state; left lowered, it would also fade the name and marks drawn next.
    if (dimmed) p.setOpacity(kDimmedOpacity);
    p.drawImage(at, image);
    if (dimmed) p.setOpacity(1.0);
}

// Hidden when its function is not accessible: a red crossed circle.
void DrawHiddenMark(QPainter& p, const QRect& rect) {
    // Half a pixel in on each side, so a thin outline runs through pixel centres. A 12-pixel mark
    // gets a box of 11 and a pen of 2.
    const QRectF box = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const double width = std::max(1.0, rect.width() / 6.0);
    p.setPen(QPen(kHiddenMark, width));
    // The fill keeps the picture underneath from showing through the circle.
    p.setBrush(kScreen);
    p.drawEllipse(box);
    // A circle meets its box's diagonal about 0.146 of the width in from the corner, so 0.15 ends
    // the bar on the ring.
    const double inset = box.width() * 0.15;
    p.drawLine(box.topLeft() + QPointF(inset, inset), box.bottomRight() - QPointF(inset, inset));
}

// Shown under operator portal control: a blue dot.
void DrawPortalMark(QPainter& p, const QRect& rect) {
    p.setPen(QPen(kScreen, std::max(1.0, rect.width() / 7.0)));
    p.setBrush(kPortalMark);
    p.drawEllipse(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
}

void FillGradient(QPainter& p, const QRect& rect, const QColor& top, const QColor& bottom) {
    // Both points share one x, so the colour changes only from top to bottom.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.fillRect(rect, gradient);
}

// What every cell of one screen shares.
struct CellStyle {
    bool grid = false;
    QFont nameFont;
    QFontMetrics nameMetrics;
    double scale = 1;
    QString key;  // all of the above as a text, for the keys of the cells
};

QString StyleKey(bool grid, const QFont& nameFont, double scale) {
    return QString::number(int{grid}) + QLatin1Char(';') + QString::number(scale, 'g', 17) +
           QLatin1Char(';') + nameFont.key() + QLatin1Char(';');
}

void PaintCell(QPainter& p, const PreviewCell& cell, const CellStyle& style,
               PreviewPictures& pictures) {
    const double scale = style.scale;
    const QRect rect = ToDevice(cell.rect, scale);
    if (cell.focused && style.grid) {
        const double inset = scale;
        const double radius = 3 * scale;
        p.setPen(QPen(kFocusLine, std::max(1.0, scale)));
        p.setBrush(kFocusFill);
        p.drawRoundedRect(QRectF(rect).adjusted(inset, inset, -inset, -inset), radius, radius);
    } else if (cell.focused) {
        p.fillRect(rect, kFocusLine);
    }
    DrawPicture(p, pictures, cell.picture, cell.pictureRect, scale, cell.dimmed);
    const QColor& colour = cell.dimmed                   ? kDimmedText
                           : cell.focused && !style.grid ? kFocusedRowText
                                                         : kText;
    DrawText(p, cell.name, style.nameFont, style.nameMetrics, colour, scale);
    if (cell.portalMark) DrawPortalMark(p, ToDevice(cell.portalMarkRect, scale));
    if (cell.hiddenMark) DrawHiddenMark(p, ToDevice(cell.hiddenMarkRect, scale));
}

// The image `p` paints into, when it paints there pixel for pixel, moved by
// whole pixels at most; null otherwise.
const QImage* PixelForPixelImage(QPainter& p) {
    const QPaintDevice* device = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
    const QTransform transform = p.deviceTransform();
    if (transform.type() > QTransform::TxTranslate ||
        transform.dx() != std::floor(transform.dx()) ||
        transform.dy() != std::floor(transform.dy())) {
        return nullptr;
    }
    return static_cast<const QImage*>(device);
}

// Whether a cell's pixels are the same wherever it lies. At a scale of a
// fraction (1.5) the line across the hidden mark came out differently at a
// few of its edge pixels when painted at another place.
bool SameWhereverPlaced(double scale) { return scale == std::floor(scale); }

QString RectKey(const QRect& rect, QPoint origin) {
    return QString::number(rect.x() - origin.x()) + QLatin1Char(',') +
           QString::number(rect.y() - origin.y()) + QLatin1Char(',') +
           QString::number(rect.width()) + QLatin1Char(',') + QString::number(rect.height()) +
           QLatin1Char(';');
}

// A text that names everything a cell's pixels depend on: the image's format,
// the style, the cell's size and state, and what it shows where (the
// places relative to the cell's corner).
QString CellKey(const PreviewCell& cell, const CellStyle& style, QImage::Format format,
                PreviewPictures& pictures) {
    const double scale = style.scale;
    const QRect rect = ToDevice(cell.rect, scale);
    const QPoint origin = rect.topLeft();
    QString key = style.key + QString::number(static_cast<int>(format)) + QLatin1Char(';') +
                  RectKey(rect, origin) +
                  QString::number(int{cell.focused} | int{cell.dimmed} << 1 |
                                  int{cell.portalMark} << 2 | int{cell.hiddenMark} << 3) +
                  QLatin1Char(';');
    if (cell.portalMark) key += RectKey(ToDevice(cell.portalMarkRect, scale), origin);
    if (cell.hiddenMark) key += RectKey(ToDevice(cell.hiddenMarkRect, scale), origin);
    const QRect picture = ToDevice(cell.pictureRect, scale);
    key += RectKey(picture, origin) + pictures.Key(cell.picture, picture.size()) +
           QLatin1Char(';') + RectKey(ToDevice(cell.name.rect, scale), origin) +
           QString::number(static_cast<int>(cell.name.align)) + QLatin1Char(';') +
           QString::fromUtf8(cell.name.text.data(), static_cast<qsizetype>(cell.name.text.size()));
    return key;
}

// Painting a cell (its picture, its name cut to fit, its marks' circles)
// costs far more than copying its pixels, and after an edit most cells look
// as before. So where `p` paints into an image pixel for pixel, each cell is
// painted once on the screen's colour into an image of its own, kept by
// `pictures`, and copied from there; its pixels are the same either way.
void DrawCell(QPainter& p, const PreviewCell& cell, const CellStyle& style,
              PreviewPictures& pictures) {
    const QRect rect = ToDevice(cell.rect, style.scale);
    const QImage* target = SameWhereverPlaced(style.scale) ? PixelForPixelImage(p) : nullptr;
    if (target == nullptr || rect.isEmpty()) {
        PaintCell(p, cell, style, pictures);
        return;
    }
    const QString key = CellKey(cell, style, target->format(), pictures);
    if (const QImage* kept = pictures.Cell(key)) {
        p.drawImage(rect.topLeft(), *kept);
        return;
    }
    QImage image(rect.size(), target->format());
    image.fill(kScreen);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-rect.topLeft());
    PaintCell(painter, cell, style, pictures);
    painter.end();
    pictures.KeepCell(key, image);
    p.drawImage(rect.topLeft(), image);
}

}  // namespace

// At least 1 x 1 even for a tiny scale, since a QImage with a zero side is null and cannot be
// painted on.
QSize PreviewPixelSize(double scale) {
    return QSize(std::max(1, Device(kPhoneScreenWidth, scale)),
                 std::max(1, Device(kPhoneScreenHeight, scale)));
}

void PaintPreview(QPainter& p, const PreviewLayout& layout, double scale,
                  PreviewPictures& pictures) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(QPoint(0, 0), PreviewPixelSize(scale)), kScreen);

    // The title bar: the menu's icon and its name (or the focused item's).
    const QFont titleFont = FontOf(kTitleFontSize, scale, true);
    FillGradient(p, ToDevice(layout.titleRect, scale), kTitleTop, kTitleBottom);
    DrawPicture(p, pictures, layout.titlePicture, layout.titlePictureRect, scale, false);
    DrawText(p, layout.title, titleFont, QFontMetrics(titleFont), kTitleText, scale);

    // The items.
    const bool grid = layout.documentKind == DocumentKind::Menu;
    const QFont nameFont = FontOf(grid ? kCellFontSize : kRowFontSize, scale, false);
    const CellStyle style{grid, nameFont, QFontMetrics(nameFont), scale,
                          StyleKey(grid, nameFont, scale)};
    p.setClipRect(ToDevice(layout.contentRect, scale));
    for (const PreviewCell& cell : layout.cells) DrawCell(p, cell, style, pictures);
    if (layout.scrollBar) {
        p.fillRect(ToDevice(layout.scrollTrack, scale), kScrollTrack);
        p.fillRect(ToDevice(layout.scrollThumb, scale), kScrollThumb);
    }
    p.setClipping(false);

    // The softkeys.
    const QRect softkeys = ToDevice(layout.softkeyRect, scale);
    FillGradient(p, softkeys, kSoftkeyTop, kSoftkeyBottom);
    p.fillRect(
        QRect(softkeys.left(), softkeys.top(), softkeys.width(), std::max(1, Device(1, scale) / 2)),
        kSoftkeyLine);
    const QFont softkeyFont = FontOf(kSoftkeyFontSize, scale, true);
    const QFontMetrics softkeyMetrics(softkeyFont);
    DrawText(p, layout.leftSoftkey, softkeyFont, softkeyMetrics, kText, scale);
    DrawText(p, layout.rightSoftkey, softkeyFont, softkeyMetrics, kText, scale);
    p.restore();
}

QImage RenderPreview(const PreviewLayout& layout, double scale, PreviewPictures& pictures) {
    // The new image's pixels are uninitialised; PaintPreview covers them all with its first fill.
    QImage image(PreviewPixelSize(scale), QImage::Format_RGB32);
    QPainter painter(&image);
    PaintPreview(painter, layout, scale, pictures);
    // Ends painting before the image is returned, so the painter no longer holds it.
    painter.end();
    return image;
}

}  // namespace zelkor
