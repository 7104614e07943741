/*
 * Gives the noise level of a receiver, the threshold degradation under interference, and the power
 * sum of levels in dBm.
 */
#include "interference/receiver_noise.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kThermalNoiseDbmPerHz = -174;

}  // namespace

double noiseDbm(double widthMHz, double noiseFigureDb) {
    return kThermalNoiseDbmPerHz + 10 * std::log10(widthMHz * 1e6) + noiseFigureDb;
}

// Interference equal to the noise costs 3.01 dB; 30 dB below it, about 0.004 dB.
double thresholdDegradationDb(double interferenceDbm, double noiseDbm) {
    return 10 * std::log10(1 + std::pow(10.0, (interferenceDbm - noiseDbm) / 10));
}

double powerSumDbm(std::span<const double> interferenceDbm) {
    if (interferenceDbm.empty()) return -std::numeric_limits<double>::infinity();
    // Summed relative to the largest term, so that no power underflows.
    const double largest = *std::max_element(interferenceDbm.begin(), interferenceDbm.end());
    // Two levels of -100 dBm give terms 1 and 1, hence -96.99 dBm.
    double sum = 0;
    for (const double i : interferenceDbm) sum += std::pow(10.0, (i - largest) / 10);
    return largest + 10 * std::log10(sum);
}
