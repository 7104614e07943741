/*
 * Looks up antenna attenuation in whole-degree tables, treating a cut as a ring, and adds the two
 * cuts for a direction.
 */
#include "antenna/pattern_cuts.h"

#include <cmath>
#include <cstddef>

double cutAttenuationDb(const std::array<double, kPatternCutDegrees>& cut, double angleDeg)
{
    double a = std::fmod(angleDeg, double(kPatternCutDegrees));
    if (a < 0)
        a += kPatternCutDegrees;
    const double whole = std::floor(a);
    const double t = a - whole;
    // A tiny negative angle plus 360 can round to exactly 360; the remainder brings that back to
    // entry 0.
    const auto i = static_cast<std::size_t>(whole) % kPatternCutDegrees;
    // 359.5 lies halfway between entries 359 and 0.
    const std::size_t next = (i + 1) % kPatternCutDegrees;
    if (t == 0)
        return cut[i];
    return cut[i] + (cut[next] - cut[i]) * t;
}

double offBoresightLossDb(const TPatternCuts& cuts, double horizontalDeg, double verticalDeg)
{
    return cutAttenuationDb(cuts.horizontalDb, horizontalDeg) + cutAttenuationDb(cuts.verticalDb, verticalDeg);
}
