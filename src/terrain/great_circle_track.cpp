#include "terrain/great_circle_track.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "base/angle_units.h"

namespace {

// Beyond this |sin phi| the derivative of phi grows too fast to interpolate.
constexpr double kNearPoleSin = 0.99;
// The interpolation error grows with the fourth power of the segment: longer
// steps than those of a profile (at most 0.1 km) are placed exactly.
constexpr double kMaxInterpolatedSegmentKm = 2;

// One exactly placed point: phi and the longitude difference (radians), and
// their derivatives along the track per point step.
struct TTrackPoint {
    double phiRad, dLambdaRad, phiPerStep, dLambdaPerStep, sinPhi;
};

class TTrack {
public:
    TTrack(const TTrackStart& start, double stepKm)
        : start_(start), stepKm_(stepKm), sinPhi1_(std::sin(start.phi1Rad)), cosPhi1_(std::cos(start.phi1Rad)),
          sinAlpha_(std::sin(start.alphaRad)), cosAlpha_(std::cos(start.alphaRad))
    {
    }

    // Exact position only (phiPerStep and dLambdaPerStep left 0).
    TTrackPoint at(std::size_t i) const { return terms(i).point(); }

    // Exact position with its derivatives.
    TTrackPoint anchorAt(std::size_t i) const
    {
        const TTerms t = terms(i);
        TTrackPoint p = t.point();
        const double stepRad = stepKm_ / kSphericalEarthRadiusKm;
        const double sPrime = cosPhi1_ * t.cosDelta * cosAlpha_ - sinPhi1_ * t.sinDelta;
        const double yPrime = cosPhi1_ * t.cosDelta * sinAlpha_;
        const double xPrime = -t.sinDelta - sinPhi1_ * sPrime;
        p.phiPerStep = sPrime / std::sqrt(std::max(0.0, 1 - t.s * t.s)) * stepRad;
        p.dLambdaPerStep = (t.x * yPrime - t.y * xPrime) / (t.x * t.x + t.y * t.y) * stepRad;
        return p;
    }

    double latDeg(const TTrackPoint& p) const { return p.phiRad * kDegPerRad; }
    double lonDeg(double dLambdaRad) const { return (start_.lambda1Rad + dLambdaRad) * kDegPerRad; }

private:
    struct TTerms {
        double sinDelta, cosDelta, s, y, x;
        TTrackPoint point() const { return {std::asin(s), std::atan2(y, x), 0, 0, s}; }
    };

    TTerms terms(std::size_t i) const
    {
        const double delta = static_cast<double>(i) * stepKm_ / kSphericalEarthRadiusKm;
        const double sinDelta = std::sin(delta), cosDelta = std::cos(delta);
        // Clamped: rounding may carry s just past 1 near a pole.
        const double s = std::clamp(cosPhi1_ * sinDelta * cosAlpha_ + sinPhi1_ * cosDelta, -1.0, 1.0);
        return {sinDelta, cosDelta, s, cosPhi1_ * sinDelta * sinAlpha_, cosDelta - sinPhi1_ * s};
    }

    TTrackStart start_;
    double stepKm_;
    double sinPhi1_, cosPhi1_, sinAlpha_, cosAlpha_;
};

// The cubic Hermite basis at the point j of a segment of h steps (t = j / h),
// the tangent weights scaled by h.
struct THermiteWeights {
    double f0 = 0, m0 = 0, f1 = 0, m1 = 0;

    double operator()(double value0, double slope0, double value1, double slope1) const {
        return f0 * value0 + m0 * slope0 + f1 * value1 + m1 * slope1;
    }
};

THermiteWeights hermiteWeights(double h, double j)
{
    const double t = j / h;
    const double t2 = t * t, t3 = t2 * t;
    return {2 * t3 - 3 * t2 + 1, (t3 - 2 * t2 + t) * h, -2 * t3 + 3 * t2, (t3 - t2) * h};
}

// Every segment but the last has kTrackAnchorSpacing steps: their weights are
// worked out once.
const std::array<THermiteWeights, kTrackAnchorSpacing>& fullSegmentWeights()
{
    static const auto table = [] {
        std::array<THermiteWeights, kTrackAnchorSpacing> weights;
        for (std::size_t j = 1; j < weights.size(); ++j)
            weights[j] = hermiteWeights(kTrackAnchorSpacing, static_cast<double>(j));
        return weights;
    }();
    return table;
}

bool interpolable(const TTrackPoint& a, const TTrackPoint& b)
{
    return std::fabs(a.sinPhi) < kNearPoleSin && std::fabs(b.sinPhi) < kNearPoleSin &&
           std::fabs(b.dLambdaRad - a.dLambdaRad) < std::numbers::pi / 2;
}

void placeSegment(const TTrack& track, std::size_t first, std::size_t last, const TTrackPoint& a,
                  const TTrackPoint& b, std::span<double> latDeg, std::span<double> lonDeg)
{
    const std::size_t steps = last - first;
    const bool smooth = interpolable(a, b);
    for (std::size_t j = 1; j < steps; ++j) {
        const std::size_t i = first + j;
        if (!smooth) {
            const TTrackPoint p = track.at(i);
            latDeg[i] = track.latDeg(p);
            lonDeg[i] = track.lonDeg(p.dLambdaRad);
            continue;
        }
        const THermiteWeights w = steps == kTrackAnchorSpacing
                                      ? fullSegmentWeights()[j]
                                      : hermiteWeights(static_cast<double>(steps), static_cast<double>(j));
        latDeg[i] = w(a.phiRad, a.phiPerStep, b.phiRad, b.phiPerStep) * kDegPerRad;
        lonDeg[i] = track.lonDeg(w(a.dLambdaRad, a.dLambdaPerStep, b.dLambdaRad, b.dLambdaPerStep));
    }
}

void interpolatedTrack(const TTrack& track, std::span<double> latDeg, std::span<double> lonDeg)
{
    const std::size_t last = latDeg.size() - 1;
    TTrackPoint a = track.anchorAt(0);
    latDeg[0] = track.latDeg(a);
    lonDeg[0] = track.lonDeg(a.dLambdaRad);
    for (std::size_t first = 0; first < last;) {
        const std::size_t next = std::min(first + kTrackAnchorSpacing, last);
        const TTrackPoint b = track.anchorAt(next);
        latDeg[next] = track.latDeg(b);
        lonDeg[next] = track.lonDeg(b.dLambdaRad);
        placeSegment(track, first, next, a, b, latDeg, lonDeg);
        a = b;
        first = next;
    }
}

} // namespace

void greatCircleTrack(const TTrackStart& start, double stepKm, std::span<double> latDeg, std::span<double> lonDeg,
                      TTrackPlacement placement)
{
    if (latDeg.empty())
        return;
    const TTrack track(start, stepKm);
    if (placement == TTrackPlacement::interpolated && stepKm * kTrackAnchorSpacing <= kMaxInterpolatedSegmentKm)
        return interpolatedTrack(track, latDeg, lonDeg);
    for (std::size_t i = 0; i < latDeg.size(); ++i) {
        const TTrackPoint p = track.at(i);
        latDeg[i] = track.latDeg(p);
        lonDeg[i] = track.lonDeg(p.dLambdaRad);
    }
}
