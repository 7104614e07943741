#pragma once
// The nine ITU digital maps of a GeoData folder (distributed with
// Recommendation ITU-R P.2001): file under the folder and grid spacing.
// A map of spacing d holds (180/d + 1) x (360/d + 1) numbers (map_numbers.h).

#include <array>
#include <cmath>
#include <cstddef>

struct TItuMapFile {
    const char* name;  // "ITU/h0.txt"
    double deltaDeg;

    std::size_t gridValues() const {
        return static_cast<std::size_t>(std::lround(180 / deltaDeg) + 1) *
               static_cast<std::size_t>(std::lround(360 / deltaDeg) + 1);
    }
};

// In the order geoClim reads them.
inline constexpr std::array<TItuMapFile, 9> kItuMapFiles{{
    {"ITU/ESARAIN_PR6_v5.txt", 1.125},
    {"ITU/ESARAIN_MT_v5.txt", 1.125},
    {"ITU/ESARAIN_BETA_v5.txt", 1.125},
    {"ITU/h0.txt", 1.5},
    {"ITU/surfwv_50_fixed.txt", 1.5},
    {"ITU/DN_Median.txt", 1.5},
    {"ITU/DN_SupSlope.txt", 1.5},
    {"ITU/DN_SubSlope.txt", 1.5},
    {"ITU/dndz_01.txt", 1.5},
}};
