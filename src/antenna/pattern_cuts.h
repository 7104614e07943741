#pragma once
// TPatternCuts: an antenna's attenuation relative to boresight, dB (never
// negative), in the two principal cuts at whole degrees 0..359. Horizontal
// angles run clockwise from boresight, vertical angles from boresight growing
// downward (the MSI/Planet convention).

#include <array>

inline constexpr int kPatternCutDegrees = 360;

struct TPatternCuts {
    std::array<double, kPatternCutDegrees> horizontalDb{};
    std::array<double, kPatternCutDegrees> verticalDb{};
};

// The attenuation of one cut at any angle, degrees (wrapped into 0..360),
// linear between the neighbouring whole degrees. Not for NaN or infinite angles.
double cutAttenuationDb(const std::array<double, kPatternCutDegrees>& cut, double angleDeg);

// Horizontal cut at `horizontalDeg` plus vertical cut at `verticalDeg`.
double offBoresightLossDb(const TPatternCuts& cuts, double horizontalDeg, double verticalDeg);
