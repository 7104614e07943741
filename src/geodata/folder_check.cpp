/*
 * Reports which tiles a GeoData folder has and what is wrong with them. The tiles come from the
 * given area or, without one, from the archive names on disk. Each is then read through the tile
 * readers, and complete() judges the collected results together with the map problems.
 */
#include "geodata/folder_check.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>

#include "base/tav_error.h"
#include "geodata/itu_maps.h"
#include "geodata/tile_reading.h"
#include "terrain/tiles.h"

namespace {

namespace fs = std::filesystem;

std::vector<TTileCorner> tilesInFolder(const fs::path& folder) {
    static const std::regex kName(R"(([NS])(\d{2})([EW])(\d{3})\.(hgt|lcv)\.zip)");
    // The set merges a tile found in both subfolders into one entry and gives the report its
    // order.
    std::set<TTileCorner> tiles;
    for (const char* sub : {"SRTM3", "LCV"}) {
        std::error_code error;
        // With the error code, a missing subfolder yields an empty listing instead of an
        // exception.
        for (const auto& file : fs::directory_iterator(folder / sub, error)) {
            std::smatch m;
            const std::string name = file.path().filename().string();
            if (!std::regex_match(name, m, kName)) continue;
            // The hemisphere letter gives the sign: S05W010 becomes -5 and -10.
            const int lat = std::stoi(m[2]) * (m[1] == "S" ? -1 : 1);
            const int lon = std::stoi(m[4]) * (m[3] == "W" ? -1 : 1);
            tiles.insert({lat, lon});
        }
    }
    return {tiles.begin(), tiles.end()};
}

TTileStatus statusOf(const fs::path& folder, TTileCorner corner) {
    const std::string name = tileName(corner.latDeg, corner.lonDeg);
    const TTileReading terrain = readTerrainArchive(folder.string(), name);
    const TTileReading cover = readCoverArchive(folder.string(), name);
    return {name, terrain.exists, cover.exists, terrain.voidShare, terrain.problem, cover.problem};
}

}  // namespace

bool TFolderReport::complete() const {
    const auto usable = [this](const TTileStatus& t) {
        // An unknown void share counts as 0, so it does not by itself make a tile unusable.
        return t.terrain && t.terrainProblem.empty() && t.landCover && t.coverProblem.empty() &&
               (voidsAllowed || t.voidShare.value_or(0) <= kTolerableVoidShare);
    };
    return ituProblems.empty() && std::ranges::all_of(tiles, usable);
}

TFolderReport checkGeoDataFolder(const std::string& folder, const std::optional<TGeoBounds>& area) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) throw TavError("Папка GeoData «" + folder + "» не найдена.");
    if (area) requireValidBounds(*area, "Параметр «--bounds»");
    TFolderReport report;
    for (TTileCorner corner : area ? tilesTouchedBy(*area) : tilesInFolder(folder))
        report.tiles.push_back(statusOf(folder, corner));
    report.ituProblems = ituMapProblems(folder);
    return report;
}
