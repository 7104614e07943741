/*
 * Finds the absorption of each segment as a sea-level specific attenuation times an effective path
 * length, then adds the two segments up.
 */
#include "propagation/troposcatter_gases.h"

#include <cmath>

#include "propagation/gas_loss.h"

namespace {

TSegmentGases segmentGases(double f, const TSegmentGasInput& s) {
    const double toSeaLevel = std::exp(s.hsur / 2000);
    const double rhosea = s.rhoSur * toSeaLevel;                                 // (F.6.2b)
    const double rhorsea = rainSurfaceDensity(s.rhoSur, s.hsur) * toSeaLevel;    // (F.5.1)
    const double sigma = std::sin(0.001 * s.thetael);
    // The constant under the root keeps the extent finite for a horizontal ray: sigma = 0 gives
    // do_ of about 259 km and dw about 164 km.
    const double do_ = 5 / (0.65 * sigma + 0.35 * std::sqrt(sigma * sigma + 0.00304));  // (F.4.1)
    const double dw = 2 / (0.65 * sigma + 0.35 * std::sqrt(sigma * sigma + 0.00122));
    const double deo = do_ * (1 - std::exp(-s.dcv / do_)) * std::exp(-s.hsur / 5000);  // (F.4.2)
    // The densities were raised to sea level with the same 2000 m scale, so this last factor
    // brings the absorption back to ground height.
    const double dew = dw * (1 - std::exp(-s.dcv / dw)) * std::exp(-s.hsur / 2000);
    return {oxygenSpecificAttenuation(f) * deo, vapourSpecificAttenuation(f, rhosea) * dew,  // (F.4.3)
            vapourSpecificAttenuation(f, rhorsea) * dew};
}

}  // namespace

TTroposcatterGases troposcatterGases(double f, const TSegmentGasInput& t, const TSegmentGasInput& r) {
    TTroposcatterGases g;
    g.t = segmentGases(f, t);  // (F.3.1)
    g.r = segmentGases(f, r);  // (F.3.2)
    g.Aos = g.t.Ao + g.r.Ao;   // (F.3.3)
    g.Aws = g.t.Aw + g.r.Aw;
    g.Awrs = g.t.Awr + g.r.Awr;
    g.Ags = g.Aos + g.Aws;  // (4.3.7)
    return g;
}
