#pragma once
// Ctrl-C (SIGINT) and SIGTERM (what scancel and batch-system time limits
// send) as a stop request for long work of tav-calc: while a TInterruptStop
// lives, they no longer end the process but request a stop on its token
// (within about 50 ms), so the work can end between two whole results. The
// previous handling of both comes back with the object's end.
// One object at a time per process.

#include <csignal>
#include <stop_token>
#include <thread>

class TInterruptStop {
public:
    TInterruptStop();
    ~TInterruptStop();
    TInterruptStop(const TInterruptStop&) = delete;
    TInterruptStop& operator=(const TInterruptStop&) = delete;

    std::stop_token token() const { return source_.get_token(); }
    bool interrupted() const { return source_.stop_requested(); }

private:
    std::stop_source source_;
    void (*previous_)(int) = SIG_DFL;
    void (*previousTerminate_)(int) = SIG_DFL;
    std::jthread watcher_;  // turns the handler's flag into the stop request
};
