#include "propagation/path_preparation.h"

#include <algorithm>
#include <cmath>

#include "propagation/profile_maximum.h"

namespace {

void midPathHeight(TP2001Context& c) {
    const auto& hgt = c.hgt;
    const int n = c.n;
    if (n % 2 == 1)
        c.hmid = hgt[(n - 1) / 2];
    else
        c.hmid = (hgt[n / 2] + hgt[n / 2 - 1]) / 2;
}

// An interval counts fully when both ends are sea and by half when only its far
// end is; an interval whose far end is land counts nothing.
void seaFraction(TP2001Context& c) {
    constexpr std::uint8_t seaZone = 1;
    double omega = 0;
    for (int i = 1; i < c.n; ++i) {
        if (c.zone[i] != seaZone) continue;
        omega += c.zone[i - 1] == seaZone ? 1.0 : 0.5;
    }
    c.omega = omega / (c.n - 1);
}

void heightsAndInclination(TP2001Context& c) {
    c.hts = c.hgt[0] + c.hg1;
    c.hrs = c.hgt[c.n - 1] + c.hg2;
    c.hhi = std::max(c.hts, c.hrs);
    c.hlo = std::min(c.hts, c.hrs);
    c.epsp = (c.hhi - c.hlo) / c.d;
    c.lambda = 0.299792458 / c.f;
}

template <int Lanes>
void lineOfSightHorizon(TP2001Context& c, double ae, double thetatd) {
    const auto& dist = c.dist;
    const double d = c.d, hts = c.hts, hrs = c.hrs, lambda = c.lambda;
    const TProfileMaximum nu = maxOverIntermediatePoints<Lanes>(dist, c.hgt, [&](auto di, auto hi) {
        return (hi + 500 * di * (d - di) / ae - (hts * (d - di) + hrs * di) / d) *
               squareRoot(0.002 * d / (lambda * di * (d - di)));
    });
    c.los = true;
    c.ilt = c.ilr = c.ilrHorizon = nu.index;
    c.dlt = dist[nu.index];
    c.dlr = d - dist[nu.index];
    c.thetat = thetatd;
    c.thetar = -thetatd - 1000 * d / ae;
}

template <int Lanes>
void transHorizon(TP2001Context& c, double ae, TProfileMaximum thetamax) {
    const auto& dist = c.dist;
    const double d = c.d, hrs = c.hrs;
    const TProfileMaximum thetar = maxOverIntermediatePoints<Lanes>(dist, c.hgt, [&](auto di, auto hi) {
        const auto dr = d - di;
        return (hi - hrs) / dr - 500 * dr / ae;
    });
    c.los = false;
    c.thetat = thetamax.value;
    c.ilt = thetamax.index;
    c.dlt = dist[thetamax.index];
    c.thetar = thetar.value;
    c.ilr = c.ilrHorizon = thetar.index;
    c.dlr = d - dist[thetar.index];
}

// A path is line-of-sight only when the direct ray clears every horizon angle;
// equality counts as trans-horizon.
template <int Lanes>
void horizons(TP2001Context& c, double ae) {
    const double d = c.d, hts = c.hts;
    const TProfileMaximum thetamax = maxOverIntermediatePoints<Lanes>(c.dist, c.hgt, [&](auto di, auto hi) {
        return (hi - hts) / di - 500 * di / ae;
    });
    const double thetatd = (c.hrs - hts) / d - 500 * d / ae;
    if (thetatd > thetamax.value)
        lineOfSightHorizon<Lanes>(c, ae, thetatd);
    else
        transHorizon<Lanes>(c, ae, thetamax);
}

void leastSquaresSurface(TP2001Context& c) {
    const auto& dist = c.dist;
    const auto& hgt = c.hgt;
    double sumA = 0, sumB = 0;
    for (int i = 1; i < c.n; ++i) {
        const double delta = dist[i] - dist[i - 1];
        sumA += delta * (hgt[i] + hgt[i - 1]);
        sumB += delta * (hgt[i] * (2 * dist[i] + dist[i - 1]) + hgt[i - 1] * (dist[i] + 2 * dist[i - 1]));
    }
    const double d = c.d;
    c.hst = (2 * sumA * d - sumB) / (d * d);
    c.hsr = (sumB - sumA * d) / (d * d);
}

// The smooth surface is lowered under the main obstruction (the intermediate
// point highest above the straight line between the antennas), and never
// rises above the ground at the terminals.
template <int Lanes>
void smoothSurfaceHeights(TP2001Context& c) {
    const auto& hgt = c.hgt;
    const double d = c.d, hts = c.hts, hrs = c.hrs;
    // The three maxima in one pass, each height above the line worked out once.
    TLaneMaximum<Lanes> obstruction, alphaobt, alphaobr;
    visitIntermediatePoints<Lanes>(c.dist, hgt, [&](auto di, auto hi, auto i) {
        const auto H = hi - (hts * (d - di) + hrs * di) / d;
        obstruction.raise(H, i);
        alphaobt.raise(H / di, i);
        alphaobr.raise(H / (d - di), i);
    });
    const double Hobs = obstruction.joined().value;
    double hstp = c.hst, hsrp = c.hsr;
    if (Hobs > 0) {
        const double t = alphaobt.joined().value, r = alphaobr.joined().value;
        hstp = c.hst - Hobs * t / (t + r);
        hsrp = c.hsr - Hobs * r / (t + r);
    }
    hstp = std::min(hstp, hgt[0]);
    hsrp = std::min(hsrp, hgt[c.n - 1]);
    c.hte = hts - hstp;
    c.hre = hrs - hsrp;
}

}  // namespace

void preparePath(TP2001Context& c, const TClimateData& climate, double f, double hg1, double hg2) {
    c.n = static_cast<int>(c.dist.size());
    c.d = c.dist[c.n - 1];
    c.f = f;
    c.hg1 = hg1;
    c.hg2 = hg2;
    midPathHeight(c);
    seaFraction(c);
    heightsAndInclination(c);
    runWithLanes([&]<int Lanes>() {
        horizons<Lanes>(c, climate.ae);
        leastSquaresSurface(c);
        smoothSurfaceHeights<Lanes>(c);
    });
}
