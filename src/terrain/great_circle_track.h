#pragma once
// The points of a path profile along its great circle on a spherical Earth:
// point i lies i * stepKm km from the first end, which it leaves at the
// bearing alphaRad. Latitudes in [-90, 90] degrees, longitudes lambda1 plus
// the longitude difference in (-180, 180] (not wrapped).
//
// Exact placement puts each point on its own, with one asin and one atan2:
//   s = cos phi1 sin delta cos alpha + sin phi1 cos delta,  phi = asin s,
//   lambda = lambda1 + atan2(cos phi1 sin delta sin alpha, cos delta - sin phi1 s),
// with delta = i * stepKm / kSphericalEarthRadiusKm.
//
// Interpolated placement places every kTrackAnchorSpacing-th point and the
// last one exactly, together with the derivatives of phi and lambda along
// the track there, and the points between by cubic Hermite interpolation: its
// error, of order (16 * 0.1 km / 6371 km)^4 / 384 rad, is below the rounding of
// a double in degrees. Segments close to a pole or across the antimeridian of
// the first end, and tracks whose segments would be longer than 2 km, are
// placed exactly. Exact placement stays the reference;
// zone cells computed both ways agree within 1e-8 dB on the real tile (a
// few 1e-9 dB on steep terrain, where a diffraction edge moves with the last
// bit of a position).

#include <span>

inline constexpr double kSphericalEarthRadiusKm = 6371;
inline constexpr int kTrackAnchorSpacing = 16;

// The first end and the bearing there, radians.
struct TTrackStart {
    double phi1Rad = 0, lambda1Rad = 0, alphaRad = 0;
};

enum class TTrackPlacement { exact, interpolated };

// Fills latDeg and lonDeg (of equal size) in degrees.
void greatCircleTrack(const TTrackStart& start, double stepKm, std::span<double> latDeg, std::span<double> lonDeg,
                      TTrackPlacement placement = TTrackPlacement::exact);
