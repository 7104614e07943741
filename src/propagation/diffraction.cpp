#include "propagation/diffraction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "propagation/profile_maximum.h"

namespace {

struct TSurface {
    double epsr;   // relative permittivity
    double sigma;  // conductivity, S/m
};
constexpr TSurface land{22, 0.003};
constexpr TSurface sea{80, 5};

// The land and sea first-term losses weighted by the sea fraction.
double mixedFirstTerm(const TP2001Context& c, double adft, double hte, double hre) {
    return (1 - c.omega) * sphFirstTerm(c, adft, c.f, land.epsr, land.sigma, hte, hre) +
           c.omega * sphFirstTerm(c, adft, c.f, sea.epsr, sea.sigma, hte, hre);
}

// Within the marginal line-of-sight distance the loss is scaled down by the
// clearance the smooth Earth leaves.
double sphericalEarthLossWithinHorizon(const TP2001Context& c, double ap, double hte, double hre) {
    const double d = c.d;
    const double u = (hte - hre) / (hte + hre);
    const double m = 250 * (d * d) / (ap * (hte + hre));
    const double m1 = m + 1;
    // Rounding alone could carry the cosine argument past 1 when one height is
    // nearly zero; keep it in the domain of acos.
    const double cosArg = std::clamp(1.5 * u * std::sqrt(3 * m / (m1 * m1 * m1)), -1.0, 1.0);
    const double b = 2 * std::sqrt(m1 / (3 * m)) * std::cos(std::numbers::pi / 3 + std::acos(cosArg) / 3);
    const double dse1 = d * (1 + b) / 2;
    const double dse2 = d - dse1;
    const double hse = ((hte - 500 * (dse1 * dse1) / ap) * dse2 + (hre - 500 * (dse2 * dse2) / ap) * dse1) / d;
    double hreqArg = dse1 * dse2 * c.lambda / d;
    if (hreqArg < 0) hreqArg = 1e-7;
    const double hreq = 17.456 * std::sqrt(hreqArg);
    if (hse > hreq) return 0;
    const double rootSum = std::sqrt(hte) + std::sqrt(hre);
    const double aem = 500 * ((d / rootSum) * (d / rootSum));
    const double Ldft = mixedFirstTerm(c, aem, hte, hre);
    if (Ldft < 0) return 0;
    return (1 - hse / hreq) * Ldft;
}

double sphericalEarthLoss(const TP2001Context& c, double ap, double hte, double hre) {
    const double dlos = (std::sqrt(0.001 * hte) + std::sqrt(0.001 * hre)) * std::sqrt(2 * ap);
    if (c.d >= dlos) return mixedFirstTerm(c, ap, hte, hre);
    return sphericalEarthLossWithinHorizon(c, ap, hte, hre);
}

// sqrt(x) with x = 0.002 d / (lambda di (d - di)) taken as 0 when not positive.
template <class Distance>
Distance fresnelScale(const TP2001Context& c, Distance di) {
    return rootWherePositive(0.002 * c.d / (c.lambda * di * (c.d - di)));
}

double bullingtonLoss(const TP2001Context& c, double Luc) {
    return Luc + (1 - std::exp(-Luc / 6)) * (10 + 0.02 * c.d);
}

// Knife-edge parameter at the Bullington point, where the steepest rays from
// both terminals meet.
double bullingtonPointNu(const TP2001Context& c, double Stim, double Srim, double hts, double hrs) {
    const double d = c.d;
    const double dbp = (hrs - hts + Srim * d) / (Stim + Srim);
    return (hts + Stim * dbp - (hts * (d - dbp) + hrs * dbp) / d) * fresnelScale(c, dbp);
}

template <int Lanes>
double bullingtonRealProfile(TP2001Context& c, double cp) {
    const auto& dist = c.dist;
    const auto& hgt = c.hgt;
    const double d = c.d, hts = c.hts, hrs = c.hrs;
    const auto bulge = [&](auto di, auto hi) { return hi + 500 * cp * di * (d - di); };
    const double Stim =
        maxOverIntermediatePoints<Lanes>(dist, hgt, [&](auto di, auto hi) { return (bulge(di, hi) - hts) / di; }).value;
    const double Str = (hrs - hts) / d;
    double Luc;
    if (Str > Stim) {
        const double numax = maxOverIntermediatePoints<Lanes>(dist, hgt, [&](auto di, auto hi) {
            return (bulge(di, hi) - (hts * (d - di) + hrs * di) / d) * fresnelScale(c, di);
        }).value;
        Luc = knifeEdgeLoss(numax);
    } else {
        const TProfileMaximum Srim = maxOverIntermediatePoints<Lanes>(dist, hgt, [&](auto di, auto hi) {
            return (bulge(di, hi) - hrs) / (d - di);
        });
        c.ilr = Srim.index;
        Luc = knifeEdgeLoss(bullingtonPointNu(c, Stim, Srim.value, hts, hrs));
    }
    return bullingtonLoss(c, Luc);
}

// The same construction with every profile height 0 and the antennas at hte, hre.
template <int Lanes>
double bullingtonSmoothProfile(const TP2001Context& c, double ap, double hte, double hre) {
    const auto& dist = c.dist;
    const auto& hgt = c.hgt;
    const double d = c.d;
    const double Stim = maxOverIntermediatePoints<Lanes>(dist, hgt, [&](auto di, auto) {
        return 500 * (d - di) / ap - hte / di;
    }).value;
    const double Str = (hre - hte) / d;
    double Luc;
    if (Str > Stim) {
        const double nu = maxOverIntermediatePoints<Lanes>(dist, hgt, [&](auto di, auto) {
            return (500 * di * (d - di) / ap - (hte * (d - di) + hre * di) / d) * fresnelScale(c, di);
        }).value;
        Luc = knifeEdgeLoss(nu);
    } else {
        const double Srim = maxOverIntermediatePoints<Lanes>(dist, hgt, [&](auto di, auto) {
            return 500 * di / ap - hre / (d - di);
        }).value;
        Luc = knifeEdgeLoss(bullingtonPointNu(c, Stim, Srim, hte, hre));
    }
    return bullingtonLoss(c, Luc);
}

// Fx: the distance term of the first-term loss.
double distanceTerm(double X) {
    if (X >= 1.6) return 11 + 10 * std::log10(X) - 17.6 * X;
    return -20 * std::log10(X) - 5.6488 * std::pow(X, 1.425);
}

// G(B): the height-gain term of one terminal, never below 2 + 20 log10(K).
double heightGainTerm(double B, double K) {
    double G;
    if (B > 2)
        G = 17.6 * std::sqrt(B - 1.1) - 5 * std::log10(B - 1.1) - 8;
    else
        G = 20 * std::log10(B + 0.1 * (B * B * B));
    return std::max(G, 2 + 20 * std::log10(K));
}

}  // namespace

