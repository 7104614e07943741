#include "terrain/great_circle_track.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

void greatCircleTrack(const TTrackStart& start, double stepKm, std::span<double> latDeg, std::span<double> lonDeg) {
    constexpr double kDegPerRad = 180.0 / std::numbers::pi;
    const double sinPhi1 = std::sin(start.phi1Rad), cosPhi1 = std::cos(start.phi1Rad);
    const double sinAlpha = std::sin(start.alphaRad), cosAlpha = std::cos(start.alphaRad);
    for (std::size_t i = 0; i < latDeg.size(); ++i) {
        const double delta = static_cast<double>(i) * stepKm / kSphericalEarthRadiusKm;
        const double sinDelta = std::sin(delta), cosDelta = std::cos(delta);
        // Clamped: rounding may carry s just past 1 near a pole.
        const double s = std::clamp(cosPhi1 * sinDelta * cosAlpha + sinPhi1 * cosDelta, -1.0, 1.0);
        latDeg[i] = std::asin(s) * kDegPerRad;
        lonDeg[i] = (start.lambda1Rad + std::atan2(cosPhi1 * sinDelta * sinAlpha, cosDelta - sinPhi1 * s)) * kDegPerRad;
    }
}
