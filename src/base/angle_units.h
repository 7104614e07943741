#pragma once
// Degrees and radians: multiply by these to convert.

#include <numbers>

inline constexpr double kDegPerRad = 180 / std::numbers::pi;
inline constexpr double kRadPerDeg = std::numbers::pi / 180;
