#pragma once
// The nine ITU digital maps of a GeoData folder (distributed with
// Recommendation ITU-R P.2001): file under the folder and grid spacing.
// A map of spacing d holds (180/d + 1) x (360/d + 1) numbers (map_numbers.h).
// Each map's values lie within what its quantity can take anywhere on Earth,
// with a wide margin around the published maps; a value beyond is damage.

#include <array>
#include <cmath>
#include <cstddef>

struct TItuMapFile {
    const char* name;  // "ITU/h0.txt"
    double deltaDeg;
    double lowest, highest;  // the values the quantity can take
    const char* unit;        // of those values, for messages

    std::size_t gridValues() const {
        return static_cast<std::size_t>(std::lround(180 / deltaDeg) + 1) *
               static_cast<std::size_t>(std::lround(360 / deltaDeg) + 1);
    }
};

// In the order geoClim reads them.
inline constexpr std::array<TItuMapFile, 9> kItuMapFiles{{
    {"ITU/ESARAIN_PR6_v5.txt", 1.125, 0, 100, "%"},        // probability of rain in 6 h (published 0 ... 94)
    {"ITU/ESARAIN_MT_v5.txt", 1.125, 0, 30000, "мм"},      // annual rainfall (0.02 ... 6030; world record 26,000)
    {"ITU/ESARAIN_BETA_v5.txt", 1.125, 0, 1, ""},          // convective share of the rain (0 ... 0.78)
    {"ITU/h0.txt", 1.5, 0, 10, "км"},                      // zero-degree isotherm (0.006 ... 6.3)
    {"ITU/surfwv_50_fixed.txt", 1.5, 0, 80, "г/м³"},       // surface water vapour (0 ... 23; saturated air at 45 C: 65)
    {"ITU/DN_Median.txt", 1.5, 0, 150, "N/км"},            // median refractivity lapse (25 ... 80; 157 would be a flat Earth)
    {"ITU/DN_SupSlope.txt", 1.5, 0, 200, "N/км"},          // slopes of its distribution (2.8 ... 49)
    {"ITU/DN_SubSlope.txt", 1.5, 0, 200, "N/км"},
    {"ITU/dndz_01.txt", 1.5, -5000, 500, "N/км"},          // gradient of the lowest 65 m at 1 % (-1795 ... -58)
}};
