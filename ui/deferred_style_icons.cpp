#include "ui/deferred_style_icons.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>

#include "ui/deferred_icon.h"

namespace zelkor {

namespace {

// The application's style unchanged, but for the extension button icons.
class DeferredIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (option == nullptr && (pixmap == SP_ToolBarHorizontalExtensionButton ||
                                  pixmap == SP_ToolBarVerticalExtensionButton)) {
            // Without an option the style takes the application's layout
            // direction, as it would have at once.
            return DeferredIcon([base = QPointer<QStyle>(baseStyle()), pixmap] {
                return base ? base->standardIcon(pixmap) : QIcon();
            });
        }
        return QProxyStyle::standardIcon(pixmap, option, widget);
    }
};

}  // namespace

void DeferStyleExtensionIcons() {
    QStyle* current = QApplication::style();
    if (current == nullptr || dynamic_cast<DeferredIconStyle*>(current) != nullptr) return;
    // The proxy takes the current style as its base and the application
    // takes the proxy.
    QApplication::setStyle(new DeferredIconStyle(current));
}

}  // namespace zelkor
