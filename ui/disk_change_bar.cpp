#include "ui/disk_change_bar.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/files/companion_file.h"
#include "app/texts/disk_change_texts.h"
#include "ui/document_files.h"
#include "ui/qt_text.h"

namespace zelkor {
namespace {

// How often the files' stamps are looked at.
constexpr int kPollMilliseconds = 1000;
// A save writes and renames in several steps; they are looked at together.
constexpr int kSettleMilliseconds = 150;
// How long the notice of a reload by itself stays.
constexpr int kNoticeMilliseconds = 4000;

}  // namespace

PairStamps StampsOf(const QString& menuFile) {
    const std::string menu = LocalPath(menuFile);
    return {StampOf(menu), StampOf(CompanionFileOf(menu).path)};
}

DiskChangeBar::DiskChangeBar(QWidget* parent, Window window, Language language)
    : QFrame(parent),
      window_(std::move(window)),
      language_(language),
      text_(new QLabel(this)),
      reload_(new QPushButton(this)),
      keepMine_(new QPushButton(this)) {
    setObjectName(QStringLiteral("diskChangeBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    setPalette(colours);
    text_->setWordWrap(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 2);
    row->addWidget(text_, 1);
    row->addWidget(reload_);
    row->addWidget(keepMine_);
    for (QPushButton* button : {reload_, keepMine_}) button->setAutoDefault(false);
    SetLanguage(language);
    hide();

    poll_.setInterval(kPollMilliseconds);
    poll_.setTimerType(Qt::CoarseTimer);
    connect(&poll_, &QTimer::timeout, this, &DiskChangeBar::Poll);
    // Back from another program, which may have changed the files.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive) Poll();
            });
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    notice_.setSingleShot(true);
    notice_.setInterval(kNoticeMilliseconds);
    connect(&settle_, &QTimer::timeout, this, &DiskChangeBar::CheckFiles);
    connect(&notice_, &QTimer::timeout, this, [this] {
        if (shown_ == Shown::Reloaded) Show(Shown::Nothing);
    });
    connect(reload_, &QPushButton::clicked, this, [this] {
        Show(Shown::Nothing);
        window_.reload();
    });
    connect(keepMine_, &QPushButton::clicked, this, [this] {
        kept_ = StampsOf(menuFile_);
        Show(Shown::Nothing);
    });
}

void DiskChangeBar::Watch(const QString& menuFile) {
    if (menuFile == menuFile_) return;
    menuFile_ = menuFile;
    kept_.reset();
    settle_.stop();
    Show(Shown::Nothing);
    if (menuFile_.isEmpty()) {
        poll_.stop();
        return;
    }
    seen_ = StampsOf(menuFile_);
    poll_.start();
}

void DiskChangeBar::Poll() {
    if (menuFile_.isEmpty() || settle_.isActive()) return;
    if (StampsOf(menuFile_) != seen_) settle_.start();
}

void DiskChangeBar::SetLanguage(Language language) {
    language_ = language;
    const DiskChangeTextSet& texts = DiskChangeTexts(language);
    reload_->setText(FromUtf8(texts.reload));
    keepMine_->setText(FromUtf8(texts.keepMine));
    if (shown_ != Shown::Nothing) Show(shown_);
}

void DiskChangeBar::CheckFiles() {
    // Not under an open dialog of the window (an edit dialog works on the
    // rows as they are): looked at again once it is closed.
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != window()) {
        settle_.start();
        return;
    }
    if (menuFile_.isEmpty()) return;
    const PairStamps now = StampsOf(menuFile_);
    seen_ = now;
    const PairStamps known = window_.stampsKnown();
    if (!known.menu.exists) return;
    if (now == known) {
        // Back as it was (or the window's own save): nothing to tell.
        if (shown_ != Shown::Reloaded) Show(Shown::Nothing);
        return;
    }
    if (now == kept_) return;
    // The files told of: those whose stamps changed; removed when they are all gone.
    const std::string menuName = ToUtf8(QFileInfo(menuFile_).fileName());
    const std::string companionName =
        ToUtf8(QFileInfo(FromLocalPath(CompanionFileOf(LocalPath(menuFile_)).path)).fileName());
    changedNames_.clear();
    if (now.menu != known.menu) changedNames_.push_back(menuName);
    if (now.companion != known.companion) changedNames_.push_back(companionName);
    gone_ = (now.menu == known.menu || !now.menu.exists) &&
            (now.companion == known.companion || !now.companion.exists);
    if (!now.menu.exists) {
        Show(Shown::Removed);
    } else if (window_.modified()) {
        Show(Shown::Changed);
    } else {
        Show(window_.reload() ? Shown::Reloaded : Shown::Nothing);
    }
}

void DiskChangeBar::Show(Shown shown) {
    shown_ = shown;
    if (shown == Shown::Nothing) {
        notice_.stop();
        if (isHidden()) return;
        hide();
        window_.makeRoom();
        return;
    }
    text_->setText(FromUtf8(shown == Shown::Reloaded
                                ? ReloadedText(changedNames_, language_)
                                : DiskChangeText(changedNames_, gone_, language_)));
    // A removed file has nothing to reload: keeping the document is all there is.
    reload_->setVisible(shown == Shown::Changed);
    keepMine_->setVisible(shown != Shown::Reloaded);
    if (shown == Shown::Reloaded) notice_.start();
    show();
    window_.makeRoom();
}

int DiskChangeBar::HeightFor(int width) const {
    return std::max(hasHeightForWidth() ? heightForWidth(width) : 0, sizeHint().height());
}

}  // namespace zelkor
