// Terrain tiles of a loaded area without their land-cover tile: found, named
// in the warning, and only those (a tile with neither, or with both, is not).

#include <gtest/gtest.h>

#include "terrain/missing_cover.h"
#include "terrain/zip_fixture.h"

namespace {

TEST(MissingCover, ListsTerrainTilesOfTheAreaWithoutLandCover) {
    const TTempGeoData geo;
    for (const char* name : {"N55E036", "N55E037", "N56E036"}) geo.addTerrainTile(name, "heights");
    geo.addCoverTile("N55E036", "codes");
    geo.addTerrainTile("N57E037", "outside the area");
    THeightMap map;
    map.tileLatMin = 55;
    map.tileLatMax = 56;
    map.tileLonMin = 36;
    map.tileLonMax = 37;
    const std::vector<std::string> missing = tilesWithoutCover(geo.geoDataPath(), map);
    EXPECT_EQ(missing, (std::vector<std::string>{"N55E037", "N56E036"}));

    const std::string warning = missingCoverWarning(missing);
    for (const char* part : {"N55E037, N56E036", "морским", "tav-geodata landcover", "Построить GeoData"})
        EXPECT_NE(warning.find(part), std::string::npos) << part;
}

}  // namespace