double knifeEdgeLoss(double nu) {
    if (nu <= -0.78) return 0;
    const double v = nu - 0.1;
    return 6.9 + 20 * std::log10(std::sqrt(v * v + 1) + nu - 0.1);
}

// The exponents -0.333333 and 0.33333 are kept as published: they are not
// exactly one third, and the loss must match other implementations to the bit.
double sphFirstTerm(const TP2001Context& c, double adft, double f, double epsr, double sigma,
                    double hte, double hre) {
    const double s = 18 * sigma / f;
    double K = 0.036 * std::pow(adft * f, -0.333333) * std::pow((epsr - 1) * (epsr - 1) + s * s, -0.25);
    if (c.pol == "V") K = K * std::sqrt(epsr * epsr + s * s);
    const double K2 = K * K;
    const double K4 = K2 * K2;
    const double beta = (1 + 1.6 * K2 + 0.67 * K4) / (1 + 4.5 * K2 + 1.53 * K4);
    const double X = 21.88 * beta * std::pow(f / (adft * adft), 0.333333) * c.d;
    const double Y = 0.9575 * beta * std::pow(f * f / adft, 0.33333);
    const double Bt = beta * Y * hte;
    const double Br = beta * Y * hre;
    return -distanceTerm(X) - heightGainTerm(Bt, K) - heightGainTerm(Br, K);
}

double diffLoss(TP2001Context& c, const TClimateData& climate, double ap, double hte, double hre) {
    const double Ldsph = sphericalEarthLoss(c, ap, hte, hre);
    double Lbulla = 0, Lbulls = 0;
    runWithLanes([&]<int Lanes>() {
        Lbulla = bullingtonRealProfile<Lanes>(c, climate.cp);
        Lbulls = bullingtonSmoothProfile<Lanes>(c, ap, hte, hre);
    });
    return Lbulla + std::max(Ldsph - Lbulls, 0.0);
}
