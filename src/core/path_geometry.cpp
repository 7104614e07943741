/*
 * Puts antennas, terrain and obstacles into one frame of heights so that they can be compared
 * point by point. The earth's curvature is added to the ground instead of bending the line of
 * sight, which therefore stays linear in the distance.
 */
#include "core/path_geometry.h"

#include <cmath>
#include <cstddef>

namespace {

constexpr double kSpeedOfLightMps = 299792458;
constexpr double kEarthDiameterKm = 12742;

// Radius of the first Fresnel zone, m, at x km along a path of lengthKm at fGHz.
// At the ends the product of the two distances is replaced by 1e-9.
double fresnelRadiusM(double fGHz, double lengthKm, double x)
{
    // The product is 0 at the ends, or slightly negative when rounding carries x past lengthKm;
    // the substitute keeps the radius positive and the root real.
    double q = (lengthKm - x) * x;
    if (q <= 0)
        q = 1e-9;
    // The division by 1000 settles the GHz and km units: 10 GHz at the middle of 10 km gives 1731
    // / 1000 * 5, about 8.66 m.
    return std::sqrt(kSpeedOfLightMps / (fGHz * lengthKm)) / 1000 * std::sqrt(q);
}

// d1 * d2 over the earth's diameter, in metres: zero at both ends and largest in the middle, about
// 49 m for a 50 km path.
double earthBulgeM(double lengthKm, double x)
{
    return (1 - x / lengthKm) * (1000 * lengthKm / kEarthDiameterKm) * x;
}

} // namespace

TPathGeometry pathGeometry(const TPathProfile& profile, const TInputData& input)
{
    const double L = profile.lengthKm;
    const int n = profile.intervals;
    const double s = L / n;
    const double h1 = input.antennaHeightM[1];
    const double h2 = input.antennaHeightM[2];
    const double terrainFirst = profile.terrain[0];
    const double terrainLast = profile.terrain[static_cast<std::size_t>(n)];
    const double losStartM = terrainFirst + h1;
    const double losRiseM = terrainLast + h2 - terrainFirst - h1;

    TPathGeometry g;
    const auto points = static_cast<std::size_t>(n) + 1;
    for (auto* array : {&g.distKm, &g.losM, &g.fresnel1M, &g.fresnel2M, &g.bulgeM, &g.groundM, &g.vegTopM,
                        &g.bldTopM})
        array->resize(points);

    for (std::size_t i = 0; i < points; ++i) {
        const double x = static_cast<double>(i) * s;
        g.distKm[i] = x;
        g.losM[i] = losStartM + losRiseM / L * x;
        g.fresnel1M[i] = fresnelRadiusM(input.frequencyGHz[1], L, x);
        g.fresnel2M[i] = fresnelRadiusM(input.frequencyGHz[2], L, x);
        g.bulgeM[i] = earthBulgeM(L, x);
        g.groundM[i] = profile.terrain[i] + g.bulgeM[i];
        g.vegTopM[i] = g.groundM[i] + profile.vegetation[i];
        g.bldTopM[i] = g.groundM[i] + profile.buildings[i];
    }
    return g;
}
