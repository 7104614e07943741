#pragma once
// The points of a path profile along its great circle on a spherical Earth:
// point i lies i * stepKm km from the first end, which it leaves at the
// bearing alphaRad. Latitudes in [-90, 90] degrees, longitudes lambda1 plus
// the longitude difference in (-180, 180] (not wrapped).
//
// A point placed exactly takes one asin and one atan2, in the form
//   s = cos phi1 sin delta cos alpha + sin phi1 cos delta,  phi = asin s,
//   lambda = lambda1 + atan2(cos phi1 sin delta sin alpha, cos delta - sin phi1 s),
// with delta = i * stepKm / kSphericalEarthRadiusKm.
// Interpolated placement puts only every kTrackNodeSpacing-th point (and the
// last) that way; the points between follow by cubic Hermite interpolation in
// the arc from the positions and the derivatives at the two nodes around them.
// Over eight profile steps of 100 m the interpolation error itself is far
// below 1e-15 degrees: interpolated and exact points differ by the rounding of
// either, a few units in the last place (below 5e-14 degrees). A span in which
// the longitude turns fast (near a pole: east-west beyond about 82 degrees) is
// placed point by point. Both ends are placed
// exactly either way, so they are the same to the last bit.

#include <span>

inline constexpr double kSphericalEarthRadiusKm = 6371;
inline constexpr int kTrackNodeSpacing = 8;

enum class TTrackPlacement {
    interpolated,  // the profile's
    everyPoint,    // every point exactly: the reference the interpolation is checked and measured against
};

// The first end and the bearing there, radians.
struct TTrackStart {
    double phi1Rad = 0, lambda1Rad = 0, alphaRad = 0;
};

// Fills latDeg and lonDeg (of equal size) in degrees.
void greatCircleTrack(const TTrackStart& start, double stepKm, TTrackPlacement placement, std::span<double> latDeg,
                      std::span<double> lonDeg);
