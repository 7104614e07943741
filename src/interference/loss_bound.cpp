#include "interference/loss_bound.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "propagation/clear_air_fading.h"
#include "propagation/fade_exceedance.h"
#include "propagation/p2001_context.h"

namespace {

constexpr double kFadeScanStepDb = 0.01;
constexpr double kFadeScanFloorDb = -80;
constexpr double kFadeScanMarginDb = 0.1;
constexpr double kHorizonAngleToleranceMrad = 1e-6;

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

// Q0ca = 10^(k / 10), k = kLowestDecile ... kHighestDecile.
constexpr int kLowestDecile = -90, kHighestDecile = 90;
using TEnhancementTable = std::vector<double>;

// For each step k, the deepest enhancement of every Q0ca up to it.
TEnhancementTable deepestEnhancements(double q) {
    TEnhancementTable table;
    double deepest = 0;
    for (int k = kLowestDecile; k <= kHighestDecile; ++k) {
        deepest = std::min(deepest, lowestRootDb(std::pow(10.0, k / 10.0), q));
        table.push_back(deepest - kFadeScanMarginDb);
    }
    return table;
}

// Amin(q) for Q0ca up to `largestQ0ca`.
double deepestEnhancementDb(double q, double largestQ0ca) {
    static std::mutex mutex;
    static std::map<double, TEnhancementTable> tables;
    const int k = std::clamp(static_cast<int>(std::ceil(10 * std::log10(largestQ0ca))), kLowestDecile, kHighestDecile);
    const std::scoped_lock lock(mutex);
    auto [entry, added] = tables.try_emplace(q);
    if (added) entry->second = deepestEnhancements(q);
    return entry->second[static_cast<std::size_t>(k - kLowestDecile)];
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
    const double horizonSumKm = path.horizonSumKm.value_or(shortestHorizonSumKm(d));
    const double couplingDb = 102.45 + 20 * std::log10(path.frequencyGHz * horizonSumKm) - 12;
    const double timeDb =
        std::min(0.0, -12 + (1.2 + 0.0037 * d) * std::log10(p / largestDuctPercent(path.lowestLatitudeDeg))) + 50 / q;
    return couplingDb + timeDb;
}

}  // namespace

double completeLossLowerBoundDb(const TLossBoundPath& path) {
    const double p = notExceededPercent(path.timePercent);
    const double q = 100 - p;
    const double freeSpaceDb = 92.4 + 20 * std::log10(path.frequencyGHz) + 20 * std::log10(path.lengthKm);
    const double enhancementDb = deepestEnhancementDb(q, path.largestMultipath.value_or(1e9));
    const double lowest = std::min({freeSpaceDb + enhancementDb, anomalousLowerBoundDb(path, p, q),
                                    freeSpaceDb - 0.005});
    return lowest - 10 * std::log10(2.0) - 5 * std::log10(3.0);
}

void addProfileBounds(TLossBoundPath& path, std::span<const double> dist, std::span<const double> hgt, double hts,
                      double hrs, const TClimateData& climate) {
    const double d = dist.back(), ae = climate.ae;
    const std::size_t last = dist.size() - 1;
    const auto angleFrom1 = [&](std::size_t i) { return (hgt[i] - hts) / dist[i] - 500 * dist[i] / ae; };
    const auto angleFrom2 = [&](std::size_t i) { return (hgt[i] - hrs) / (d - dist[i]) - 500 * (d - dist[i]) / ae; };
    double largest1 = -1e300, largest2 = -1e300;
    for (std::size_t i = 1; i < last; ++i) {
        largest1 = std::max(largest1, angleFrom1(i));
        largest2 = std::max(largest2, angleFrom2(i));
    }
    double nearest1 = d, nearest2 = d;
    for (std::size_t i = 1; i < last; ++i) {
        if (angleFrom1(i) >= largest1 - kHorizonAngleToleranceMrad) nearest1 = std::min(nearest1, dist[i]);
        if (angleFrom2(i) >= largest2 - kHorizonAngleToleranceMrad) nearest2 = std::min(nearest2, d - dist[i]);
    }
    path.horizonSumKm = std::min(d, nearest1 + nearest2);
    const double lowestM = *std::min_element(hgt.begin(), hgt.end());
    path.largestMultipath = multipathActivity(climate, path.frequencyGHz, d, 0, lowestM);
}

double lowestCentreLatitudeDeg(double latitude1Deg, double latitude2Deg) {
    if ((latitude1Deg >= 0) != (latitude2Deg >= 0)) return 0;
    return std::min(std::abs(latitude1Deg), std::abs(latitude2Deg));
}
