/*
 * Compares the obstacle tops of a profile with the line of sight and Fresnel radii in
 * TPathGeometry and stores the outcome in the link results. analysePath builds one overlap curve
 * per direction, and worstOverlap reduces each to a percentage and a point. Profile and geometry
 * must describe the same points.
 */
#include "core/path_analysis.h"

#include <cmath>
#include <cstddef>
#include <numbers>

#include "base/angle_units.h"
#include "core/max_elem_vector.h"

namespace {


double hundredths(double value) { return std::nearbyint(value * 100) / 100; }

// Slope of the straight line from antenna 1 to antenna 2, positive when antenna 2 is higher; earth
// curvature is not included. A rise of 50 m over 10 km gives about 0.29 degrees.
double elevationDegrees(const TPathProfile& profile, const TInputData& input)
{
    const auto n = static_cast<std::size_t>(profile.intervals);
    const double riseM = profile.terrain[n] + input.antennaHeightM[2] - profile.terrain[0] - input.antennaHeightM[1];
    return std::atan(riseM / (1000 * profile.lengthKm)) * kDegPerRad;
}

} // namespace

std::vector<double> fresnelOverlap(const TPathProfile& profile, const TPathGeometry& geometry,
                                   std::span<const double> fresnelM)
{
    const auto n = static_cast<std::size_t>(profile.intervals);
    std::vector<double> overlap(n + 1, 0.0);
    for (std::size_t i = 1; i < n; ++i) {
        // An obstacle top 5 m below the line with a radius of 10 m gives (-5 + 10) * 0.5 / 10 =
        // 0.25.
        const double aboveLosM = geometry.bulgeM[i] + profile.total[i] - geometry.losM[i];
        overlap[i] = (aboveLosM + fresnelM[i]) * 0.5 / fresnelM[i];
    }
    return overlap;
}

TWorstOverlap worstOverlap(std::span<const double> overlap)
{
    const TMaxElem worst = maxElemVector(overlap);
    const double percent = worst.value * 100;
    if (percent <= 0)
        return {};
    return {percent, static_cast<int>(worst.index)};
}

// -pi/2 becomes 270. The turn comes before rounding, so 359.6 degrees gives 360, not 0.
double azimuthWholeDegrees(double azimuthRad)
{
    if (azimuthRad < 0)
        azimuthRad += 2 * std::numbers::pi;
    return std::nearbyint(azimuthRad * kDegPerRad);
}

void analysePath(const TPathProfile& profile, const TInputData& input, const TPathGeometry& geometry,
                 TLinkResults& results)
{
    const int n = profile.intervals;
    const double s = profile.lengthKm / n;
    const TWorstOverlap worst12 = worstOverlap(fresnelOverlap(profile, geometry, geometry.fresnel1M));
    const TWorstOverlap worst21 = worstOverlap(fresnelOverlap(profile, geometry, geometry.fresnel2M));

    results.fresnelOverlapPercent[1] = worst12.percent;
    results.overlapIndex[1] = worst12.index;
    results.fresnelOverlapPercent[2] = worst21.percent;
    results.overlapIndex[2] = worst21.index;
    results.pathLengthKm = profile.lengthKm;
    // The azimuths must already be there in radians; a second call on the same results would
    // convert them again.
    results.azimuthDeg[1] = azimuthWholeDegrees(results.azimuthDeg[1]);
    results.azimuthDeg[2] = azimuthWholeDegrees(results.azimuthDeg[2]);
    results.elevationDeg = elevationDegrees(profile, input);
    results.overlapDistanceKm[1] = worst12.percent == 0 ? 0 : hundredths(worst12.index * s);
    // The index counts from station 1, so station 2 is n - index steps away: n = 100, s = 0.25 and
    // index 80 give 5 km. Without the test for 0 a clear zone, index 0, would yield the whole path
    // length.
    results.overlapDistanceKm[2] = worst21.percent == 0 ? 0 : hundredths((n - worst21.index) * s);
}
