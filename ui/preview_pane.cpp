/*
 * Shows the laid-out phone screen in a widget and lets the user move the focus, zoom and ask for
 * an item to be edited. Relayout computes the layout from the stored document, database, language
 * and picture folder; painting, hit testing and key moves then read that one result, so it has to
 * be renewed after its inputs change. Focus changes made by the user are announced by a signal,
 * those set through SetFocusedItem are not. A way line above the screen and a notice over it
 * change what keys do while they are shown.
 */
#include "ui/preview_pane.h"

#include <algorithm>
#include <filesystem>

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "app/texts/preview_texts.h"
#include "base/utf8_path.h"
#include "ui/preview_painter.h"
#include "ui/qt_text.h"

namespace zelkor {
namespace {

// Pane pixels around the screen.
constexpr int kMargin = 4;

// Ctrl+Enter, which asks to open the menu shown while a way is shown.
bool IsOpenShownKey(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & Qt::ControlModifier);
}

// Stands in until ShowDocument supplies a database. It is static because Relayout takes a
// reference to it.
const FunctionDatabase& NoDatabase() {
    static const FunctionDatabase empty;
    return empty;
}

}  // namespace

// Strong focus lets the pane take the keyboard by Tab or by click, which the arrow keys need. The
// first Relayout gives painting and hit testing a layout before any document is shown.
PreviewPane::PreviewPane(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    Relayout(0);
    setToolTip(FromUtf8(PreviewTexts(language_).legend));
}

void PreviewPane::ShowDocument(const MenuDocument& document, const FunctionDatabase& db,
                               Language language, int focus, const std::string& menuFilePath) {
    document_ = document;
    // Only the address is kept, and later focus changes read through it: the database must outlive
    // its use here.
    db_ = &db;
    // The picture files are looked up again: they may have been added or removed.
    files_.reset();
    if (!menuFilePath.empty()) {
        const std::filesystem::path folder = PathFromUtf8(menuFilePath).parent_path();
        files_.emplace(folder.empty() ? std::filesystem::path(".") : folder);
    }
    if (language != language_ || toolTip().isEmpty()) {
        language_ = language;
        setToolTip(FromUtf8(PreviewTexts(language_).legend));
    }
    // Comes last because it reads the document, database, folder and language set above.
    Relayout(focus);
    update();
}

void PreviewPane::SetFocusedItem(int index) {
    Relayout(index);
    update();
}

// The layout is in phone pixels, so a new scale needs a repaint and a new size hint but no
// Relayout. An unchanged scale, also one clamped back to the current limit, emits nothing.
void PreviewPane::SetScale(int scale) {
    scale = std::clamp(scale, kMinPreviewScale, kMaxPreviewScale);
    if (scale == scale_) return;
    scale_ = scale;
    updateGeometry();
    update();
    emit scaleChanged(scale_);
}

void PreviewPane::Relayout(int focus) {
    // Passes the first row of the layout about to be replaced, so the new one can start from the
    // present scroll position.
    const PreviewInputs inputs{db_ != nullptr ? *db_ : NoDatabase(), language_, focus,
                               layout_.firstRow, files_ ? &*files_ : nullptr};
    layout_ = LayoutPreview(document_, inputs);
}

// A negative index means no item was hit. The signal carries the focus found in the new layout
// rather than the index asked for.
void PreviewPane::FocusByUser(int index) {
    if (index < 0 || index == layout_.focus) return;
    Relayout(index);
    update();
    emit focusChanged(layout_.focus);
}

QPoint PreviewPane::ScreenOrigin() const {
    const QSize screen = PreviewPixelSize(scale_);
    // The way takes a line above the screen.
    const int top = kMargin + (way_.isEmpty() ? 0 : fontMetrics().height() + kMargin);
    // Centres the screen but never closer to the edge than the margin: a 176 pixel screen in a 200
    // pixel pane starts at 12, in a 180 pixel pane at 4 instead of 2.
    return QPoint(std::max(kMargin, (width() - screen.width()) / 2),
                  std::max(top, (height() - screen.height()) / 2));
}

void PreviewPane::SetWay(const QString& way) {
    if (way == way_) return;
    way_ = way;
    notice_.clear();
    updateGeometry();
    update();
}

void PreviewPane::ShowNotice(const QString& text) {
    notice_ = text;
    update();
}

