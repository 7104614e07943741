#include "propagation/fade_distribution.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double rainExceedance(const TP2001Context& c, double A) {
    if (A < 0) return 100;
    if (!c.rain) return 0;
    const double dr = std::max(c.drain, 0.001);
    double sum = 0;
    for (int k = 1; k <= c.count; ++k) {
        const double R = std::pow(A / (c.G[k] * dr * c.Kmod), 1 / c.alphamod);
        sum += c.P[k] * std::exp(-1.09 * R * (c.b1 * R + 1) / (c.c1 * R + 1));
    }
    return 100 * sum;
}

double clearAirFadeExceedance(TP2001Context& c, double A) {
    if (c.Q0ca <= 0) c.Q0ca = 1e-9;
    const double qt = 3.576 - 1.955 * std::log10(c.Q0ca);
    const double e05 = std::pow(10.0, -0.05 * A);
    const double qa = 2 + (1 + 0.3 * e05) * std::pow(10.0, -0.016 * A) * (qt + 4.3 * (e05 + A / 800));
    return 100 * (1 - std::exp(-std::pow(10.0, -0.05 * qa * A) * std::numbers::ln2));
}

double clearAirEnhancementExceedance(const TP2001Context& c, double A) {
    const double qs = -4.05 - 2.35 * std::log10(c.Q0ca);
    const double e05 = std::pow(10.0, 0.05 * A);
    const double qe = 8 + (1 + 0.3 * e05) * std::pow(10.0, 0.035 * A) * (qs + 12 * (e05 - A / 800));
    return 100 * std::exp(-std::pow(10.0, 0.05 * qe * A) * std::numbers::ln2);
}

struct TBracket {
    double Alo, Ahi, Qlo, Qhi, s;
};

// Widens [-5, 5] dB by doubling steps until Qhi <= p <= Qlo, at most ten times;
// once the bracket holds p the remaining rounds would change nothing.
TBracket bracketPercent(TP2001Context& c, double p) {
    TBracket b{-5, 5, 0, 0, 10};
    b.Qhi = fadeExceedance(c, b.Ahi);
    b.Qlo = fadeExceedance(c, b.Alo);
    for (int round = 0; round < 10; ++round) {
        if (b.Qhi > p) {
            b.Alo = b.Ahi;
            b.Qlo = b.Qhi;
            b.s = 2 * b.s;
            b.Ahi = b.Ahi + b.s;
            b.Qhi = fadeExceedance(c, b.Ahi);
        } else if (b.Qlo < p) {
            b.Ahi = b.Alo;
            b.Qhi = b.Qlo;
            b.s = 2 * b.s;
            b.Alo = b.Alo - b.s;
            b.Qlo = fadeExceedance(c, b.Alo);
        } else {
            break;
        }
    }
    return b;
}

double bisect(TP2001Context& c, double p, TBracket b, TBisectionStop stop) {
    const long long N = std::llround(std::nearbyint(b.s / 0.01));
    double Alo = b.Alo, Ahi = b.Ahi;
    double Atry = 0;
    for (long long step = 0; step <= N; ++step) {
        const double previous = Atry;
        Atry = (Alo + Ahi) / 2;
        // A repeated midpoint is an end of the bracket that has just been
        // tested: the same test moves nothing, so every later step repeats it.
        if (stop == TBisectionStop::whenStable && step > 0 && Atry == previous) break;
        if (fadeExceedance(c, Atry) < p)
            Ahi = Atry;
        else
            Alo = Atry;
    }
    return Atry;
}

}  // namespace

double fadeExceedance(TP2001Context& c, double A) {
    ++c.exceedanceCount;
    c.Qrain = rainExceedance(c, A);
    c.Qcaf = A >= 0 ? clearAirFadeExceedance(c, A) : clearAirEnhancementExceedance(c, A);
    const double Prain = c.rain ? c.Prain : 0.0;
    c.Qtot = c.Qcaf * (1 - Prain / 100) + c.Qrain * Prain / 100;
    return c.Qtot;
}

double fadeForPercent(TP2001Context& c, const TClimateData& climate, TBisectionStop stop) {
    const double p = climate.p;
    const TBracket b = bracketPercent(c, p);
    if (b.Qhi > p) return b.Ahi;
    if (b.Qlo < p) return b.Alo;
    return bisect(c, p, b, stop);
}
