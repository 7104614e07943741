/*
 * Combines four losses in two steps, each relative to its smallest loss.
 */
#include "propagation/sub_model_combination.h"

#include <algorithm>
#include <cmath>

TSubModelLosses combineSubModels(double Lbm1, double Lbm2, double Lbm3, double Lbm4) {
    TSubModelLosses x;
    const double L12 = std::min(Lbm1, Lbm2);
    // Subtracting L12 keeps one term at 1, so large finite losses cannot underflow to log10(0).
    x.Lbm12 = L12 - 10 * std::log10(std::pow(10.0, -0.1 * (Lbm1 - L12)) + std::pow(10.0, -0.1 * (Lbm2 - L12)));  // (5.1.1)
    const double Lm = std::min({x.Lbm12, Lbm3, Lbm4});
    // An infinite Lbm4 adds 0 here.
    x.Lb = Lm - 5 * std::log10(std::pow(10.0, -0.2 * (x.Lbm12 - Lm)) + std::pow(10.0, -0.2 * (Lbm3 - Lm)) +
                               std::pow(10.0, -0.2 * (Lbm4 - Lm)));  // (5.2.1)
    return x;
}
