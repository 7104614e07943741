/*
 * Computes the haversine distance in kilometres from two positions in degrees.
 */
#include "ui/mapview/great_circle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double greatCircleDistanceKm(TLatLon a, TLatLon b) {
    constexpr double radPerDeg = std::numbers::pi / 180.0;
    const double phi1 = a.latDeg * radPerDeg;
    const double phi2 = b.latDeg * radPerDeg;
    const double sinHalfDPhi = std::sin((phi2 - phi1) / 2.0);
    // This sine is squared below, so longitudes 179 and -179 count as 2 degrees apart, not 358.
    const double sinHalfDLambda = std::sin((b.lonDeg - a.lonDeg) * radPerDeg / 2.0);
    // Rounding could lift the sum just above 1 for opposite points, where asin gives NaN.
    const double h = std::clamp(
        sinHalfDPhi * sinHalfDPhi + std::cos(phi1) * std::cos(phi2) * sinHalfDLambda * sinHalfDLambda, 0.0, 1.0);
    return 2.0 * earthSphereRadiusM * std::asin(std::sqrt(h)) / 1000.0;
}
