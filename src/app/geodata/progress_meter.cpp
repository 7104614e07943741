/*
 * Turns a tile count and the time since construction into a status line that overwrites itself.
 */
#include "app/geodata/progress_meter.h"

#include <cmath>

namespace {

// Rounding to whole seconds comes before the split, so 59.6 gives "1:00" and not "0:60".
std::string minutesAndSeconds(double seconds) {
    const auto whole = static_cast<long>(std::lround(seconds));
    const long s = whole % 60;
    return std::to_string(whole / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

}  // namespace

TProgressMeter::TProgressMeter(std::ostream& err, std::string what)
    : err_(err), what_(std::move(what)), start_(std::chrono::steady_clock::now()) {}

bool TProgressMeter::operator()(const TImportProgress& progress) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // Assumes the remaining tiles take the average time so far: 12 of 40 done in 30 s leaves 30 /
    // 12 * 28 = 70 s.
    const double left = elapsed / progress.tilesDone * (progress.tilesTotal - progress.tilesDone);
    err_ << '\r' << what_ << ": " << progress.tilesDone << " из " << progress.tilesTotal << " плиток, осталось ~"
         << minutesAndSeconds(left) << (progress.tilesDone == progress.tilesTotal ? "\n" : "") << std::flush;
    return true;
}
