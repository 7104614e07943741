/*
 * Carries surface vapour density, dry and under rain, down to sea level, turns each into a
 * specific attenuation and scales that to the mean antenna height. Path preparation must have
 * filled the context first.
 */
#include "propagation/gas_loss.h"

#include <cmath>

double oxygenSpecificAttenuation(double f) {
    const double f2 = f * f;
    // f must stay below 54, since std::pow gives NaN for a negative base with the exponent 1.16.
    return (7.2 / (f2 + 0.34) + 0.62 / (std::pow(54 - f, 1.16) + 0.83)) * f2 * 0.001;
}

double vapourSpecificAttenuation(double f, double rho) {
    const double eta = 0.955 + 0.006 * rho;
    const double fd = f - 22.235;
    const double fr = (f - 22) / (f + 22);
    return (0.046 + 0.0019 * rho + 3.98 * eta / (fd * fd + 9.42 * (eta * eta)) * (1 + fr * fr)) *
           (f * f) * rho * 0.0001;
}

// Rain raises the surface humidity; high up the rise fades with a 1800 m scale.
double rainSurfaceDensity(double rhoSur, double hsur) {
    // The branches nearly meet at 2600 m: the rise is 0.4 + 0.78 = 1.18 here and 5
    // exp(-2600/1800), about 1.18, above.
    if (hsur <= 2600) return rhoSur + 0.4 + 0.0003 * hsur;
    return rhoSur + 5 * std::exp(-hsur / 1800);
}

void gasLoss(TP2001Context& c, const TClimateData& climate, TP2001Result& result) {
    const double toSeaLevel = std::exp(c.hmid / 2000);
    const double rhosea = climate.rhoSur * toSeaLevel;
    const double rhorsea = rainSurfaceDensity(climate.rhoSur, c.hmid) * toSeaLevel;
    const double heff = (c.hts + c.hrs) / 2;
    const double vapourScale = std::exp(-heff / 2000);
    c.Ao = oxygenSpecificAttenuation(c.f) * c.d * std::exp(-heff / 5000);
    result.vapourDb = vapourSpecificAttenuation(c.f, rhosea) * c.d * vapourScale;
    result.vapourRainDb = vapourSpecificAttenuation(c.f, rhorsea) * c.d * vapourScale;
}
