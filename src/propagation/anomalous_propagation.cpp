/*
 * Computes the ducting loss as the sum of a coupling, an angular-distance and a time-dependent
 * part, then adds the gas absorption. The steps share one result record and their order matters:
 * the land sections feed the point incidence, which feeds the ducting time percentage, which feeds
 * the time-dependent loss. The coupling and angular-distance steps read only the input and their
 * own fields.
 */
#include "propagation/anomalous_propagation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr std::uint8_t kSeaCode = 1, kCoastalLandCode = 3;

bool isLand(std::uint8_t code) { return code != kSeaCode; }
bool isInland(std::uint8_t code) { return code != kSeaCode && code != kCoastalLandCode; }

// Length of the longest run of points whose code passes `inClass`; an end of
// a run that is not a terminal reaches half way to the next point (D.1).
template <class InClass>
double longestSection(std::span<const double> dist, std::span<const std::uint8_t> zone, InClass inClass) {
    const std::size_t n = dist.size();
    double longest = 0;
    std::size_t i = 0;
    while (i < n) {
        if (!inClass(zone[i])) {
            ++i;
            continue;
        }
        const std::size_t a = i;
        while (i + 1 < n && inClass(zone[i + 1])) ++i;
        // Point i is now either past the end or known to be outside the class, so the scan resumes
        // there and visits each point once.
        const std::size_t b = i++;
        double length = dist[b] - dist[a];
        // With points at 0, 1, 2 and 3 km and only the middle two in the class, the length is 1 +
        // 0.5 + 0.5 = 2 km. A lone point still gets its two half intervals.
        if (b + 1 < n) length += (dist[b + 1] - dist[b]) / 2;
        if (a > 0) length += (dist[a] - dist[a - 1]) / 2;
        longest = std::max(longest, length);
    }
    return longest;
}

// tau, mu1, mu4, beta0 (D.2.1-4).
void pointIncidence(const TAnomalousInput& in, TAnomalousResult& r) {
    r.tau = 1 - std::exp(-0.000412 * std::pow(r.dlm, 2.41));
    // Without land dtm is 0 and the first power is 1, so the sum exceeds 1 and the cap applies.
    // mu1 <= 1 keeps its logarithm below at zero or less.
    r.mu1 = std::min(std::pow(std::pow(10.0, -r.dtm / (16 - 6.6 * r.tau)) + std::pow(10.0, -(2.48 + 1.77 * r.tau)), 0.2),
                     1.0);
    const double phi = std::abs(in.phimn);
    // The two branches nearly meet at 70 degrees: the exponent is 0.297 against 0.3, and 10^0.62
    // is about 4.17.
    if (phi <= 70) {
        r.mu4 = std::pow(10.0, (-0.935 + 0.0176 * phi) * std::log10(r.mu1));
        r.beta0 = r.mu1 * r.mu4 * std::pow(10.0, -0.015 * phi + 1.67);
    } else {
        r.mu4 = std::pow(10.0, 0.3 * std::log10(r.mu1));
        r.beta0 = 4.17 * r.mu1 * r.mu4;
    }
}

// Ast or Asr for a horizon angle theta and distance dl, mrad and km (D.3.1-4).
double siteShielding(double f, double theta, double dl) {
    // Only the part of the angle above 0.1 mrad per km shields: 5 mrad at 20 km leaves 3, while 2
    // mrad leaves nothing. The early return also keeps the logarithm's argument above 1.
    const double thetas = theta - 0.1 * dl;
    if (thetas <= 0) return 0;
    return 20 * std::log10(1 + 0.361 * thetas * std::sqrt(f * dl)) + 0.264 * thetas * std::cbrt(f);
}

// Act or Acr for a terminal dc km from the sea at altitude hs m (D.4.2-3).
double seaDuctCoupling(double omega, double dc, double dl, double hs) {
    if (omega < 0.75 || dc > dl || dc > 5) return 0;
    // The correction is negative, so it lowers the loss, and stays between -6 and 0 dB; at the
    // shore (dc = 0) and 50 m altitude it is -3 dB.
    return -3 * std::exp(-0.25 * dc * dc) * (1 + std::tanh(0.07 * (50 - hs)));
}

// Alf (D.5.2).
double lowFrequencyCorrection(double f, double omega) {
    // The polynomial reaches zero at 0.5 GHz (45.375 - 68.5 + 23.125), so the loss has no jump
    // there.
    return f < 0.5 ? (45.375 - 137 * f + 92.5 * f * f) * omega : 0;
}

