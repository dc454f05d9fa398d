#pragma once

// The one hook the start-up programs add to the code they measure: the
// program ends as soon as the window it shows is ready.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace zelkor {

// Checks `ready` whenever the event loop has handled what was pending; the
// first time it holds, calls `finish` (which paints the window and closes
// it). Call before the event loop starts. When `ready` has not held after
// `limitMs` (say, a message box waits for an answer), the program stops with
// exit code 3.
inline void FinishWhenReady(std::function<bool()> ready, std::function<void()> finish,
                            int limitMs = 30000) {
    auto* poll = new QTimer;  // lives until the program ends
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, clock, limitMs, ready = std::move(ready),
                                              finish = std::move(finish)] {
        if (ready()) {
            poll->stop();
            finish();
        } else if (clock->elapsed() > limitMs) {
            std::fprintf(stderr, "the window was not ready within %d ms\n", limitMs);
            std::_Exit(3);
        }
    });
    poll->start();
}

}  // namespace zelkor
