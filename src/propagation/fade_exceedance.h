#pragma once
// TFadeExceedance: Qtot(A) of one path, the same distribution as fadeExceedance
// (fade_distribution.h) with everything that does not depend on the fade depth
// A worked out once per model evaluation: the clear-air shape factors qt and
// qs, the rain weights, and per rain-height bucket the factor that turns
// A^(1/alphamod) into the bucket's rain rate. One evaluation then costs one pow
// for all rain buckets and one exp per bucket, and three exp for the clear air.
//
// The factored powers differ from the direct form in the last bits only
// (relative 1e-15), and small clear-air exceedances are taken with expm1, free
// of the 1e-14 % steps of 1 - exp; fade depths found with either form agree far
// within 1e-9 dB.
//
// Symbols as in fade_distribution.h; in addition
//   Rscale[k]   (G[k] drain Kmod)^(-1/alphamod): R = Rscale[k] A^(1/alphamod)

#include <array>

#include "propagation/p2001_context.h"

class TFadeExceedance {
public:
    // Needs clearAirPrep and rainPrep first; replaces a non-positive Q0ca by 1e-9
    // in the context as the first fade evaluation of the direct form would.
    explicit TFadeExceedance(TP2001Context& c);

    // Qtot(A), %; updates Qrain, Qcaf, Qtot and exceedanceCount of the context.
    double operator()(double A);

    // Qrain(A), %: the rain part alone (rainExceedance in the factored form).
    double rain(double A) const;

private:
    double clearAirFade(double A) const;
    double clearAirEnhancement(double A) const;

    TP2001Context& c_;
    double qt_ = 0, qs_ = 0;
    double rainWeight_ = 0, clearAirWeight_ = 0;  // Prain / 100 and 1 - Prain / 100
    double inverseAlphamod_ = 0;
    std::array<double, rainBuckets + 1> Rscale_{};
};