// Ast, Asr, dct, dcr, Act, Acr, Alf and their sum Aac (D.3, D.4, D.5).
void couplingLoss(const TAnomalousInput& in, TAnomalousResult& r) {
    r.Ast = siteShielding(in.f, in.thetat, in.dlt);
    r.Asr = siteShielding(in.f, in.thetar, in.dlr);
    const TSeaDistances sea = distancesToSea(in.dist, in.zone);
    r.dct = sea.dct;
    r.dcr = sea.dcr;
    r.Act = seaDuctCoupling(in.omega, r.dct, in.dlt, in.hts);
    r.Acr = seaDuctCoupling(in.omega, r.dcr, in.dlr, in.hrs);
    r.Alf = lowFrequencyCorrection(in.f, in.omega);
    r.Aac = 102.45 + 20 * std::log10(in.f * (in.dlt + in.dlr)) + r.Alf + r.Ast + r.Asr + r.Act + r.Acr;
}

// gammad, thetaa, Aad (D.6.1-4).
void angularDistanceLoss(const TAnomalousInput& in, TAnomalousResult& r) {
    r.gammad = 5e-5 * in.ae * std::cbrt(in.f);
    // Counts the part of each horizon angle that siteShielding leaves out: of 5 mrad at 20 km, 2
    // count here and 3 there.
    const double thetaat = std::min(in.thetat, 0.1 * in.dlt), thetaar = std::min(in.thetar, 0.1 * in.dlr);
    r.thetaa = 1000 * in.d / in.ae + thetaat + thetaar;
    r.Aad = r.thetaa > 0 ? r.gammad * r.thetaa : 0;
}

// dar, mu3, alpha, mu2, betaduct (D.7.1-5).
void ductingTimePercentage(const TAnomalousInput& in, TAnomalousResult& r) {
    r.dar = std::min(in.d - in.dlt - in.dlr, 40.0);
    r.mu3 = in.hm > 10 ? std::exp(-4.6e-5 * (in.hm - 10) * (43 + 6 * r.dar)) : 1;
    // Uses tau from pointIncidence. The exponent stays between -3.4 and -0.6, so mu2 falls as the
    // path lengthens; a base below 1 would give more than 1, hence the cap on mu2.
    r.alpha = std::max(-0.6 - 3.5e-9 * std::pow(in.d, 3.1) * r.tau, -3.4);
    const double roots = std::sqrt(in.htea) + std::sqrt(in.hrea);
    r.mu2 = std::min(std::pow(500 * in.d * in.d / (in.ae * roots * roots), r.alpha), 1.0);
    r.betaduct = r.beta0 * r.mu2 * r.mu3;
}

// Gamma and Aat (D.7.6-7).
void timeDependentLoss(const TAnomalousInput& in, TAnomalousResult& r) {
    // The base 2.0058 - lb has a fractional exponent and must stay positive, which holds for
    // betaduct below about 101 %. beta0 itself peaks near 46.8 %, at the equator with mu1 = 1.
    const double lb = std::log10(r.betaduct);
    r.Gamma = 1.076 * std::exp(-1e-6 * std::pow(in.d, 1.13) * (9.51 - 4.8 * lb + 0.198 * lb * lb)) /
              std::pow(2.0058 - lb, 1.012);
    const double ratio = in.p / r.betaduct;
    // At p equal to betaduct the ratio is 1, the logarithm vanishes and 12 cancels -12, leaving 50
    // / q: 1 dB at q = 50. q must not be zero.
    r.Aat = -12 + (1.2 + 0.0037 * in.d) * std::log10(ratio) + 12 * std::pow(ratio, r.Gamma) + 50 / in.q;
}

}  // namespace

TLandSections longestLandSections(std::span<const double> dist, std::span<const std::uint8_t> zone) {
    return {longestSection(dist, zone, isLand), longestSection(dist, zone, isInland)};
}

TSeaDistances distancesToSea(std::span<const double> dist, std::span<const std::uint8_t> zone) {
    const std::size_t n = dist.size();
    const double d = dist[n - 1];
    const auto first = std::find(zone.begin(), zone.end(), kSeaCode);
    if (first == zone.end()) return {d, d};
    const auto it = static_cast<std::size_t>(first - zone.begin());
    const auto ir = n - 1 - static_cast<std::size_t>(std::find(zone.rbegin(), zone.rend(), kSeaCode) - zone.rbegin());
    // With points every km from 0 to 5 and sea only at 2 km, dct is 1.5 and dcr is 5 - 2.5 = 2.5.
    // The terminal checks also keep the neighbour index inside the profile.
    return {it == 0 ? 0 : (dist[it] + dist[it - 1]) / 2, ir == n - 1 ? 0 : d - (dist[ir] + dist[ir + 1]) / 2};
}

TAnomalousResult anomalousPropagation(const TAnomalousInput& in) {
    TAnomalousResult r;
    const TLandSections land = longestLandSections(in.dist, in.zone);
    r.dtm = land.dtm;
    r.dlm = land.dlm;
    pointIncidence(in, r);
    couplingLoss(in, r);
    angularDistanceLoss(in, r);
    ductingTimePercentage(in, r);
    timeDependentLoss(in, r);
    r.Lba = r.Aac + r.Aad + r.Aat;  // (D.8.1)
    r.Lbm2 = r.Lba + in.Agsur;      // (4.2.1)
    return r;
}
