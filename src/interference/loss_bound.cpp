#include "interference/loss_bound.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "propagation/fade_exceedance.h"
#include "propagation/p2001_context.h"

namespace {

constexpr double kFadeScanStepDb = 0.01;
constexpr double kFadeScanFloorDb = -80;
constexpr double kFadeScanMarginDb = 0.1;

// Tpcp and Tpcq of a percentage (3.1.1), (3.1.2).
double notExceededPercent(double Tpc) { return Tpc + 0.00001 * (50 - Tpc) / 50; }

// The smallest fade the clear-air distribution without rain reaches at q for
// this Q0ca: the lowest A at which Q(A) <= q, scanning up from the floor.
// With rain, Q(A) = 100 for A < 0 is mixed in, which only raises Q there.
double lowestRootDb(double Q0ca, double q) {
    TP2001Context c;
    c.Q0ca = Q0ca;
    c.rain = false;
    TFadeExceedance Q(c);
    for (double A = kFadeScanFloorDb; A < 0; A += kFadeScanStepDb)
        if (Q(A) <= q) return A;
    return 0;
}

// Amin(q): the deepest enhancement over every Q0ca.
double deepestEnhancementDb(double q) {
    double deepest = 0;
    for (int k = -90; k <= 90; ++k) deepest = std::min(deepest, lowestRootDb(std::pow(10.0, k / 10.0), q));
    return deepest - kFadeScanMarginDb;
}

double cachedDeepestEnhancementDb(double q) {
    static std::mutex mutex;
    static std::map<double, double> table;
    const std::scoped_lock lock(mutex);
    const auto [entry, added] = table.try_emplace(q, 0.0);
    if (added) entry->second = deepestEnhancementDb(q);
    return entry->second;
}

// The largest time percentage of anomalous propagation at the path centre (D.2.4).
double largestDuctPercent(double lowestLatitudeDeg) {
    return lowestLatitudeDeg <= 70 ? std::pow(10.0, 1.67 - 0.015 * lowestLatitudeDeg) : 4.17;
}

// The shortest dlt + dlr the model can take on the profile of the path.
double shortestHorizonSumKm(double d) {
    const double intervals = std::round(10 * d + 1);
    return std::min(d, 2 * d / intervals);
}

double anomalousLowerBoundDb(const TLossBoundPath& path, double p, double q) {
    const double d = path.lengthKm;
    const double couplingDb = 102.45 + 20 * std::log10(path.frequencyGHz * shortestHorizonSumKm(d)) - 12;
    const double timeDb =
        std::min(0.0, -12 + (1.2 + 0.0037 * d) * std::log10(p / largestDuctPercent(path.lowestLatitudeDeg))) + 50 / q;
    return couplingDb + timeDb;
}

}  // namespace

double completeLossLowerBoundDb(const TLossBoundPath& path) {
    const double p = notExceededPercent(path.timePercent);
    const double q = 100 - p;
    const double freeSpaceDb = 92.4 + 20 * std::log10(path.frequencyGHz) + 20 * std::log10(path.lengthKm);
    const double lowest = std::min({freeSpaceDb + cachedDeepestEnhancementDb(q), anomalousLowerBoundDb(path, p, q),
                                    freeSpaceDb - 0.005});
    return lowest - 10 * std::log10(2.0) - 5 * std::log10(3.0);
}

double lowestCentreLatitudeDeg(double latitude1Deg, double latitude2Deg) {
    if ((latitude1Deg >= 0) != (latitude2Deg >= 0)) return 0;
    return std::min(std::abs(latitude1Deg), std::abs(latitude2Deg));
}
