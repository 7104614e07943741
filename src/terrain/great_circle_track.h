#pragma once
// The points of a path profile along its great circle on a spherical Earth:
// point i lies i * stepKm km from the first end, which it leaves at the
// bearing alphaRad. Latitudes in [-90, 90] degrees, longitudes lambda1 plus
// the longitude difference in (-180, 180] (not wrapped).
//
// Each point is placed on its own, with one asin and one atan2:
//   s = cos phi1 sin delta cos alpha + sin phi1 cos delta,  phi = asin s,
//   lambda = lambda1 + atan2(cos phi1 sin delta sin alpha, cos delta - sin phi1 s),
// with delta = i * stepKm / kSphericalEarthRadiusKm. Interpolating between
// fewer exact points was tried: positions agreed to 5e-14 degrees, yet on
// steep terrain the diffraction loss of fine zone grids moved by a few 1e-9
// dB, so every point is placed exactly.

#include <span>

inline constexpr double kSphericalEarthRadiusKm = 6371;

// The first end and the bearing there, radians.
struct TTrackStart {
    double phi1Rad = 0, lambda1Rad = 0, alphaRad = 0;
};

// Fills latDeg and lonDeg (of equal size) in degrees.
void greatCircleTrack(const TTrackStart& start, double stepKm, std::span<double> latDeg, std::span<double> lonDeg);
