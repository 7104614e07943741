/*
 * Loads one real tile of terrain and land cover around Gothenburg and checks known spots through
 * the sampler, the height map and a path profile. The fixture loads the map before each test, and
 * skips the test if the tile's archives are absent.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "terrain/height_map.h"
#include "terrain/mosaic_sampling.h"
#include "terrain/path_profile.h"

namespace {

// File paths are appended directly, so the macro's value has to end with a separator.
const std::string kGeoData = TAV_SHARED_GEODATA;
constexpr TGeoPoint kGothenburg{57.7089, 11.9746};

class RealTile : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kGeoData + "SRTM3/N57E011.hgt.zip") ||
            !std::filesystem::exists(kGeoData + "LCV/N57E011.lcv.zip"))
            GTEST_SKIP() << "the shared GeoData tile N57E011 is not at " << kGeoData;
        // The bounds stay within 57 to 58 and 11 to 12 degrees, so one tile is enough and the last
        // mosaic row is 1200.
        map_ = hgtMap(kGeoData, {57.9, 57.5, 11.99, 11.5});
    }
    THeightMap map_;
};

TEST_F(RealTile, GothenburgCentreStandsLowAmongHighBuildings) {
    EXPECT_EQ(map_.mosaicLastRow, 1200);
    const TMosaicSampler mosaics(map_);
    const TMosaicPosition centre = mosaics.position(kGothenburg.lat, kGothenburg.lon);
    EXPECT_NEAR(mosaics.terrain(centre), 4, 2);
    EXPECT_EQ(mosaics.cover(centre), 14);
}

TEST_F(RealTile, HeightMapShowsTheSeaInTheWest) {
    EXPECT_EQ(map_.height(0, 256), 0);
    EXPECT_EQ(map_.landCover(0, 256), 0);
    EXPECT_EQ(map_.coverName(0, 256), "Вода");
    // Adding 0.5 before the cast rounds to the nearest cell. Here x counts from the west edge and
    // y down from the north edge, unlike mosaic rows, which start in the south.
    const int x = static_cast<int>((kGothenburg.lon - map_.west) / map_.cellLon + 0.5);
    const int y = static_cast<int>((map_.north - kGothenburg.lat) / map_.cellLat + 0.5);
    EXPECT_EQ(map_.coverName(x, y), "Высокие здания");
}

TEST_F(RealTile, PathFromTheSeaIntoTheCity) {
    TPathProfile profile;
    newProfile(profile, map_, {57.60, 11.70}, {57.72, 11.98}, TInputData{}, {});
    const std::size_t n = static_cast<std::size_t>(profile.intervals);
    EXPECT_EQ(profile.zone.front(), 1);
    EXPECT_EQ(profile.terrain.front(), 0);
    EXPECT_EQ(profile.zone.back(), 4);
    EXPECT_EQ(profile.cover.back(), 14);
    EXPECT_EQ(profile.total.back(), profile.terrain.back());
    // The last inner point still carries the 30 m of code 14, which the end point itself leaves
    // out.
    EXPECT_EQ(profile.total[n - 1], profile.terrain[n - 1] + 30);
    EXPECT_EQ(profile.zoneReversed.front(), 4);
}

}  // namespace
