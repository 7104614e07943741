/*
 * Gathers, for a link or a loaded area, the texts that tell the user where the data fall short.
 * linkDataWarnings and areaDataWarnings run the single checks in a fixed order and append what
 * they yield to one vector, so the paragraphs come out in that order. Tile checks return lists of
 * names, which can be merged before one text is made of them; the void and length checks return an
 * optional text, with nullopt for nothing to report. A shortfall becomes text here, not an
 * exception.
 */
#include "core/data_warnings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "climate/itu_map_digest.h"
#include "core/input_check.h"
#include "core/number_format.h"
#include "core/path_area.h"
#include "propagation/all2001.h"
#include "terrain/missing_cover.h"
#include "terrain/terrain_voids.h"
#include "terrain/tiles.h"

namespace {

// The error_code overload keeps exists() from throwing on a file system error; it then returns
// false, so a tile whose archive can't be queried is listed as having none.
bool terrainArchiveExists(const std::string& geoDataPath, const std::string& name) {
    std::error_code ignored;
    return std::filesystem::exists(terrainArchivePath(geoDataPath, name), ignored);
}

// The points of the link's path profile.
TPathProfile pathTrack(const TInputData& input) {
    // The tile check and the void check both take their points from here, so they judge the same
    // places along the path.
    TPathProfile track;
    placeProfilePoints(track, stationPoint(input, 1), stationPoint(input, 2));
    return track;
}

// The tiles (south-west corners) that the points of the path lie on, south
// to north and west to east.
std::vector<std::pair<std::int32_t, std::int32_t>> pathTiles(const TInputData& input) {
    const TPathProfile track = pathTrack(input);
    std::vector<std::pair<std::int32_t, std::int32_t>> tiles;
    // floor, not a plain cast, finds the south-west corner: latitude -0.5 lies in tile -1, while
    // truncation towards zero would give 0.
    for (std::size_t i = 0; i < track.lat.size(); ++i)
        tiles.emplace_back(static_cast<std::int32_t>(std::floor(track.lat[i])),
                           static_cast<std::int32_t>(std::floor(track.lon[i])));
    // std::unique drops only adjacent duplicates, so the sort must come first. Pairs compare by
    // latitude and then by longitude, which also gives the order of the names.
    std::ranges::sort(tiles);
    tiles.erase(std::unique(tiles.begin(), tiles.end()), tiles.end());
    return tiles;
}

// Appends the names not yet listed and keeps the order of those already there. The search is
// linear for each name, and duplicates within `more` are dropped too, as it looks at the growing
// list.
void addTiles(std::vector<std::string>& names, const std::vector<std::string>& more) {
    for (const std::string& name : more)
        if (std::ranges::find(names, name) == names.end()) names.push_back(name);
}

// The terrain warning for `withoutTerrain`, then the land-cover warning of the area.
void addTileWarnings(std::vector<std::string>& warnings, const std::vector<std::string>& withoutTerrain,
                     const std::string& geoDataPath, const THeightMap& map) {
    // The caller passes the terrain list in because its extent differs (path, area or both), while
    // land cover is looked up for the whole map in every case.
    if (!withoutTerrain.empty()) warnings.push_back(missingTerrainWarning(withoutTerrain));
    const std::vector<std::string> withoutCover = tilesWithoutCover(geoDataPath, map);
    if (!withoutCover.empty()) warnings.push_back(missingCoverWarning(withoutCover));
}

// Adds one warning for all inexact maps together, and nothing when the list is empty.
void addMapWarning(std::vector<std::string>& warnings, const std::string& geoDataPath) {
    const std::vector<std::string> inexact = inexactItuMaps(geoDataPath);
    if (!inexact.empty()) warnings.push_back(inexactMapsWarning(inexact, geoDataPath));
}

// Takes the optional by value so that its text can be moved into the list; an empty one leaves the
// list as it was.
void addWarning(std::vector<std::string>& warnings, std::optional<std::string> warning) {
    if (warning) warnings.push_back(std::move(*warning));
}

// The closing advice shared by the path and the area void warnings.
const char* const kFillVoids =
    "Дополните рельеф растром, у которого там есть данные: tav-geodata terrain --out ПАПКА_GEODATA --replace РАСТР.";

}  // namespace

// The limit itself still counts as validated: a length equal to validatedPathKm gives no warning.
std::optional<std::string> pathLengthWarning(double lengthKm) {
    if (lengthKm <= validatedPathKm) return std::nullopt;
    return "Трасса длиной " + formatFixed(lengthKm, 1) + " км длиннее, чем рассчитана модель МСЭ-R P.2001 (до " +
           formatGeneral(validatedPathKm) + " км); результат может быть неточным.";
}

