/*
 * Puts off the making of an icon until it is painted, measured or asked for a pixmap, its sizes or
 * its name. Those requests go through Real, which calls the maker once and keeps what it returns.
 * The engine's clones point to the same Source, so whichever copy is used first makes the icon for
 * them all.
 */
#include "ui/deferred_icon.h"

#include <memory>
#include <optional>
#include <utility>

#include <QIconEngine>
#include <QPainter>

namespace zelkor {

namespace {

class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make)
        : source_(std::make_shared<Source>(Source{std::move(make), std::nullopt})) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Real().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Real().pixmap(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Real().availableSizes(mode, state);
    }
    QString iconName() override { return Real().name(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }
    // isNull does not make the icon (Qt calls it when a window's icon is
    // set): until made, the icon counts as not null.
    bool isNull() override { return source_->icon && source_->icon->isNull(); }

private:
    struct Source {
        std::function<QIcon()> make;
        std::optional<QIcon> icon;
    };

    const QIcon& Real() {
        if (!source_->icon) {
            // Without a maker the icon is null, since calling an empty std::function would throw.
            // A null result also counts as made and is not tried again.
            source_->icon = source_->make ? source_->make() : QIcon();
            // Frees whatever the maker captured; it is not called again.
            source_->make = nullptr;
        }
        return *source_->icon;
    }

    std::shared_ptr<Source> source_;
};

}  // namespace

QIcon DeferredIcon(std::function<QIcon()> make) {
    // The QIcon takes ownership of the engine.
    return QIcon(new DeferredIconEngine(std::move(make)));
}

}  // namespace zelkor
