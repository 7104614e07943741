/*
 * Builds height maps from small sets of made-up tiles and checks each stage of the result: which
 * tiles a view needs, how they are joined into one mosaic, and which mosaic sample each of the 513
 * by 513 view cells takes. Sample values encode their tile and position, so a wrong source shows
 * in the value. Tests that need all four tiles around 0 N 0 E share one map, built once and only
 * read; the others fill a folder of their own before calling hgtMap. The last test checks that bad
 * views are refused with a fitting message.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/tav_error.h"
#include "terrain/height_map.h"
#include "terrain/zip_fixture.h"

namespace {

using ::testing::HasSubstr;

// Terrain sample of tile `id`: decodes back to the tile, its row and its column
// modulo 5.
std::int16_t tileSample(int id, int row, int col) { return static_cast<std::int16_t>(id * 8000 + row * 5 + col % 5); }
// Each tile has its own range of 60 codes, and the largest, 3 * 60 + 59 = 239, fits in a byte. The
// largest terrain sample, 24000 + 6000 + 4 = 30004, fits in 16 bits as well.
std::uint8_t coverSample(int id, int row, int col) { return static_cast<std::uint8_t>(id * 60 + (row + col) % 60); }

// The four tiles around 0 N 0 E: ids 0 (south-west) to 3 (north-east).
struct TQuarter {
    const char* name;
    int id;
};
// Adding 1 to the id goes east and adding 2 goes north.
constexpr TQuarter kQuarters[] = {{"S01W001", 0}, {"S01E000", 1}, {"N00W001", 2}, {"N00E000", 3}};

// Writing and loading four tiles is done once for the suite, so the tests here must not change the
// map.
class HeightMapAroundZero : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        geo_ = new TTempGeoData;
        for (const TQuarter& q : kQuarters) {
            geo_->addTerrainTile(q.name, terrainFileBytes([&q](int row, int col) { return tileSample(q.id, row, col); }));
            // At 1200 steps per side the source grid matches the tile one to one, so the expected
            // codes need no resampling.
            geo_->addCoverTile(q.name, coverFileBytes(1200, [&q](int row, int col) { return coverSample(q.id, row, col); }));
        }
        // The edges are given as north, south, east, west. This view reaches half a degree into
        // each of the four tiles.
        map_ = new THeightMap(hgtMap(geo_->geoDataPath(), {0.5, -0.5, 0.5, -0.5}));
    }
    static void TearDownTestSuite() {
        delete map_;
        delete geo_;
    }
    static TTempGeoData* geo_;
    static THeightMap* map_;
};
// Static because the suite set-up is a static function and gtest makes a new fixture object for
// each test.
TTempGeoData* HeightMapAroundZero::geo_ = nullptr;
THeightMap* HeightMapAroundZero::map_ = nullptr;

TEST_F(HeightMapAroundZero, AreaAndMosaicShape) {
    const THeightMap& m = *map_;
    // Half a degree south lies in the tile named after -1, so the tile number is rounded down, not
    // towards zero.
    EXPECT_EQ(m.tileLatMin, -1);
    EXPECT_EQ(m.tileLatMax, 0);
    EXPECT_EQ(m.tileLonMin, -1);
    EXPECT_EQ(m.tileLonMax, 0);
    // Two tiles of 1200 steps share their middle edge, which gives indices 0 to 2400 and so 2401
    // samples a side.
    EXPECT_EQ(m.mosaicLastRow, 2400);
    EXPECT_EQ(m.mosaicLastCol, 2400);
    EXPECT_EQ(m.terrainMosaic.outerSize(), 2401);
    EXPECT_EQ(m.terrainMosaic.innerSize(), 2401);
    EXPECT_EQ(m.coverMosaic.outerSize(), 2401);
    // The view spans one degree in 512 steps.
    EXPECT_DOUBLE_EQ(m.cellLat, 1.0 / 512);
    EXPECT_DOUBLE_EQ(m.cellLon, 1.0 / 512);
}

struct TPlacementCase {
    const char* what;
    int mosaicRow, mosaicCol;
    int tileId, tileRow, tileCol;
};

// Mosaic row 0 is the southern edge, while tile row 0 is the northern one. Mosaic row 7 is
// therefore tile row 1200 - 7 = 1193 in the south, and mosaic row 2000 is tile row 2400 - 2000 =
// 400 in the north. On a shared edge the eastern or northern tile is expected.
TEST_F(HeightMapAroundZero, TilesArePlacedSouthUpAndLaterTilesWinTheSharedEdges) {
    const TPlacementCase cases[] = {
        {"south-west corner", 0, 0, 0, 1200, 0},
        {"inside the south-west tile", 7, 3, 0, 1193, 3},
        {"inside the south-east tile", 100, 1203, 1, 1100, 3},
        {"inside the north-west tile", 2000, 4, 2, 400, 4},
        {"north-east corner", 2400, 2400, 3, 0, 1200},
        {"shared column below the equator", 600, 1200, 1, 600, 0},
        {"shared row west of the meridian", 1200, 600, 2, 1200, 600},
        {"shared row east of the meridian", 1200, 1800, 3, 1200, 600},
        {"shared centre", 1200, 1200, 3, 1200, 0},
    };
    for (const TPlacementCase& c : cases) {
        EXPECT_EQ(map_->terrainMosaic(c.mosaicRow, c.mosaicCol), tileSample(c.tileId, c.tileRow, c.tileCol)) << c.what;
        EXPECT_EQ(map_->coverMosaic(c.mosaicRow, c.mosaicCol), coverSample(c.tileId, c.tileRow, c.tileCol)) << c.what;
    }
}

struct TCornerCase {
    const char* what;
    // x counts cells eastwards and y southwards from the north-west corner of the view, so y runs
    // against the mosaic rows.
    int x, y;
    int tileId, tileRow, tileCol;
};

// The north-west corner, 0.5 N 0.5 W, is mosaic row 1800 and column 600, which is row 2400 - 1800
// = 600 of tile 2.
TEST_F(HeightMapAroundZero, HeightMapCornersAndCentre) {
    const TCornerCase cases[] = {
        {"north-west", 0, 0, 2, 600, 600},
        {"north-east", 512, 0, 3, 600, 600},
        {"south-west", 0, 512, 0, 600, 600},
        {"south-east", 512, 512, 1, 600, 600},
        {"centre (0, 0)", 256, 256, 3, 1200, 0},
    };
    for (const TCornerCase& c : cases) {
        EXPECT_EQ(map_->height(c.x, c.y), tileSample(c.tileId, c.tileRow, c.tileCol)) << c.what;
        EXPECT_EQ(map_->landCover(c.x, c.y), coverSample(c.tileId, c.tileRow, c.tileCol)) << c.what;
    }
}

TEST(HeightMap, PicksTheNearestSampleWithHalvesToEven) {
    // A view of 0.5 degree: cell k lies 75/64 k samples from the view's edge,
    // so x = 96 falls exactly on column 112.5 and y = 32 on mosaic row 562.5.
    const TTempGeoData geo;
    // Neighbouring columns differ by 1 and neighbouring rows by 20, so rounding to the wrong side
    // changes the value. The largest sample is 24019.
    const auto sample = [](int row, int col) { return static_cast<std::int16_t>(row * 20 + col % 20); };
    geo.addTerrainTile("N00E000", terrainFileBytes(sample));
    const THeightMap m = hgtMap(geo.geoDataPath(), {0.5, 0.0, 0.5, 0.0});
    EXPECT_EQ(m.height(96, 0), sample(600, 112));     // column 112.5 -> 112
    EXPECT_EQ(m.height(32, 0), sample(600, 38));      // column 37.5 -> 38
    // The view's northern edge is mosaic row 600, and 32 cells down is 600 - 37.5 = 562.5. The
    // result is taken from 1200 because tile rows count from the north.
    EXPECT_EQ(m.height(0, 32), sample(1200 - 562, 0));  // mosaic row 562.5 -> 562
    EXPECT_EQ(m.height(0, 96), sample(1200 - 488, 0));  // mosaic row 487.5 -> 488
}

struct TNameCase {
    std::uint8_t code;
    const char* name;
};

// Code 200 has the same name as code 0, but the map must keep the code itself unchanged.
TEST(HeightMap, CellsAreNamedByTheirLandCover) {
    const TNameCase cases[] = {{0, "Вода"}, {200, "Вода"}, {15, "Нет данных"}, {4, "Сезонный листв. лес"}, {14, "Высокие здания"}};
    for (const TNameCase& c : cases) {
        const TTempGeoData geo;
        geo.addCoverTile("N55E037", coverFileBytes(120, [&c](int, int) { return c.code; }));
        const THeightMap m = hgtMap(geo.geoDataPath(), {55.8, 55.2, 37.9, 37.1});
        EXPECT_EQ(m.landCover(100, 200), c.code);
        EXPECT_EQ(m.coverName(100, 200), c.name) << int(c.code);
        // Index 512 is the last cell on both axes, since the view has 513 a side.
        EXPECT_EQ(m.coverName(512, 512), c.name) << int(c.code);
    }
}

TEST(HeightMap, MissingTilesLoadAsSeaLevelWater) {
    const TTempGeoData geo;
    const THeightMap m = hgtMap(geo.geoDataPath(), {55.8, 55.2, 37.9, 37.1});
    EXPECT_EQ(m.terrainMosaic, TGrid2D<std::int16_t>(1201, 1201));
    EXPECT_EQ(m.coverMosaic, TGrid2D<std::uint8_t>(1201, 1201));
    EXPECT_EQ(m.height, TGrid2D<std::int16_t>(513, 513));
    EXPECT_EQ(m.coverName(0, 0), "Вода");
}

// Latitude 56.0 is itself the southern edge of tile 56, so two tile rows are loaded. The eastern
// edge, 37.5, stays inside tile 37, which leaves a single column.
TEST(HeightMap, NorthEdgeOnAWholeDegreeLoadsTheTileRowAbove) {
    const TTempGeoData geo;
    const THeightMap m = hgtMap(geo.geoDataPath(), {56.0, 55.5, 37.5, 37.0});
    EXPECT_EQ(m.tileLatMin, 55);
    EXPECT_EQ(m.tileLatMax, 56);
    EXPECT_EQ(m.mosaicLastRow, 2400);
    EXPECT_EQ(m.mosaicLastCol, 1200);
}

// The two kinds of data are looked up separately: a missing cover archive must not discard the
// terrain of the same tile.
TEST(HeightMap, TerrainPresentAndLandCoverMissing) {
    const TTempGeoData geo;
    geo.addTerrainTile("N55E037", terrainFileBytes([](int, int) { return std::int16_t{150}; }));
    const THeightMap m = hgtMap(geo.geoDataPath(), {55.8, 55.2, 37.9, 37.1});
    EXPECT_EQ(m.height(10, 10), 150);
    EXPECT_EQ(m.coverMosaic, TGrid2D<std::uint8_t>(1201, 1201));
}

struct TRefusedCase {
    const char* what;
    TMapEdges view;
    const char* messagePart;
};

// The first two cases use one view and look for two parts of its message: the size, 40 - 10 = 30
// degrees, and the advice to zoom in.
TEST(HeightMap, ImproperAndOversizedAreasAreRefusedBeforeLoading) {
    const TRefusedCase cases[] = {
        {"too large", {40, 10, 50, 20}, "30.00° по широте на 30.00° по долготе"},
        {"too large asks to zoom in", {40, 10, 50, 20}, "Увеличьте масштаб"},
        {"north below south", {10, 11, 20, 19}, "Северный край"},
        {"across the antimeridian", {10, 9, -170, 170}, "Восточный край"},
        {"not a number", {std::nan(""), 9, 20, 19}, "вне допустимых"},
        {"beyond the pole", {95, 9, 20, 19}, "вне допустимых"},
    };
    const TTempGeoData geo;
    geo.addTerrainTile("N10E020", "damaged");  // would fail if anything were read
    for (const TRefusedCase& c : cases) {
        // Only a TavError is caught; an exception of another type ends the test as a failure.
        try {
            hgtMap(geo.geoDataPath(), c.view);
            ADD_FAILURE() << c.what << ": no TavError";
        } catch (const TavError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.messagePart)) << c.what;
        }
    }
}

}  // namespace
