/*
 * Estimates how often multipath fading occurs on a path from its climate, frequency and geometry.
 * The climate terms are worked out once per path, then applied to the whole path or to each of the
 * two horizon sections. The result goes into the shared context as Q0ca.
 */
#include "propagation/clear_air_fading.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct TMultipathClimate {
    double K;            // geoclimatic factor
    double latitudeTerm; // 1.1 +- |cos 2 phi|^0.7
    double f;            // GHz
};

TMultipathClimate multipathClimate(const TClimateData& climate, double f) {
    const double K = std::pow(10.0, -(4.6 + 0.0027 * climate.dN65m));
    const double phi = climate.midLat;
    // The cosine turns negative beyond 45 degrees, and a negative base has no real 0.7 power,
    // hence the absolute value. At 45 degrees it is zero, so both branches below give 1.1; the
    // term never drops below 0.1, which keeps its logarithm defined.
    const double cos2phi = std::pow(std::abs(std::cos(2 * phi * std::numbers::pi / 180)), 0.7);
    // Up to 45 degrees of latitude the term is added, beyond it subtracted.
    const double latitudeTerm = std::abs(phi) <= 45 ? 1.1 + cos2phi : 1.1 - cos2phi;
    return {K, latitudeTerm, f};
}

// Qm(x, eps, h), %.
double multipathActivity(const TMultipathClimate& mc, double x, double eps, double h) {
    // x must be positive, and eps non-negative as the callers here pass it for horizons, because
    // both enter powers and logarithms.
    const double Pw = mc.K * std::pow(x, 3.1) * std::pow(1 + eps, -1.29) * std::pow(mc.f, 0.8) *
                      std::pow(10.0, -0.00089 * h);
    const double C0 = std::min(
        10.5 - 5.6 * std::log10(mc.latitudeTerm) - 2.7 * std::log10(x) + 1.7 * std::log10(1 + eps), 10.8);
    return Pw * std::pow(10.0, -0.1 * C0);
}

}  // namespace

double multipathActivity(const TClimateData& climate, double f, double x, double eps, double h) {
    return multipathActivity(multipathClimate(climate, f), x, eps, h);
}

void clearAirPrep(TP2001Context& c, const TClimateData& climate) {
    const TMultipathClimate mc = multipathClimate(climate, c.f);
    if (c.los) {
        c.Q0ca = multipathActivity(mc, c.d, c.epsp, c.hlo);
        return;
    }
    // A horizon below the horizontal has a negative angle, so its magnitude is used. The section's
    // height is the lower of the antenna altitude and the profile height at the horizon point.
    const double Qt = multipathActivity(mc, c.dlt, std::abs(c.thetat), std::min(c.hts, c.hgt[c.ilt]));
    const double Qr = multipathActivity(mc, c.dlr, std::abs(c.thetar), std::min(c.hrs, c.hgt[c.ilr]));
    c.Q0ca = std::max(Qt, Qr);
}
