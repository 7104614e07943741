/*
 * Evaluates the reference pattern band by band from two numbers, the boresight gain and the D/λ
 * derived from it. f699Antenna checks the gain and has to make the antenna the other functions
 * take: they divide by D/λ and take its logarithm, which the default 0 does not allow.
 */
#include "antenna/f699_pattern.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "antenna/antenna_text.h"
#include "base/tav_error.h"

namespace {

// The pattern is symmetric, so any angle maps to 0..180: -10 gives 10 and 340 gives 20.
double foldedDeg(double offAxisDeg)
{
    double phi = std::fmod(std::fabs(offAxisDeg), 360.0);
    if (phi > 180)
        phi = 360 - phi;
    return phi;
}

double firstSideLobeDbi(double dOverLambda) { return 2 + 15 * std::log10(dOverLambda); }

double mainLobeEndDeg(const TF699Antenna& a)
{
    return 20 / a.dOverLambda * std::sqrt(a.gMaxDbi - firstSideLobeDbi(a.dOverLambda));
}

} // namespace

TF699Antenna f699Antenna(double gMaxDbi)
{
    if (!std::isfinite(gMaxDbi) || gMaxDbi <= 7.7)
        throw TavError("Диаграмма ITU-R F.699: коэффициент усиления антенны " + antennaNumberText(gMaxDbi) +
                       " дБи мал для направленной антенны (нужно больше 7.7 дБи).");
    return {gMaxDbi, std::pow(10.0, (gMaxDbi - 7.7) / 20)};
}

double f699GainDbi(const TF699Antenna& a, double offAxisDeg)
{
    const double phi = foldedDeg(offAxisDeg);
    const double dl = a.dOverLambda;
    const double g1 = firstSideLobeDbi(dl);
    // The bands are tested from boresight outwards, each relying on the ones before it. This first
    // one also keeps an angle of 0 away from the logarithms below.
    if (phi < mainLobeEndDeg(a))
        return a.gMaxDbi - 2.5e-3 * (dl * phi) * (dl * phi);
    if (dl > 100) {
        if (phi < 15.85 * std::pow(dl, -0.6))
            return g1;
        if (phi < 48)
            return 32 - 25 * std::log10(phi);
        return -10;
    }
    // Below a D/λ of about 2.08 this limit lies beyond 48 degrees and the next band vanishes: for
    // D/λ = 2 the side lobe reaches 50.
    if (phi < 100 / dl)
        return g1;
    // For 37.7 dBi at 10 degrees: 52 - 15 - 25 = 12 dBi, an attenuation of 25.7 dB.
    if (phi < 48)
        return 52 - 10 * std::log10(dl) - 25 * std::log10(phi);
    return 10 - 10 * std::log10(dl);
}

double f699AttenuationDb(const TF699Antenna& a, double offAxisDeg)
{
    return a.gMaxDbi - f699GainDbi(a, offAxisDeg);
}

TPatternCuts f699Cuts(const TF699Antenna& a)
{
    TPatternCuts cuts;
    for (std::size_t deg = 0; deg < kPatternCutDegrees; ++deg) {
        cuts.horizontalDb[deg] = f699AttenuationDb(a, double(deg));
        cuts.verticalDb[deg] = cuts.horizontalDb[deg];
    }
    return cuts;
}
