#pragma once
// The noise of a receiver and what interference does to it:
//   N  = -174 + 10 log10(width, Hz) + NF, dBm (thermal noise at 290 K)
//   TD = 10 log10(1 + 10^((I - N) / 10)), dB: the threshold degradation, by
//        which the receiver's sensitivity rises under the interference I
// and the power sum of several interferers, dBm.
// Pure functions; thread-safe.

#include <span>

// Noise figure of a receiver whose table gives none, dB.
inline constexpr double kDefaultNoiseFigureDb = 6;

double noiseDbm(double widthMHz, double noiseFigureDb);

double thresholdDegradationDb(double interferenceDbm, double noiseDbm);

// 10 log10 of the sum of 10^(I/10); -inf for none.
double powerSumDbm(std::span<const double> interferenceDbm);
