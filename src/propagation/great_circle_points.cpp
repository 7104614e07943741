/*
 * The constructor solves the spherical triangle of the two terminals once for length and bearing.
 * point() then needs only the stored transmitter and bearing, so it can be called repeatedly for
 * different distances without the receiver. It does not limit the distance to the path length.
 */
#include "propagation/great_circle_points.h"

#include <algorithm>
#include <cmath>

#include "base/angle_units.h"

namespace {

constexpr double Re = 6371;  // km

double sind(double deg) { return std::sin(deg * kRadPerDeg); }
double cosd(double deg) { return std::cos(deg * kRadPerDeg); }

// Into [-180, 180).
double normalisedLongitude(double lonDeg) { return lonDeg - 360 * std::floor((lonDeg + 180) / 360); }

}  // namespace

TGreatCircle::TGreatCircle(TLatLon tx, TLatLon rx) : tx_(tx) {
    const double dlon = rx.lonDeg - tx.lonDeg;                                                         // (H.2.1)
    const double r = sind(tx.latDeg) * sind(rx.latDeg) + cosd(tx.latDeg) * cosd(rx.latDeg) * cosd(dlon);  // (H.2.2)
    // Rounding can push r just past 1 for coincident terminals, where acos would give NaN; the
    // clamp prevents that.
    dgc_ = std::acos(std::clamp(r, -1.0, 1.0)) * Re;                                                   // (H.2.3), (H.2.4)
    const double x1 = sind(rx.latDeg) - r * sind(tx.latDeg);                                           // (H.2.5a)
    const double y1 = cosd(tx.latDeg) * cosd(rx.latDeg) * sind(dlon);                                  // (H.2.5b)
    // Both terms near zero leave no direction for atan2 to resolve, only rounding noise.
    if (std::abs(x1) < 1e-9 && std::abs(y1) < 1e-9)
        Bt2r_ = rx.lonDeg;
    else
        Bt2r_ = std::atan2(y1, x1) * kDegPerRad;  // (H.2.6)
}

TLatLon TGreatCircle::point(double dpntKm) const {
    const double phipnt = dpntKm / Re;  // (H.3.1)
    const double s = sind(tx_.latDeg) * std::cos(phipnt) + cosd(tx_.latDeg) * std::sin(phipnt) * cosd(Bt2r_);  // (H.3.2)
    const double phipntn = std::asin(std::clamp(s, -1.0, 1.0)) * kDegPerRad;                             // (H.3.3)
    const double x2 = std::cos(phipnt) - s * sind(tx_.latDeg);                                          // (H.3.4a)
    const double y2 = cosd(tx_.latDeg) * std::sin(phipnt) * sind(Bt2r_);                                // (H.3.4b)
    if (std::abs(x2) < 1e-9 && std::abs(y2) < 1e-9) return {phipntn, normalisedLongitude(tx_.lonDeg)};
    // The sum can pass the date line: 170 + 20 = 190 is returned as -170.
    return {phipntn, normalisedLongitude(tx_.lonDeg + std::atan2(y2, x2) * kDegPerRad)};  // (H.3.5)
}
