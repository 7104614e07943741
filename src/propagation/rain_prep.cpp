#include "propagation/rain_prep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// One coefficient row of P.838-3: the sum of Gaussian terms in log10(f) plus a
// linear term.
template <std::size_t terms>
struct TCoefficientRow {
    std::array<double, terms> a, b, c;
    double m, q;

    double operator()(double L) const {
        double sum = 0;
        for (std::size_t j = 0; j < terms; ++j) {
            const double x = (L - b[j]) / c[j];
            sum += a[j] * std::exp(-(x * x));
        }
        return sum + m * L + q;
    }
};

constexpr TCoefficientRow<4> kHRow{{-5.3398, -0.35351, -0.23789, -0.94158},
                                   {-0.10008, 1.2697, 0.86036, 0.64552},
                                   {1.13098, 0.454, 0.15354, 0.16817},
                                   -0.18961, 0.71147};
constexpr TCoefficientRow<4> kVRow{{-3.80595, -3.44965, -0.39902, 0.50167},
                                   {0.56934, -0.22911, 0.73042, 1.07319},
                                   {0.81061, 0.51059, 0.11899, 0.27195},
                                   -0.16398, 0.63297};
constexpr TCoefficientRow<5> alphaHRow{{-0.14318, 0.29591, 0.32177, -5.3761, 16.1721},
                                       {1.82442, 0.77564, 0.63773, -0.9623, -3.2998},
                                       {-0.55187, 0.19822, 0.13164, 1.47828, 3.4399},
                                       0.67849, -1.95537};
constexpr TCoefficientRow<5> alphaVRow{{-0.07771, 0.56727, -0.20238, -48.2991, 48.5833},
                                       {2.3384, 0.95545, 1.1452, 0.791669, 0.791459},
                                       {-0.76284, 0.54039, 0.26809, 0.116226, 0.116479},
                                       -0.053739, 0.83433};

// Probabilities of the rain-height levels j = 1..25; level j and level 50 - j
// share one value, and the 49 levels add up to 1.
constexpr std::array<double, 26> levelProbabilityLowerHalf{
    0,        0.000555, 0.000802, 0.001139, 0.001594, 0.002196, 0.002978, 0.003976, 0.005227,
    0.006764, 0.008617, 0.010808, 0.013346, 0.016225, 0.019419, 0.022881, 0.026542, 0.030312,
    0.034081, 0.037724, 0.04111,  0.044104, 0.046583, 0.048439, 0.049589, 0.049978};

double levelProbability(int j) { return levelProbabilityLowerHalf[j <= 25 ? j : 50 - j]; }

// Offset of level j from the mean rain height, m (-2400 .. +2400).
double levelOffset(int j) { return 100.0 * j - 2500; }

struct TRainRateDistribution {
    double Prain, b1, c1, Qtran;
};

TRainRateDistribution rainRateDistribution(const TClimateData& climate, double Ms) {
    const double Mc = climate.betaRain * climate.mt;
    const double Prain = climate.pr6 * (1 - std::exp(-0.0079 * Ms / climate.pr6));
    const double b1 = (Mc + Ms) / (21797 * Prain);
    const double c1 = 26.02 * b1;
    const double Qtran = Prain * std::exp(1.09 * (2 * b1 - c1) / (c1 * c1));
    return {Prain, b1, c1, Qtran};
}

struct TSpecificAttenuation {
    double k, alpha;
};

struct TPolarisationCoefficients {
    double f = std::numeric_limits<double>::quiet_NaN();
    double kH = 0, kV = 0, alphaH = 0, alphaV = 0;
};

// The coefficients of P.838-3 depend on the frequency alone, and the cells of
// a zone ask for the same one thousands of times: each thread keeps the last.
const TPolarisationCoefficients& polarisationCoefficients(double f) {
    thread_local TPolarisationCoefficients last;
    if (!(last.f == f)) {
        const double L = f > 1 ? std::log10(f) : 0.0;
        last = {f, std::pow(10.0, kHRow(L)), std::pow(10.0, kVRow(L)), alphaHRow(L), alphaVRow(L)};
    }
    return last;
}

// Below 1 GHz the coefficients are those of 1 GHz, with k scaled by f.
TSpecificAttenuation specificAttenuation(double f, bool vertical, double theta) {
    const TPolarisationCoefficients& c = polarisationCoefficients(f);
    const double kH = c.kH, kV = c.kV, alphaH = c.alphaH, alphaV = c.alphaV;
    const double tau = vertical ? std::numbers::pi / 2 : 0.0;
    const double cosTheta = std::cos(theta);
    const double tilt = cosTheta * cosTheta * std::cos(2 * tau);
    const double k1 = (kH + kV + (kH - kV) * tilt) / 2;
    const double alpha = (kH * alphaH + kV * alphaV + (kH * alphaH - kV * alphaV) * tilt) / (2 * k1);
    return {f > 1 ? k1 : f * k1, alpha};
}

