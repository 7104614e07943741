#pragma once
// Progress of the long steps of one link calculation (the margin chart, the
// communication zones) on a stream (standard error): "Зоны станций: 40 %
// (1690 из 4225)". Nothing is shown for work that ends within two seconds;
// after that at most one line a second, rewritten in place on a terminal.
// Thread-safety: calls come serialised, as TCalcControl promises.

#include <chrono>
#include <ostream>
#include <stop_token>

#include "core/calc_control.h"

class TStageProgress {
public:
    TStageProgress(std::ostream& out, bool terminal);
    ~TStageProgress();  // ends a line left open on a terminal
    TStageProgress(const TStageProgress&) = delete;
    TStageProgress& operator=(const TStageProgress&) = delete;

    // A control that reports here and stops on `stop`.
    TCalcControl control(std::stop_token stop);

    void update(TCalcStage stage, int done, int total);

private:
    std::ostream& out_;
    bool terminal_;
    bool lineOpen_ = false;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastShown_;
};
