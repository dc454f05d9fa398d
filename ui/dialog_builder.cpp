/*
 * Builds the widgets of a dialog from a table of controls measured in dialog units. DialogUnits
 * derives the size of a unit from a font, and BuildDialogControls uses the parent's font for it,
 * so that font has to be set before the controls are built. Each control is created, placed and
 * given its state in layout order; only then is the stacking settled, because it depends on all of
 * them. Last, the parent gets its fixed size and caption.
 */
#include "ui/dialog_builder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "ui/pictures.h"

namespace zelkor {

namespace {

// Rounds a * b / c to the nearest integer, halves away from zero.
int MulDiv(int a, double b, int c) { return static_cast<int>(std::lround(a * b / c)); }

// A radio button as in a Windows dialog: a click checks it and unchecks the other
// buttons of its group; the program may uncheck it at any time.
class DialogRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    // Qt calls this on a click. The other buttons are unchecked first, so their toggled signals
    // come before this button's. A click on a button already checked leaves it checked.
    void nextCheckState() override {
        if (QButtonGroup* g = group()) {
            for (QAbstractButton* mate : g->buttons()) {
                if (mate != this) mate->setChecked(false);
            }
        }
        setChecked(true);
    }
};

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void SetUpList(QTableView* view) {
    view->setShowGrid(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSortingEnabled(false);
    // Tab leaves the list for the next control instead of moving from cell to cell.
    view->setTabKeyNavigation(false);
    view->setWordWrap(false);
    view->setFocusPolicy(Qt::StrongFocus);
    view->setFrameShape(QFrame::StyledPanel);
    view->verticalHeader()->hide();
    // The hidden header still sets the height of the rows, here the font's height and a little
    // space.
    view->verticalHeader()->setDefaultSectionSize(QFontMetrics(view->font()).height() + 4);
    view->verticalHeader()->setMinimumSectionSize(QFontMetrics(view->font()).height() + 2);
    QHeaderView* header = view->horizontalHeader();
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSortIndicatorShown(false);
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
    // The platform's base units: the width of the 52 letters A-Z and a-z,
    // halved per letter with rounding, and the font's character height.
    QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // With letters 338 pixels wide, 338 / 26 is 13 and (13 + 1) / 2 gives 7. The lower bound of 1
    // keeps controls from shrinking to nothing with an odd font.
    baseX_ = std::max(1, (letters / 26 + 1) / 2);
    baseY_ = std::max(1, metrics.height());
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const {
    // Horizontal units are quarters of baseX_, vertical ones eighths of baseY_: with a baseX_ of
    // 7, x = 50 gives 87.5, rounded to 88. Position and size are rounded separately, so a right
    // edge may differ by a pixel from the rounded sum.
    return QRect(MulDiv(x, baseX_, 4), MulDiv(y, baseY_, 8), MulDiv(width, baseX_, 4),
                 MulDiv(height, baseY_, 8));
}

QSize DialogUnits::ToPixels(int width, int height) const {
    return QSize(MulDiv(width, baseX_, 4), MulDiv(height, baseY_, 8));
}

QFont DialogFont(const DialogLayout& layout) {
    // Asking the font database spares loading a font for a family that is
    // not there; the system's interface font is loaded anyway.
    const QString family = Text(layout.fontFamily);
    QFont font = QFontDatabase::hasFamily(family) ? QFont(family) : QApplication::font();
    // The layout's point size applies to the fallback font as well.
    font.setPointSize(layout.fontPoints);
    return font;
}

void BuildDialogControls(QWidget* parent, const DialogLayout& layout, int topOffset,
                         std::initializer_list<int> leaveOut) {
    const DialogUnits units(parent->font());
    // built and builtKinds run in parallel: entry i of both is the same control. Controls left out
    // enter neither.
    std::vector<QWidget*> built;
    std::vector<ControlKind> builtKinds;
    QButtonGroup* radioGroup = nullptr;

    for (const ControlLayout& control : layout.controls) {
        // An id of 0 means that the control has none: it cannot be left out and gets no object
        // name.
        if (control.id != 0 &&
            std::find(leaveOut.begin(), leaveOut.end(), control.id) != leaveOut.end()) {
            continue;
        }
        const QString text = Text(control.text);
        QRect geometry = units.ToPixels(control.x, control.y, control.width, control.height);
        geometry.translate(0, topOffset);
        QWidget* widget = nullptr;

        // Each case has to set widget, which is used after the switch without a null test. A case
        // may still change geometry, as it is applied only afterwards.
        switch (control.kind) {
            case ControlKind::RadioButton: {
                auto* radio = new DialogRadioButton(text, parent);
                // Exclusivity is switched off in the button and in its group, because Qt would
                // otherwise refuse to uncheck the checked button from the program.
                // DialogRadioButton does the unchecking on clicks instead.
                radio->setAutoExclusive(false);
                // A group runs from one flagged radio button to the next; controls of other kinds
                // in between do not end it.
                if (radioGroup == nullptr || (control.flags & kGroupStart) != 0) {
                    radioGroup = new QButtonGroup(parent);
                    radioGroup->setExclusive(false);
                }
                radioGroup->addButton(radio);
                widget = radio;
                break;
            }
            case ControlKind::CheckBox:
                widget = new QCheckBox(text, parent);
                break;
            case ControlKind::DropDownList: {
                auto* combo = new QComboBox(parent);
                combo->setEditable(false);
                // Only records the flag on the widget; a QComboBox does not sort its entries by
                // it.
                combo->setProperty("sorted", (control.flags & kSorted) != 0);
                // The layout's height is that of the opened list; the closed box
                // keeps its natural height.
                combo->ensurePolished();
                const int field = combo->sizeHint().height();
                const int row = QFontMetrics(combo->font()).height() + 2;
                // Rows that fit below the closed box: a layout height of 120 with a field of 24
                // and rows of 18 gives 96 / 18, so 5. This has to precede the next line, which
                // overwrites the layout's height.
                combo->setMaxVisibleItems(std::max(1, (geometry.height() - field) / row));
                geometry.setHeight(field);
                widget = combo;
                break;
            }
            case ControlKind::Edit: {
                auto* edit = new QLineEdit(text, parent);
                edit->setMaxLength(255);
                widget = edit;
                break;
            }
            case ControlKind::PushButton:
            case ControlKind::DefaultPushButton: {
                auto* button = new QPushButton(parent);
                // An icon button shows only its picture; a text in the layout is not used.
                if ((control.flags & kIconButton) != 0) {
                    button->setIcon(ButtonIcon(control.icon));
                    button->setIconSize(QSize(16, 16));
                } else {
                    button->setText(text);
                }
                if (control.kind == ControlKind::DefaultPushButton) button->setDefault(true);
                widget = button;
                break;
            }
            case ControlKind::GroupBox:
                widget = new QGroupBox(text, parent);
                break;
            case ControlKind::Label: {
                auto* label = new QLabel(text, parent);
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                label->setWordWrap(true);
                widget = label;
                break;
            }
            case ControlKind::Picture: {
                auto* label = new QLabel(parent);
                label->setAlignment(Qt::AlignCenter);
                if ((control.flags & kBorder) != 0) {
                    label->setFrameShape(QFrame::Panel);
                    label->setFrameShadow(QFrame::Sunken);
                }
                ShowPicture(label, control.icon);
                widget = label;
                break;
            }
            case ControlKind::List: {
                auto* view = new QTableView(parent);
                SetUpList(view);
                widget = view;
                break;
            }
            case ControlKind::Panel: {
                auto* frame = new QFrame(parent);
                frame->setFrameShape(QFrame::StyledPanel);
                frame->setFrameShadow(QFrame::Sunken);
                widget = frame;
                break;
            }
        }

        // The id in decimal, so that the widget can be looked up with findChild.
        if (control.id != 0) widget->setObjectName(QString::number(control.id));
        widget->setGeometry(geometry);
        widget->setEnabled((control.flags & kDisabled) == 0);
        // An explicit hide keeps the control hidden when the parent is shown; Qt shows the other
        // children along with it.
        if ((control.flags & kHidden) != 0) widget->hide();
        built.push_back(widget);
        builtKinds.push_back(control.kind);
    }

    // The first control of a layout lies on top, as the platform stacks them.
    for (auto it = built.rbegin(); it != built.rend(); ++it) (*it)->raise();
    // Frames, group boxes and text labels take no clicks and no focus: a click
    // on one reaches the control it lies over. A framed panel lies behind all.
    for (std::size_t i = 0; i < built.size(); ++i) {
        const ControlKind kind = builtKinds[i];
        if (kind != ControlKind::GroupBox && kind != ControlKind::Label &&
            kind != ControlKind::Panel) {
            continue;
        }
        built[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        built[i]->setFocusPolicy(Qt::NoFocus);
        // Has to come after the loop that raises everything, which would lift the panel again.
        // Each panel goes below those lowered before it, so among panels the first of the layout
        // still lies on top.
        if (kind == ControlKind::Panel) built[i]->lower();
    }

    const QSize size = units.ToPixels(layout.width, layout.height);
    // Grows by the same offset that moved the controls down, so the lowest ones are not cut off.
    parent->setFixedSize(size.width(), size.height() + topOffset);
    parent->setWindowTitle(Text(layout.caption));
}

}  // namespace zelkor
