#pragma once
// Progress of a table of links on a stream (standard error): "Связи: 120 из
// 1000, осталось около 0:15". On a terminal the line is rewritten in place;
// in a log one line is written at a time. At most one line a second, and
// always the last one. Not thread-safe: the caller serialises the calls.

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

class TBatchProgress {
public:
    // `what` names the things counted ("Связи", "Приёмники").
    TBatchProgress(std::ostream& out, bool terminal, std::string what = "Связи");

    void update(std::size_t done, std::size_t total);

private:
    std::ostream& out_;
    bool terminal_;
    std::string what_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastShown_;
};
