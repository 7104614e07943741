#pragma once
// Land-cover codes (one byte per cell): 0 water, 1 ... 14 vegetation and
// built-up classes, 15 no data; 16 ... 255 count as water by name and carry no
// clutter. Their names as the user sees them, and the clutter they stand for on
// a path profile.

#include <array>
#include <cstdint>
#include <string_view>

// The class name of a code ("Вода" for 0 and 16 ... 255). The view refers to
// static storage and stays valid for the whole run.
std::string_view coverName(std::uint8_t code);

inline constexpr std::uint8_t kSeaZone = 1;
inline constexpr std::uint8_t kInlandZone = 4;

struct TClutter {
    double vegetationM = 0;  // above the terrain
    double buildingsM = 0;   // above the terrain
    std::uint8_t zone = kInlandZone;
};

// Deciduous classes shrink by seasonFactor (0.8 in winter, 1.0 in summer).
TClutter clutterOf(std::uint8_t code, double seasonFactor);

inline constexpr double kWinterSeasonFactor = 0.8;
inline constexpr double kSummerSeasonFactor = 1.0;

// clutterOf every code in one season (kWinterSeasonFactor or
// kSummerSeasonFactor), worked out once: a profile looks up every point.
using TClutterTable = std::array<TClutter, 256>;
const TClutterTable& seasonClutter(bool winter);
