/*
 * Turns SIGINT and SIGTERM into a stop request: the handler only sets a flag, and a watcher thread
 * polls it and calls request_stop, which a signal handler must not do itself.
 */
#include "app/calc/interrupt_stop.h"

#include <atomic>
#include <chrono>

namespace {

// A signal handler may only touch a lock-free atomic.
std::atomic<bool> interruptSeen{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void onInterrupt(int) { interruptSeen.store(true); }

constexpr std::chrono::milliseconds kPollInterval{50};

}  // namespace

TInterruptStop::TInterruptStop() {
    // A flag left set by an earlier object would stop the new work at once.
    interruptSeen.store(false);
    previous_ = std::signal(SIGINT, onInterrupt);
    previousTerminate_ = std::signal(SIGTERM, onInterrupt);
    watcher_ = std::jthread([this](std::stop_token end) {
        while (!end.stop_requested()) {
            if (interruptSeen.load()) {
                source_.request_stop();
                return;
            }
            std::this_thread::sleep_for(kPollInterval);
        }
    });
}

TInterruptStop::~TInterruptStop() {
    watcher_.request_stop();
    watcher_.join();
    // SIG_ERR means the earlier std::signal call failed; it is no handler to go back to, so the
    // default is set.
    std::signal(SIGINT, previous_ == SIG_ERR ? SIG_DFL : previous_);
    std::signal(SIGTERM, previousTerminate_ == SIG_ERR ? SIG_DFL : previousTerminate_);
}
