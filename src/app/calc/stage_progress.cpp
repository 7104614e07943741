/*
 * Turns progress calls into a throttled text line, with the clock starting at construction.
 */
#include "app/calc/stage_progress.h"

#include <string>

namespace {

constexpr std::chrono::seconds kQuietStart{2};
constexpr std::chrono::seconds kShowInterval{1};

const char* stageName(TCalcStage stage) {
    switch (stage) {
        case TCalcStage::marginChart: return "Запас по трассе";
        case TCalcStage::zone1: return "Зона станции 1";
        case TCalcStage::zone2: return "Зона станции 2";
        case TCalcStage::zones: return "Зоны станций";
    }
    return "Расчёт";
}

}  // namespace

TStageProgress::TStageProgress(std::ostream& out, bool terminal)
    : out_(out), terminal_(terminal), start_(std::chrono::steady_clock::now()), lastShown_(start_) {}

TStageProgress::~TStageProgress() {
    if (lineOpen_) out_ << "\n" << std::flush;
}

TCalcControl TStageProgress::control(std::stop_token stop) {
    // The callback holds this, so the object must outlive the control it returns.
    return {[this](TCalcStage stage, int done, int total) { update(stage, done, total); }, std::move(stop)};
}

void TStageProgress::update(TCalcStage stage, int done, int total) {
    const auto now = std::chrono::steady_clock::now();
    // The final call, with done equal to total, skips the one-second wait but not the quiet start.
    if (now - start_ < kQuietStart || (now - lastShown_ < kShowInterval && done < total)) return;
    lastShown_ = now;
    // The long long factor keeps 100 * done from overflowing int; 1690 of 4225 gives 169000 / 4225
    // = 40. A total of zero must not get here.
    const std::string line = std::string(stageName(stage)) + ": " + std::to_string(100LL * done / total) + " % (" +
                             std::to_string(done) + " из " + std::to_string(total) + ")";
    if (terminal_) {
        // The escape sequence erases what a longer earlier line left on the right.
        out_ << "\r" << line << "\033[K" << std::flush;
        lineOpen_ = true;
    } else {
        out_ << line << "\n" << std::flush;
    }
}
