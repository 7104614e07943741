/*
 * Compares the terrain and land-cover archives on disk for each tile of a loaded area and words a
 * warning about tiles that have only the former. The map supplies just the tile range; its mosaics
 * are not read.
 */
#include "terrain/missing_cover.h"

#include <filesystem>

#include "terrain/tiles.h"

std::vector<std::string> tilesWithoutCover(const std::string& geoDataPath, const THeightMap& map) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (std::int32_t lat = map.tileLatMin; lat <= map.tileLatMax; ++lat)
        for (std::int32_t lon = map.tileLonMin; lon <= map.tileLonMax; ++lon) {
            const std::string name = tileName(lat, lon);
            // With an error code, exists() returns false instead of throwing. A failed check of
            // the terrain archive therefore skips the tile, while a failed check of the cover
            // archive lists it.
            if (std::filesystem::exists(terrainArchivePath(geoDataPath, name), ignored) &&
                !std::filesystem::exists(coverArchivePath(geoDataPath, name), ignored))
                names.push_back(name);
        }
    return names;
}

std::string missingCoverWarning(const std::vector<std::string>& tiles) {
    return "Нет земного покрова (папка LCV) для плиток рельефа: " + tileNameList(tiles) +
           ". Модель считает эти плитки водой, а их точки — морским участком трассы, даже над сушей. "
           "Постройте покров из ESA WorldCover или Copernicus Global Land Cover: «Инструменты → Построить GeoData…» "
           "или tav-geodata landcover --out ПАПКА_GEODATA --classes worldcover РАСТР.";
}
