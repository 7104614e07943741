#pragma once
// How a caller follows and stops the long steps of a calculation (the margin
// chart and the communication zones), which run on worker threads.
//
// progress(stage, done, total) reports finished evaluations of a stage. Calls
// are serialised (never two at once), come from any worker thread, and within
// one stage `done` grows strictly up to `total`; a stage that runs to its end
// reports done == total last. The callback must not call back into the session.
//
// Requesting a stop on `stop` makes the running stage finish the evaluations
// under way and return without a result; what it would have written stays as
// it was before the stage began.

#include <functional>
#include <mutex>
#include <stop_token>

// zones: both communication zones in one pass.
enum class TCalcStage { marginChart, zone1, zone2, zones };

struct TCalcControl {
    std::function<void(TCalcStage stage, int done, int total)> progress;
    std::stop_token stop;
};

// Counts finished evaluations of one stage and forwards them to the callback.
// Thread-safe.
class TProgressCounter {
public:
    TProgressCounter(const TCalcControl& control, TCalcStage stage, int total)
        : control_(control), stage_(stage), total_(total) {}

    void add(int finished)
    {
        if (!control_.progress || finished <= 0)
            return;
        const std::scoped_lock lock(mutex_);
        done_ += finished;
        control_.progress(stage_, done_, total_);
    }

    bool stopRequested() const { return control_.stop.stop_requested(); }

private:
    const TCalcControl& control_;
    TCalcStage stage_;
    int total_;
    int done_ = 0;
    std::mutex mutex_;
};