// Both tile bounds are inclusive: latitudes 58 to 59 with longitudes 10 to 11 check four tiles.
// The outer loop over latitude gives the order south to north, then west to east.
std::vector<std::string> areaTilesWithoutTerrain(const std::string& geoDataPath, const THeightMap& map) {
    std::vector<std::string> names;
    for (std::int32_t lat = map.tileLatMin; lat <= map.tileLatMax; ++lat)
        for (std::int32_t lon = map.tileLonMin; lon <= map.tileLonMax; ++lon)
            if (!terrainArchiveExists(geoDataPath, tileName(lat, lon))) names.push_back(tileName(lat, lon));
    return names;
}

// pathTiles has already sorted the tiles and removed repeats, so each name appears at most once.
std::vector<std::string> pathTilesWithoutTerrain(const std::string& geoDataPath, const TInputData& input) {
    std::vector<std::string> names;
    for (const auto& [lat, lon] : pathTiles(input))
        if (!terrainArchiveExists(geoDataPath, tileName(lat, lon))) names.push_back(tileName(lat, lon));
    return names;
}

// Expects a non-empty list, as the text names the tiles unconditionally; addTileWarnings tests for
// that before the call.
std::string missingTerrainWarning(const std::vector<std::string>& tiles) {
    return "Нет рельефа (папка SRTM3) для плиток: " + tileNameList(tiles) +
           ". Модель считает их ровным морем на высоте 0 м, даже над сушей. "
           "Постройте рельеф из ЦМР: «Инструменты → Построить GeoData…» "
           "или tav-geodata terrain --out ПАПКА_GEODATA РАСТР.";
}

// The share is a fraction of the profile points, so it is multiplied by 100 for the text: 0.125 is
// shown as 12.5 %.
std::optional<std::string> pathVoidWarning(const THeightMap& map, const TInputData& input) {
    const TPathProfile track = pathTrack(input);
    const TPathVoids voids = voidsUnder(map, track.lat, track.lon);
    if (voids.tiles.empty()) return std::nullopt;
    return "Под трассой пустоты рельефа (нет данных) в плитках " + tileNameList(voids.tiles) + ": высоты " +
           formatHundredths(100 * voids.share) +
           " % точек профиля взяты из заполненных пустот, а не из данных, и результат может быть неверным. " +
           kFillVoids;
}

std::optional<std::string> areaVoidWarning(const THeightMap& map) {
    std::string list;
    // The separator depends on whether the list already has text, so the first tile gets none.
    // Each entry adds at least its brackets, which lets an empty list below stand for no void
    // tiles.
    for (const TVoidTile& tile : voidTilesOf(map))
        list += (list.empty() ? "" : ", ") + tile.name + " (" + formatHundredths(100 * tile.share) + " %)";
    if (list.empty()) return std::nullopt;
    return "В рельефе области есть пустоты (нет данных): " + list +
           ". Их высоты заполнены соседними, зоны над ними могут быть неверными. " + kFillVoids;
}

std::vector<std::string> areaDataWarnings(const std::string& geoDataPath, const THeightMap& map) {
    std::vector<std::string> warnings;
    addTileWarnings(warnings, areaTilesWithoutTerrain(geoDataPath, map), geoDataPath, map);
    addMapWarning(warnings, geoDataPath);
    addWarning(warnings, areaVoidWarning(map));
    return warnings;
}

// Path length comes first, then missing terrain, land cover, maps, voids under the path and, with
// zones, voids in the area.
std::vector<std::string> linkDataWarnings(const std::string& geoDataPath, const THeightMap& map,
                                          const TInputData& input, bool zones) {
    std::vector<std::string> warnings;
    const double lengthKm = greatCircleDistanceKm(input.latitude[1], input.longitude[1], input.latitude[2],
                                                  input.longitude[2]);
    if (std::optional<std::string> length = pathLengthWarning(lengthKm)) warnings.push_back(std::move(*length));
    std::vector<std::string> withoutTerrain = pathTilesWithoutTerrain(geoDataPath, input);
    // Merging into the path's list gives one terrain warning instead of two; path tiles stay in
    // front and are not named again.
    if (zones) addTiles(withoutTerrain, areaTilesWithoutTerrain(geoDataPath, map));
    addTileWarnings(warnings, withoutTerrain, geoDataPath, map);
    addMapWarning(warnings, geoDataPath);
    addWarning(warnings, pathVoidWarning(map, input));
    if (zones) addWarning(warnings, areaVoidWarning(map));
    return warnings;
}

// Puts one blank between paragraphs and none at the ends; an empty list gives an empty string.
std::string joinedWarnings(const std::vector<std::string>& warnings) {
    std::string text;
    for (const std::string& warning : warnings) text += (text.empty() ? "" : " ") + warning;
    return text;
}
