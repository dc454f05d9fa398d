#pragma once

// The one hook the start-up programs add to the code they measure: the
// program ends as soon as its window shows what it is to show, or once the
// window has been painted with it.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace zelkor {

// How far a start-up run goes before it ends.
enum class StartupEnd {
    Ready,    // the window is shown and `ready` holds (what is to be shown is in place)
    Painted,  // and the window has been painted since, with that content
};

// With STARTUP_MEMORY_FILE set, appends the process's resident and
// proportional set sizes now ("RSS_KB PSS_KB", from /proc/self/smaps_rollup)
// to that file; the start-up programs call it at their end, where their
// memory is at its peak. It reads and writes with the system's calls into a
// buffer on the stack: the C++ library's streams would map pages of their
// own code into the peak that /usr/bin/time reports of the same run. With
// STARTUP_SMAPS_FILE set, copies the whole /proc/self/smaps there, to see
// which mappings hold the pages.
inline void ReportMemory() {
    if (const char* path = std::getenv("STARTUP_SMAPS_FILE")) {
        std::ifstream in("/proc/self/smaps");
        std::ofstream(path) << in.rdbuf();
    }
    const char* path = std::getenv("STARTUP_MEMORY_FILE");
    if (path == nullptr) return;
    char text[8192];
    std::size_t size = 0;
    if (const int in = ::open("/proc/self/smaps_rollup", O_RDONLY); in >= 0) {
        for (ssize_t got; size + 1 < sizeof text &&
                          (got = ::read(in, text + size, sizeof text - 1 - size)) > 0;) {
            size += static_cast<std::size_t>(got);
        }
        ::close(in);
    }
    text[size] = '\0';
    // The figure after "\nName:" (or at the start), in KB; -1 when missing.
    const auto figure = [&text](const char* name) {
        for (const char* at = text; (at = std::strstr(at, name)) != nullptr; ++at) {
            if (at == text || at[-1] == '\n')
                return std::strtol(at + std::strlen(name), nullptr, 10);
        }
        return -1L;
    };
    char line[64];
    const int length =
        std::snprintf(line, sizeof line, "%ld %ld\n", figure("Rss:"), figure("Pss:"));
    if (const int out = ::open(path, O_WRONLY | O_APPEND | O_CREAT, 0644); out >= 0) {
        if (length > 0) (void)!::write(out, line, static_cast<std::size_t>(length));
        ::close(out);
    }
}

// Reads and removes a leading "--painted" from the arguments.
inline StartupEnd TakeStartupEnd(int& argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]) != "--painted") return StartupEnd::Ready;
    for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
    --argc;
    return StartupEnd::Painted;
}

// Watches the window that `window` finds (none yet: null) whenever the event
// loop has handled what was pending. Once `ready` holds for it (with
// StartupEnd::Painted: once it has also been painted while `ready` held, and
// that paint is over) calls `finish` with it, which closes it. Waiting for a
// paint, the window is asked to repaint when `ready` first holds. Make it
// before the event loop starts; it lives until the program ends. When the end
// has not come after `limitMs` (say, a message box waits for an answer), the
// program stops with exit code 3.
class FinishWhenShown : public QObject {
public:
    FinishWhenShown(StartupEnd end, std::function<QWidget*()> window,
                    std::function<bool(QWidget*)> ready, std::function<void(QWidget*)> finish,
                    int limitMs = 30000)
        : end_(end),
          window_(std::move(window)),
          ready_(std::move(ready)),
          finish_(std::move(finish)),
          limitMs_(limitMs) {
        clock_.start();
        if (end_ == StartupEnd::Painted) QCoreApplication::instance()->installEventFilter(this);
        poll_.setInterval(0);
        connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
        poll_.start();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            QWidget* window = window_();
            painted_ = window != nullptr && watched == window && ready_(window);
        }
        return false;
    }

private:
    void Poll() {
        QWidget* window = window_();
        const bool ready = window != nullptr && window->isVisible() && ready_(window);
        if (ready && (end_ == StartupEnd::Ready || painted_)) {
            poll_.stop();
            QCoreApplication::instance()->removeEventFilter(this);
            ReportMemory();
            finish_(window);
        } else if (ready && !repaintAsked_) {
            window->update();
            repaintAsked_ = true;
        } else if (clock_.elapsed() > limitMs_) {
            std::fprintf(stderr, "the window did not show its content within %d ms\n", limitMs_);
            std::_Exit(3);
        }
    }

    StartupEnd end_;
    std::function<QWidget*()> window_;
    std::function<bool(QWidget*)> ready_;
    std::function<void(QWidget*)> finish_;
    int limitMs_;
    QElapsedTimer clock_;
    QTimer poll_;
    bool painted_ = false;
    bool repaintAsked_ = false;
};

}  // namespace zelkor
