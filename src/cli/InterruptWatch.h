#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

// While it lives, an interrupt (Ctrl-C), a termination request or a hang-up calls `onInterrupt` from the
// event loop, as a stop button would: the signal handler only writes to a pipe that the loop watches, the one
// thing it may safely do. The default handlers come back when it is destroyed. One at a time.
class InterruptWatch final {
public:
    explicit InterruptWatch(std::function<void()> onInterrupt);
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

private:
    std::function<void()> m_onInterrupt;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
