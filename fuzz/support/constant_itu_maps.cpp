/*
 * Writes text grids in which every point holds the same number, so interpolation between grid
 * points gives that number wherever a link lies. Each table entry sets a file name, a grid step
 * and a value, from which constantGrid builds the text.
 */
#include "constant_itu_maps.h"

#include <array>
#include <cmath>
#include <filesystem>

#include "private_work_folder.h"

namespace {

struct TConstantMap {
    const char* fileName;
    double deltaDeg;
    const char* value;
};

constexpr std::array<TConstantMap, 9> kMaps{{
    {"ESARAIN_PR6_v5.txt", 1.125, "3.5"},   // probability of rain in 6 hours, %
    {"ESARAIN_MT_v5.txt", 1.125, "600"},    // annual rainfall, mm
    {"ESARAIN_BETA_v5.txt", 1.125, "0.3"},  // convective fraction
    {"h0.txt", 1.5, "2.5"},                 // zero-degree isotherm, km
    {"surfwv_50_fixed.txt", 1.5, "6"},      // surface water vapour, g/m^3
    {"DN_Median.txt", 1.5, "40"},           // refractivity gradient, N-units
    {"DN_SupSlope.txt", 1.5, "12"},
    {"DN_SubSlope.txt", 1.5, "8"},
    {"dndz_01.txt", 1.5, "-300"},           // gradient in the lowest 65 m, N-units/km
}};

std::string constantGrid(double deltaDeg, const std::string& value)
{
    // Both ends of the range have a grid line, hence the extra one: a step of 1.125 gives 161 rows
    // of 321 values, a step of 1.5 gives 121 rows of 241.
    const auto rows = static_cast<int>(std::lround(180 / deltaDeg)) + 1;
    const auto cols = static_cast<int>(std::lround(360 / deltaDeg)) + 1;
    std::string row;
    for (int col = 0; col < cols; ++col)
        row += value + (col + 1 < cols ? " " : "\n");
    std::string grid;
    for (int k = 0; k < rows; ++k)
        grid += row;
    return grid;
}

} // namespace

void writeConstantItuMaps(const std::string& geoDataPath)
{
    // Called for its effect alone, before the path is first used.
    privateWorkFolder();
    std::filesystem::create_directories(geoDataPath + "ITU");
    for (const TConstantMap& map : kMaps)
        writeWorkFile(geoDataPath + "ITU/" + map.fileName, constantGrid(map.deltaDeg, map.value));
}
