#include "propagation/sporadic_e.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "propagation/diffraction.h"

namespace {

constexpr double hes = 120;  // km

// The constants of the ionospheric loss of an n-hop path.
struct TEsHop {
    int n;
    double a, b, c;     // km, the distance scales of the focusing term
    double dg, sg;      // km, the onset and scale of the ground-range term
};
constexpr TEsHop oneHop{1, 130, 250, 2600, 1660, 280};
constexpr TEsHop twoHops{2, 260, 500, 5200, 3220, 560};

struct TEsHopLoss {
    double GAM = 0, Lbfs = 0, Lpt = 0, Lpr = 0, Lbes = 0;
};

// 1 - cos(x) without cancellation.
double oneMinusCos(double x) {
    const double s = std::sin(x / 2);
    return 2 * s * s;
}

// (G.2.1), (G.3.1).
double ionosphericLoss(const TSporadicEInput& in, const TEsHop& hop, double foEs) {
    const double d = in.d;
    const double focus = 40 / (1 + d / hop.a + (d / hop.b) * (d / hop.b)) + 0.2 * (d / hop.c) * (d / hop.c);
    const double ratio = 1000 * in.f / foEs;
    return focus * ratio * ratio + std::exp((d - hop.dg) / hop.sg);
}

// Free space over the slant path of n hops, 2n legs between the ground and
// the layer, with the Recommendation's constant 92.4 (G.2.2-3), (G.3.2-3).
double slantFreeSpaceLoss(const TSporadicEInput& in, const TEsHop& hop) {
    const double alpha = in.d / (2 * hop.n * in.ae);
    // ae^2 + (ae+hes)^2 - 2 ae (ae+hes) cos(alpha) in a form without cancellation.
    const double leg = std::sqrt(hes * hes + 2 * in.ae * (in.ae + hes) * oneMinusCos(alpha));
    return 92.4 + 20 * std::log10(in.f) + 20 * std::log10(2 * hop.n * leg);
}

// Elevation of the ray leaving a terminal towards the layer, rad (G.2.4), (G.3.4).
double rayElevation(const TSporadicEInput& in, const TEsHop& hop) {
    const double alpha = in.d / (2 * hop.n * in.ae);
    return std::numbers::pi / 2 - std::atan(in.ae * std::sin(alpha) / (hes + in.ae * oneMinusCos(alpha))) - alpha;
}

// J(nu) of a terminal's horizon against the ray (G.2.5-7), (G.3.5-7). A
// horizon at 1570.8 mrad or more blocks the hop: +inf.
double horizonLoss(double f, double theta, double dl, double epsr) {
    const double cosTheta = std::cos(0.001 * theta);
    if (cosTheta <= 0) return std::numeric_limits<double>::infinity();
    const double delta = 0.001 * theta - epsr;
    const double nu = (delta >= 0 ? 3.651 : -3.651) * std::sqrt(1000 * f * dl * oneMinusCos(delta) / cosTheta);
    return knifeEdgeLoss(nu);
}

TEsHopLoss hopLoss(const TSporadicEInput& in, const TEsHop& hop, double foEs) {
    TEsHopLoss h;
    h.GAM = ionosphericLoss(in, hop, foEs);
    h.Lbfs = slantFreeSpaceLoss(in, hop);
    const double epsr = rayElevation(in, hop);
    h.Lpt = horizonLoss(in.f, in.thetat, in.dlt, epsr);
    h.Lpr = horizonLoss(in.f, in.thetar, in.dlr, epsr);
    h.Lbes = h.Lbfs + h.GAM + h.Lpt + h.Lpr;  // (G.2.8), (G.3.8)
    return h;
}

}  // namespace

double combinedHopLoss(double Lbes1, double Lbes2) {
    if (Lbes1 < Lbes2 - 20) return Lbes1;
    if (Lbes2 < Lbes1 - 20) return Lbes2;
    const double Lmin = std::min(Lbes1, Lbes2);
    if (std::isinf(Lmin)) return Lmin;
    return Lmin - 10 * std::log10(1 + std::pow(10.0, -0.1 * std::abs(Lbes1 - Lbes2)));
}

TSporadicEResult sporadicE(const TSporadicEInput& in) {
    TSporadicEResult r;
    r.Foes1 = in.Foes1;
    r.Foes2 = in.Foes2;
    const TEsHopLoss one = hopLoss(in, oneHop, in.Foes1);
    r.GAM1 = one.GAM;
    r.Lbfs1 = one.Lbfs;
    r.Lp1t = one.Lpt;
    r.Lp1r = one.Lpr;
    r.Lbes1 = one.Lbes;
    const TEsHopLoss two = hopLoss(in, twoHops, in.Foes2);
    r.GAM2 = two.GAM;
    r.Lbfs2 = two.Lbfs;
    r.Lp2t = two.Lpt;
    r.Lp2r = two.Lpr;
    r.Lbes2 = two.Lbes;
    r.Lbe = combinedHopLoss(r.Lbes1, r.Lbes2);  // (G.4.1)
    r.Lbm4 = r.Lbe;                             // (4.4.1)
    return r;
}
