#include "terrain/great_circle_track.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace {

constexpr double kDegPerRad = 180.0 / std::numbers::pi;
// A longitude turn between two nodes beyond which Hermite interpolation is not
// trusted: the turn grows as the path nears a pole, and the interpolation error
// with its fourth power. 1e-3 rad keeps it below 1e-12 rad; eight steps of
// 100 m turn that much only east-west beyond 82 degrees of latitude.
constexpr double kMaxNodeTurnRad = 1e-3;
// Within this distance of a pole (radians of arc, about 0.06 degrees) the
// latitude of a path through it is not smooth: such nodes are not interpolated.
constexpr double kMinPoleDistanceRad = 1e-3;

// Latitude and longitude difference at one arc, radians, with their
// derivatives in the arc (radians per radian) where interpolation needs them.
struct TTrackPoint {
    double phi = 0, dLambda = 0;
    double phiRate = 0, dLambdaRate = 0;
    bool nearPole = false;
};

struct TTrack {
    double sinPhi1, cosPhi1, sinAlpha, cosAlpha;
    double lambda1, stepKm;
    std::span<double> latDeg, lonDeg;

    double arc(std::size_t i) const { return static_cast<double>(i) * stepKm / kSphericalEarthRadiusKm; }

    // The exact position at the arc delta (the form of the header).
    TTrackPoint position(double sinDelta, double cosDelta) const {
        // Clamped: rounding may carry s just past 1 near a pole.
        const double s = std::clamp(cosPhi1 * sinDelta * cosAlpha + sinPhi1 * cosDelta, -1.0, 1.0);
        return {std::asin(s), std::atan2(cosPhi1 * sinDelta * sinAlpha, cosDelta - sinPhi1 * s)};
    }

    TTrackPoint exact(std::size_t i) const {
        const double delta = arc(i);
        return position(std::sin(delta), std::cos(delta));
    }

    // exact(i) with the derivatives, from the unit vector v of the point and
    // its derivative u in a frame whose x axis lies in the meridian of the
    // first end and whose z axis is the pole.
    TTrackPoint node(std::size_t i) const {
        const double delta = arc(i);
        const double s = std::sin(delta), c = std::cos(delta);
        TTrackPoint p = position(s, c);
        const double vx = c * cosPhi1 - s * sinPhi1 * cosAlpha, vy = s * sinAlpha;
        const double ux = -s * cosPhi1 - c * sinPhi1 * cosAlpha, uy = c * sinAlpha;
        const double uz = c * cosPhi1 * cosAlpha - s * sinPhi1;
        const double rho2 = vx * vx + vy * vy;
        p.nearPole = !(rho2 >= kMinPoleDistanceRad * kMinPoleDistanceRad);
        p.phiRate = uz / std::sqrt(rho2);
        p.dLambdaRate = (vx * uy - vy * ux) / rho2;
        return p;
    }

    void place(std::size_t i, const TTrackPoint& p) const {
        latDeg[i] = p.phi * kDegPerRad;
        lonDeg[i] = (lambda1 + p.dLambda) * kDegPerRad;
    }

    // Points first + 1 .. last - 1 between the nodes first and last.
    void fillSpan(std::size_t first, const TTrackPoint& a, std::size_t last, const TTrackPoint& b) const {
        const bool smooth = std::abs(b.dLambda - a.dLambda) <= kMaxNodeTurnRad && !a.nearPole && !b.nearPole &&
                            std::isfinite(a.phiRate + a.dLambdaRate + b.phiRate + b.dLambdaRate);
        const double h = arc(last) - arc(first);
        const double span = static_cast<double>(last - first);
        for (std::size_t i = first + 1; i < last; ++i) {
            if (!smooth) {
                place(i, exact(i));
                continue;
            }
            const double t = static_cast<double>(i - first) / span;
            place(i, {a.phi + hermiteRise(b.phi - a.phi, a.phiRate, b.phiRate, h, t),
                      a.dLambda + hermiteRise(b.dLambda - a.dLambda, a.dLambdaRate, b.dLambdaRate, h, t)});
        }
    }

    // Cubic Hermite from 0 to rise with slopes m0, m1 over an arc of h, at the
    // fraction t of it. Interpolating the small rise from the first node, not
    // the values themselves, leaves only the rounding of the final sum.
    static double hermiteRise(double rise, double m0, double m1, double h, double t) {
        const double t2 = t * t, t3 = t2 * t;
        return (3 * t2 - 2 * t3) * rise + ((t3 - 2 * t2 + t) * m0 + (t3 - t2) * m1) * h;
    }
};

}  // namespace

void greatCircleTrack(const TTrackStart& start, double stepKm, TTrackPlacement placement, std::span<double> latDeg,
                      std::span<double> lonDeg) {
    if (latDeg.empty()) return;
    const TTrack track{std::sin(start.phi1Rad), std::cos(start.phi1Rad), std::sin(start.alphaRad),
                       std::cos(start.alphaRad), start.lambda1Rad, stepKm, latDeg, lonDeg};
    const std::size_t last = latDeg.size() - 1;
    if (placement == TTrackPlacement::everyPoint) {
        for (std::size_t i = 0; i <= last; ++i) track.place(i, track.exact(i));
        return;
    }
    std::size_t node = 0;
    TTrackPoint here = track.node(0);
    track.place(0, here);
    while (node < last) {
        const std::size_t next = std::min(node + kTrackNodeSpacing, last);
        const TTrackPoint there = track.node(next);
        track.place(next, there);
        track.fillSpan(node, here, next, there);
        node = next;
        here = there;
    }
}
