#pragma once
// The ITU digital maps of a GeoData folder (distributed with Recommendation
// ITU-R P.2001): file under the folder and grid spacing. The nine of
// kItuMapFiles serve every calculation; the five of kCompleteModelMapFiles
// only the complete model (troposcatter and sporadic-E).
// A map of grid nodes with spacing d holds (180/d + 1) x (360/d + 1) numbers
// (rows from 90 N, columns from 0 E to 360 E); a map of cell centres holds
// (180/d) x (360/d) (rows from 90 - d/2 N, columns from -180 + d/2 E)
// (map_numbers.h). Each map's values lie within what its quantity can take
// anywhere on Earth, with a wide margin around the published maps; a value
// beyond is damage.

#include <array>
#include <cmath>
#include <cstddef>

enum class TMapGrid {
    nodes,        // values at the grid nodes, the 0 E column repeated at 360 E
    cellCentres,  // values at the centres of the grid cells
};

struct TItuMapFile {
    const char* name;  // "ITU/h0.txt"
    double deltaDeg;
    double lowest, highest;  // the values the quantity can take
    const char* unit;        // of those values, for messages
    TMapGrid grid = TMapGrid::nodes;

    std::size_t rows() const { return static_cast<std::size_t>(std::lround(180 / deltaDeg) + nodeExtra()); }
    std::size_t columns() const { return static_cast<std::size_t>(std::lround(360 / deltaDeg) + nodeExtra()); }
    std::size_t gridValues() const { return rows() * columns(); }

private:
    long nodeExtra() const { return grid == TMapGrid::nodes ? 1 : 0; }
};

// Positions in kItuMapFiles, in the order geoClim reads them.
enum TItuMapIndex : std::size_t { kPr6, kMt, kBeta, kH0, kSurfWv, kDnMedian, kDnSupSlope, kDnSubSlope, kDndz, kItuMapCount };

inline constexpr std::array<TItuMapFile, kItuMapCount> kItuMapFiles{{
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

// Positions in kCompleteModelMapFiles.
enum TCompleteModelMapIndex : std::size_t { kTropoClim, kFoEs0p1, kFoEs1, kFoEs10, kFoEs50, kCompleteModelMapCount };

// The maps of the complete model only, in the order it reads them.
inline constexpr std::array<TItuMapFile, kCompleteModelMapCount> kCompleteModelMapFiles{{
    {"ITU/TropoClim.txt", 0.5, 0, 6, "", TMapGrid::cellCentres},  // troposcatter climatic zone, codes 0 ... 6
    {"ITU/FoEs0.1.txt", 1.5, 0.1, 100, "МГц"},  // sporadic-E critical frequency exceeded 0.1 % (6.1 ... 20.4)
    {"ITU/FoEs01.txt", 1.5, 0.1, 100, "МГц"},   // exceeded 1 % (4.9 ... 12.8)
    {"ITU/FoEs10.txt", 1.5, 0.1, 100, "МГц"},   // exceeded 10 % (2.9 ... 7.5)
    {"ITU/FoEs50.txt", 1.5, 0.1, 100, "МГц"},   // exceeded 50 % (1.95 ... 4.25)
}};

// All fourteen maps a GeoData folder's ITU folder holds: the link budget's,
// then the complete model's.
inline constexpr std::size_t kAllItuMapCount = std::size_t{kItuMapCount} + std::size_t{kCompleteModelMapCount};
inline constexpr std::array<TItuMapFile, kAllItuMapCount> kAllItuMapFiles = [] {
    std::array<TItuMapFile, kAllItuMapCount> all{};
    std::size_t next = 0;
    for (const TItuMapFile& map : kItuMapFiles) all[next++] = map;
    for (const TItuMapFile& map : kCompleteModelMapFiles) all[next++] = map;
    return all;
}();
