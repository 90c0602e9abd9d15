/*
 * Turns SIGINT, SIGTERM and SIGHUP into a call from the event loop: the handler writes one byte
 * into a pipe, and a QSocketNotifier on the read end reads it and calls the stored callback.
 */
#include "cli/InterruptWatch.h"

#include <csignal>
#include <unistd.h>

namespace {

// Global because a signal handler can reach no object; -1 marks an end that is not open.
int gInterruptPipe[2] = {-1, -1};
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(gInterruptPipe[1], &byte, 1);
}

} // namespace

InterruptWatch::InterruptWatch(std::function<void()> onInterrupt)
    : m_onInterrupt(std::move(onInterrupt)) {
    // If the pipe cannot be made, neither notifier nor handlers are installed, and the signals
    // keep their default actions.
    if (::pipe(gInterruptPipe) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(gInterruptPipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(gInterruptPipe[0], &byte, 1);
        m_onInterrupt();
    });
    for (const int stopSignal : kStopSignals)
        std::signal(stopSignal, onSignal);
}

InterruptWatch::~InterruptWatch() {
    for (const int stopSignal : kStopSignals)
        std::signal(stopSignal, SIG_DFL);
    m_notifier.reset();
    // Reset to -1 after closing, so a later watch starts from a closed pipe.
    for (int& end : gInterruptPipe) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}
