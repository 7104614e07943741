#include "interference/channel_rejection.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMHzPerGHz = 1000;
// Spacings and overlaps that differ by less than this (1 Hz) are the rounding
// of a channel plan written in GHz.
constexpr double kSpacingToleranceMHz = 1e-6;
// Channels further apart than this many times the sum of their widths do not interfere.
constexpr double kSkippedSpacingFactor = 5;

bool isVertical(const std::string& polarisation) { return polarisation == "V"; }

}  // namespace

std::optional<double> frequencyRejectionDb(TChannel interferer, TChannel victim, const TRejectionRules& rules) {
    const double spacingMHz = std::abs(interferer.centreGHz - victim.centreGHz) * kMHzPerGHz;
    const double widthsMHz = interferer.widthMHz + victim.widthMHz;
    if (spacingMHz > kSkippedSpacingFactor * widthsMHz + kSpacingToleranceMHz) return std::nullopt;
    const double overlapMHz = std::min(widthsMHz / 2 - spacingMHz, std::min(interferer.widthMHz, victim.widthMHz));
    if (overlapMHz > kSpacingToleranceMHz) return 10 * std::log10(interferer.widthMHz / overlapMHz);
    return spacingMHz < widthsMHz - kSpacingToleranceMHz ? rules.adjacentChannelDb : rules.farChannelDb;
}

double polarisationRejectionDb(const std::string& interferer, const std::string& victim,
                               const TRejectionRules& rules) {
    return isVertical(interferer) == isVertical(victim) ? 0.0 : rules.crossPolarDb;
}
