// Where a loaded height map's terrain had voids: the reader flags each void
// sample; a path's point counts as over voids when one of the four samples it
// is interpolated from is a void; on an edge two tiles share, the tile the
// mosaic holds (the one read later, north or east) decides.

#include <gtest/gtest.h>

#include "terrain/height_map.h"
#include "terrain/terrain_voids.h"
#include "terrain/tiles.h"
#include "terrain/zip_fixture.h"

namespace {

constexpr std::int16_t kVoid = -32768;

TEST(TerrainVoids, TheReaderFlagsEachVoidSample) {
    const TTempGeoData geo;
    geo.addTerrainTile("N57E010", terrainFileBytes([](int row, int col) { return row == 7 && col < 3 ? kVoid : 100; }));
    std::vector<std::int16_t> row(kTileSide);
    const TTileVoids voids = readTerrainTile(geo.geoDataPath(), "N57E010", [&row](int) { return std::span(row); });
    EXPECT_EQ(voids.count, 3u);
    ASSERT_EQ(voids.mask.size(), 1201u * 1201u);
    EXPECT_TRUE(voids.mask[7 * 1201 + 2]);
    EXPECT_FALSE(voids.mask[7 * 1201 + 3]);
    EXPECT_TRUE(readTerrainTile(geo.geoDataPath(), "N58E010", [&row](int) { return std::span(row); }).mask.empty())
        << "a missing tile has no voids: it is warned of as missing";
}

TEST(TerrainVoids, OnASharedEdgeTheTileTheMosaicHoldsDecides) {
    const TTempGeoData geo;
    // The west tile's east column is void; the east tile has data on that edge.
    geo.addTerrainTile("N57E010", terrainFileBytes([](int, int col) { return col == 1200 ? kVoid : 100; }));
    geo.addTerrainTile("N57E011", terrainFileBytes([](int, int col) { return col == 5 ? kVoid : 100; }));
    const THeightMap map = hgtMap(geo.geoDataPath(), {57.9, 57.1, 11.9, 10.1});
    ASSERT_EQ(voidTilesOf(map).size(), 2u);
    const std::vector<double> lat{57.5, 57.5};
    EXPECT_TRUE(voidsUnder(map, lat, std::vector<double>{10.5, 10 + 1199.5 / 1200}).tiles.empty())
        << "the edge column is the east tile's data";
    const TPathVoids overColumn5 = voidsUnder(map, lat, std::vector<double>{11.0 + 4.5 / 1200, 11.5});
    EXPECT_EQ(overColumn5.tiles, std::vector<std::string>{"N57E011"});
    EXPECT_DOUBLE_EQ(overColumn5.share, 0.5);
}

}  // namespace
