/*
 * Writes a set of climate maps, each a global grid holding one value at every node, from a table
 * of names, steps and values. demoClimateMaps hands out the same table, so what callers list and
 * what is written cannot drift apart.
 */
#include "app/demo/demo_climate_maps.h"

#include <array>
#include <cmath>
#include <fstream>

#include "core/tav_error.h"

namespace {

constexpr std::array<TDemoClimateMap, 9> kMaps{{
    {"ESARAIN_PR6_v5.txt", 1.125, "34", "%",
     "probability of rain in a 6-hour period: showery summers, frequent light rain and snow"},
    {"ESARAIN_MT_v5.txt", 1.125, "500", "mm",
     "mean annual rainfall, about 500 mm over the Oka basin"},
    {"ESARAIN_BETA_v5.txt", 1.125, "0.27", "",
     "share of convective rain: a quarter, from summer thunderstorms"},
    {"h0.txt", 1.5, "2.3", "km",
     "mean zero-degree isotherm height of a temperate continental climate"},
    {"surfwv_50_fixed.txt", 1.5, "4.5", "g/m^3",
     "median surface water-vapour density over the year: humid summers, dry frosty winters"},
    {"DN_Median.txt", 1.5, "38", "N-units",
     "median refractivity drop over the lowest 1 km, which gives an effective Earth radius of about 8 400 km"},
    {"DN_SupSlope.txt", 1.5, "13", "N-units per decade",
     "how fast the refractivity drop grows above its median: moderate, as inland"},
    {"DN_SubSlope.txt", 1.5, "7", "N-units per decade",
     "how fast the refractivity drop shrinks below its median: about half the upper slope"},
    {"dndz_01.txt", 1.5, "-250", "N-units/km",
     "refractivity gradient of the lowest 65 m exceeded 1 % of the time: summer night inversions"},
}};

void writeMap(const std::string& path, const TDemoClimateMap& map)
{
    // Both edges are nodes, hence the extra one: a step of 1.125 gives 161 rows and 321 columns,
    // 1.5 gives 121 and 241. Rounding guards the quotient against truncation.
    const auto rows = static_cast<int>(std::nearbyint(180 / map.stepDeg)) + 1;
    const auto columns = static_cast<int>(std::nearbyint(360 / map.stepDeg)) + 1;
    std::string line;
    for (int column = 0; column < columns; ++column)
        line += (column == 0 ? "" : " ") + std::string(map.value);
    line += '\n';
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    for (int row = 0; row < rows; ++row)
        file << line;
    // Closing flushes the buffer, so the test after it also catches a write that fails only then.
    file.close();
    if (!file)
        throw TavError("Не удалось записать файл " + path + ".");
}

}  // namespace

std::span<const TDemoClimateMap> demoClimateMaps()
{
    // The span points at a constant with static storage, so it stays valid after the call.
    return kMaps;
}

void writeDemoClimateMaps(const std::string& ituFolder)
{
    // The name is appended as is, so ituFolder must end with a separator.
    for (const TDemoClimateMap& map : kMaps)
        writeMap(ituFolder + map.fileName, map);
}