void pathReduction(TP2001Context& c, TSpecificAttenuation ka) {
    c.drain = std::min(c.d, 300.0);
    const double drmin = std::max(c.drain, 1.0);
    c.k = ka.k;
    c.alpha = ka.alpha;
    c.Kmod = std::pow(1.763, ka.alpha) * ka.k *
             (0.6546 * std::exp(-0.009516 * drmin) + 0.3499 * std::exp(-0.001182 * drmin));
    c.alphamod = (0.753 + 0.197 / drmin) * ka.alpha + 0.1572 * std::exp(-0.02268 * drmin) -
                 0.1594 * std::exp(-0.0003617 * drmin);
}

// Path-averaged multiplier for a rain height hrain that the path crosses in
// its melting layer: the 100 m slices below hrain are numbered from the top
// (slice s spans hrain - 100 s .. hrain - 100 (s - 1)); each slice the path
// passes through counts with the share of the height range hlo..hhi it holds.
// Slice number of a height depthM metres below hrain. Only slices 1..12 hold
// the melting layer, so the number is bounded to 0..13 before it becomes an
// int: an antenna kilometres above or below the layer is simply "beyond it".
int sliceIndex(double depthM) { return static_cast<int>(std::clamp(std::floor(depthM / 100), -1.0, 12.0)) + 1; }

double pathMultiplier(double hrain, double hlo, double hhi) {
    const int slo = sliceIndex(hrain - hlo);
    const int shi = sliceIndex(hrain - hhi);
    if (shi == slo) return meltingGamma((hlo + hhi) / 2 - hrain);
    const double span = hhi - hlo;
    double g = 0;
    for (int s = std::max(shi, 1); s <= std::min(slo, 12); ++s) {
        double delta, w;
        if (s == slo) {
            delta = (hlo - hrain - 100.0 * (s - 1)) / 2;
            w = (hrain - 100.0 * (s - 1) - hlo) / span;
        } else if (s == shi) {
            delta = (hhi - hrain - 100.0 * s) / 2;
            w = (hhi - (hrain - 100.0 * s)) / span;
        } else {
            delta = -100 * (s - 0.5);
            w = 100 / span;
        }
        g += w * meltingGamma(delta);
    }
    if (slo > 12) g += (hrain - 1200 - hlo) / span;
    return g;
}

// Levels with the whole path above the rain are skipped; levels with the whole
// path below the melting layer gather in one open bucket with multiplier 1;
// each level whose melting layer the path crosses gets a bucket of its own.
void rainHeightBuckets(TP2001Context& c, double hR, double hlo, double hhi) {
    int t = 1;
    for (int i = 1; i <= rainBuckets; ++i) {
        const double hrain = hR + levelOffset(i);
        if (hrain <= hlo) continue;
        if (hrain - 1200 >= hhi) {
            c.P[t] = c.P[t] + levelProbability(i);
            c.G[t] = 1;
        } else {
            c.G[t] = pathMultiplier(hrain, hlo, hhi);
            c.P[t] = levelProbability(i);
            if (i != rainBuckets) ++t;
        }
    }
    c.count = t;
}

double rainVapourWeight(const TP2001Context& c, double p, double Qtran) {
    const double Rwvr = 6 * std::log10(c.Prain / p) / std::log10(c.Prain / Qtran) - 3;
    double sumGP = 0;
    for (int k = 1; k <= c.count; ++k) sumGP += c.G[k] * c.P[k];
    return 0.5 * (1 + std::tanh(Rwvr)) * sumGP;
}

void markRainFree(TP2001Context& c, TP2001Result& result) {
    c.rain = false;
    c.Prain = 0;
    result.rainVapourWeight = 0;
}

}  // namespace

double meltingGamma(double dh) {
    const double E = std::exp(dh / 70);
    const double x = dh / 600;
    const double F = std::exp(-(x * x));
    const double oneMinusE2 = (1 - E) * (1 - E);
    const double oneMinusF2 = (1 - F) * (1 - F);
    return 4 * oneMinusE2 / (1 + oneMinusF2 * (4 * oneMinusE2 - 1));
}

void rainPrep(TP2001Context& c, const TClimateData& climate, double hlo, double hhi, TP2001Result& result) {
    const double hR = 1000 * climate.h0 + 360;
    const double Ms = (1 - climate.betaRain) * climate.mt;
    // Without stratiform rain (Ms = 0) Prain would be 0 and the rain-rate
    // distribution undefined: such a path is treated as free of rain.
    if (climate.pr6 <= 0 || Ms <= 0 || hR + 2400 <= hlo) {
        markRainFree(c, result);
        return;
    }
    const TRainRateDistribution rate = rainRateDistribution(climate, Ms);
    c.rain = true;
    c.Prain = rate.Prain;
    c.b1 = rate.b1;
    c.c1 = rate.c1;
    // A path of no length (a troposcatter segment that ends at its terminal)
    // is taken as level.
    const double theta = c.d > 0 ? 0.001 * (hhi - hlo) / c.d : 0.0;
    pathReduction(c, specificAttenuation(c.f, c.pol == "V", theta));
    rainHeightBuckets(c, hR, hlo, hhi);
    result.rainVapourWeight = rainVapourWeight(c, climate.p, rate.Qtran);
}
