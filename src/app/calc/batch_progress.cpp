/*
 * Formats and throttles the progress line of a long run. update() drops calls that come less than
 * a second after the last line shown, counted at first from construction, but lets the final one
 * through.
 */
#include "app/calc/batch_progress.h"

#include <string>

namespace {

constexpr std::chrono::seconds kBatchShowInterval{1};

// "1:05:09", "3:07", "0:02".
std::string clockText(std::chrono::seconds time) {
    const long long s = time.count();
    const auto twoDigits = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    if (s >= 3600) return std::to_string(s / 3600) + ":" + twoDigits(s / 60 % 60) + ":" + twoDigits(s % 60);
    return std::to_string(s / 60) + ":" + twoDigits(s % 60);
}

}  // namespace

TBatchProgress::TBatchProgress(std::ostream& out, bool terminal, std::string what)
    : out_(out), terminal_(terminal), what_(std::move(what)), start_(std::chrono::steady_clock::now()), lastShown_(start_) {}

void TBatchProgress::update(std::size_t done, std::size_t total) {
    const auto now = std::chrono::steady_clock::now();
    const bool last = done >= total;
    if (!last && now - lastShown_ < kBatchShowInterval) return;
    lastShown_ = now;
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - start_);
    std::string line = what_ + ": " + std::to_string(done) + " из " + std::to_string(total);
    if (done > 0 && !last) {
        // Assumes the remaining items take the average time so far: 120 of 1000 after 2 s gives 2
        // * 880 / 120 = 14 s, shown as 0:14. Multiplying first keeps the fraction that whole
        // seconds would lose, and done > 0 above rules out division by zero.
        const auto left = elapsed * static_cast<long long>(total - done) / static_cast<long long>(done);
        line += ", осталось около " + clockText(left);
    } else if (last) {
        line += ", заняло " + clockText(elapsed);
    }
    out_ << (terminal_ ? "\r" + line + "\033[K" : line) << (terminal_ && !last ? "" : "\n") << std::flush;
}