bool PreviewPane::event(QEvent* event) {
    // While a way is shown, Ctrl+Enter is the pane's, not the window's
    // "Go to linked menu".
    if (event->type() == QEvent::ShortcutOverride && !way_.isEmpty() &&
        IsOpenShownKey(static_cast<QKeyEvent*>(event))) {
        // Accepting the override makes Qt send the key on as an ordinary key press, which
        // keyPressEvent turns into openShownRequested.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

int PreviewPane::ItemAtPosition(QPoint position) const {
    const QPoint at = position - ScreenOrigin();
    // Tested before dividing, since integer division rounds towards zero: at scale 2, a point 1
    // pixel left of the screen would give -1 / 2 = 0 and hit the first column.
    if (at.x() < 0 || at.y() < 0) return -1;
    return ItemAt(layout_, at.x() / scale_, at.y() / scale_);
}

QSize PreviewPane::sizeHint() const {
    const int way = way_.isEmpty() ? 0 : fontMetrics().height() + kMargin;
    return PreviewPixelSize(scale_) + QSize(2 * kMargin, 2 * kMargin + way);
}

QSize PreviewPane::minimumSizeHint() const {
    return PreviewPixelSize(kMinPreviewScale) + QSize(2 * kMargin, 2 * kMargin);
}

void PreviewPane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QPoint origin = ScreenOrigin();
    const QSize screen = PreviewPixelSize(scale_);
    painter.setPen(hasFocus() ? palette().highlight().color() : palette().mid().color());
    // The outline lies just outside the screen: for one covering x 10 to 109 the rectangle starts
    // at 9 with width 101, so its right line falls on 110.
    painter.drawRect(QRect(origin - QPoint(1, 1), screen + QSize(1, 1)));
    // Painted in the device's own pixels, so that a screen of several
    // device pixels per pane pixel shows sharp texts and pictures.
    const double ratio = devicePixelRatioF();
    if (!way_.isEmpty()) {
        painter.setPen(palette().windowText().color());
        painter.drawText(QRect(kMargin, kMargin, width() - 2 * kMargin, origin.y() - kMargin),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         fontMetrics().elidedText(way_, Qt::ElideLeft, width() - 2 * kMargin));
    }
    painter.save();
    painter.translate(origin);
    // Undoes the device ratio that the scale passed to PaintPreview includes. At scale 2 and ratio
    // 1.5 the screen is painted at 3 and shrunk by 1.5, so one painted unit is one device pixel.
    painter.scale(1 / ratio, 1 / ratio);
    PaintPreview(painter, layout_, scale_ * ratio, pictures_);
    painter.restore();
    if (!notice_.isEmpty()) {
        // A box in the middle of the screen, as the phone shows its notices.
        const QRect area(origin, screen);
        // Cuts an eighth off each side and a third off top and bottom: a 240 x 320 screen leaves a
        // box of 180 x 108.
        QRect box = area.adjusted(area.width() / 8, area.height() / 3, -area.width() / 8,
                                  -area.height() / 3);
        painter.setPen(palette().windowText().color());
        painter.setBrush(palette().base());
        painter.drawRoundedRect(box, 4, 4);
        painter.drawText(box.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, notice_);
    }
}

void PreviewPane::keyPressEvent(QKeyEvent* event) {
    // Any key ends a notice, as on the phone.
    if (!notice_.isEmpty()) {
        notice_.clear();
        update();
        event->accept();
        return;
    }
    // Has to precede the switch below, where Ctrl+Enter would count as plain Enter and ask to edit
    // the focused item.
    if (!way_.isEmpty()) {
        if (IsOpenShownKey(event)) {
            emit openShownRequested();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Escape) {
            emit backRequested();
            event->accept();
            return;
        }
    }
    // A move that ends on the same item, or on none, is dropped by FocusByUser and emits nothing.
    const auto move = [&](JoystickDirection direction) {
        FocusByUser(MoveFocus(layout_, layout_.focus, direction));
    };
    switch (event->key()) {
        case Qt::Key_Left:
            move(JoystickDirection::Left);
            break;
        case Qt::Key_Right:
            move(JoystickDirection::Right);
            break;
        case Qt::Key_Up:
            move(JoystickDirection::Up);
            break;
        case Qt::Key_Down:
            move(JoystickDirection::Down);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (layout_.focus >= 0) emit editRequested(layout_.focus);
            break;
        default:
            // Unused keys go to the base class and skip the accept below, so a parent widget can
            // still handle them.
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

// Unlike a key, the click that ends a notice also does its usual work and moves the focus.
void PreviewPane::mousePressEvent(QMouseEvent* event) {
    if (!notice_.isEmpty()) {
        notice_.clear();
        update();
    }
    if (event->button() == Qt::LeftButton) FocusByUser(ItemAtPosition(event->position().toPoint()));
    QWidget::mousePressEvent(event);
}

void PreviewPane::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
    const int item = ItemAtPosition(event->position().toPoint());
    if (item < 0) return;
    // Focus first, so that listeners hear of the new focus before the request to edit it.
    FocusByUser(item);
    emit editRequested(item);
}

void PreviewPane::wheelEvent(QWheelEvent* event) {
    // Without Ctrl the event is ignored, which lets a parent scroll with it. A purely horizontal
    // turn has a vertical delta of 0. Each accepted event moves one step, however large its delta.
    const int delta = event->angleDelta().y();
    if (!(event->modifiers() & Qt::ControlModifier) || delta == 0) {
        event->ignore();
        return;
    }
    SetScale(scale_ + (delta > 0 ? 1 : -1));
    event->accept();
}

void PreviewPane::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // An action group is exclusive by default, so the scales behave as one choice with the current
    // one checked.
    QActionGroup group(&menu);
    for (int scale = kMinPreviewScale; scale <= kMaxPreviewScale; ++scale) {
        QAction* action = menu.addAction(FromUtf8(PreviewScaleText(language_, scale)));
        action->setCheckable(true);
        action->setChecked(scale == scale_);
        action->setData(scale);
        group.addAction(action);
    }
    // Dismissing the menu returns null and leaves the scale alone.
    if (const QAction* chosen = menu.exec(event->globalPos())) SetScale(chosen->data().toInt());
}

}  // namespace zelkor
