#include "propagation/fade_exceedance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// 10^(k A) = exp(k ln10 A): one exp instead of a pow of a constant base.
constexpr double kLn10 = std::numbers::ln10;

}  // namespace

TFadeExceedance::TFadeExceedance(TP2001Context& c) : c_(c) {
    if (c.Q0ca <= 0) c.Q0ca = 1e-9;
    qt_ = 3.576 - 1.955 * std::log10(c.Q0ca);
    qs_ = -4.05 - 2.35 * std::log10(c.Q0ca);
    const double Prain = c.rain ? c.Prain : 0.0;
    rainWeight_ = Prain / 100;
    clearAirWeight_ = 1 - Prain / 100;
    if (!c.rain) return;
    inverseAlphamod_ = 1 / c.alphamod;
    const double dr = std::max(c.drain, 0.001);
    for (int k = 1; k <= c.count; ++k) Rscale_[k] = std::pow(c.G[k] * dr * c.Kmod, -inverseAlphamod_);
}

double TFadeExceedance::rain(double A) const {
    if (A < 0) return 100;
    if (!c_.rain) return 0;
    const double Aroot = std::pow(A, inverseAlphamod_);
    double sum = 0;
    for (int k = 1; k <= c_.count; ++k) {
        const double R = Rscale_[k] * Aroot;
        sum += c_.P[k] * std::exp(-1.09 * R * (c_.b1 * R + 1) / (c_.c1 * R + 1));
    }
    return 100 * sum;
}

double TFadeExceedance::clearAirFade(double A) const {
    const double e05 = std::exp(-0.05 * kLn10 * A);
    const double e016 = std::exp(-0.016 * kLn10 * A);
    const double qa = 2 + (1 + 0.3 * e05) * e016 * (qt_ + 4.3 * (e05 + A / 800));
    // expm1 keeps the relative precision of small exceedances, where 1 - exp
    // would leave steps of 1e-14 % that a search for a tight bracket trips on.
    return -100 * std::expm1(-std::exp(-0.05 * kLn10 * qa * A) * std::numbers::ln2);
}

double TFadeExceedance::clearAirEnhancement(double A) const {
    const double e05 = std::exp(0.05 * kLn10 * A);
    const double e035 = std::exp(0.035 * kLn10 * A);
    const double qe = 8 + (1 + 0.3 * e05) * e035 * (qs_ + 12 * (e05 - A / 800));
    return 100 * std::exp(-std::exp(0.05 * kLn10 * qe * A) * std::numbers::ln2);
}

double TFadeExceedance::operator()(double A) {
    ++c_.exceedanceCount;
    c_.Qrain = rain(A);
    c_.Qcaf = A >= 0 ? clearAirFade(A) : clearAirEnhancement(A);
    c_.Qtot = c_.Qcaf * clearAirWeight_ + c_.Qrain * rainWeight_;
    return c_.Qtot;
}
