// The area a path needs and whether a loaded height map holds it.

#include <gtest/gtest.h>

#include <cmath>

#include "core/path_area.h"

namespace {

// A height map whose mosaics cover the given tile block (whole degrees, the
// last tile included): only the block and a non-empty mosaic matter here.
THeightMap loadedBlock(int latMin, int latMax, int lonMin, int lonMax)
{
    THeightMap map;
    map.tileLatMin = latMin;
    map.tileLatMax = latMax;
    map.tileLonMin = lonMin;
    map.tileLonMax = lonMax;
    map.terrainMosaic = TGrid2D<std::int16_t>(2, 2);
    return map;
}

TInputData link(double lat1, double lon1, double lat2, double lon2)
{
    TInputData in;
    in.latitude = {0, lat1, lat2};
    in.longitude = {0, lon1, lon2};
    in.stationName = {"", "Маяк", "Город"};
    return in;
}

TEST(PathArea, HoldsEveryPointOfTheGreatCircle)
{
    // East-west along 60 N: the great circle bulges north of both ends.
    const TMapEdges area = pathArea({60, 10}, {60, 20});
    EXPECT_NEAR(area.south, 60, 1e-9);
    EXPECT_GT(area.north, 60.09);
    EXPECT_NEAR(area.west, 10, 1e-9);
    EXPECT_NEAR(area.east, 20, 1e-9);

    const TMapEdges corner = pathArea({57, 11}, {58, 12});
    EXPECT_EQ(std::floor(corner.south), 57);  // no tile south of the path
    EXPECT_EQ(std::floor(corner.west), 11);

    const TMapEdges point = pathArea({57.6, 11.7}, {57.6, 11.7});
    EXPECT_DOUBLE_EQ(point.north, 57.6);
    EXPECT_DOUBLE_EQ(point.west, 11.7);
}

TEST(PathArea, PathInsideOnlyWhenEveryPointIsOnTheMosaics)
{
    const THeightMap map = loadedBlock(57, 57, 11, 11);
    struct Case {
        TGeoPoint from, to;
        bool inside;
    };
    for (const Case c : {Case{{57.6, 11.7}, {57.72, 11.98}, true}, Case{{57.0, 11.0}, {58.0, 12.0}, true},
                         Case{{57.6, 11.7}, {58.2, 11.9}, false}, Case{{56.9, 11.7}, {57.5, 11.9}, false},
                         Case{{59.6, 11.7}, {59.72, 11.98}, false}}) {
        SCOPED_TRACE(testing::Message() << c.from.lat << " " << c.to.lat << " " << c.to.lon);
        EXPECT_EQ(pathInsideLoadedArea(map, c.from, c.to), c.inside);
    }
    EXPECT_FALSE(pathInsideLoadedArea(THeightMap{}, {57.6, 11.7}, {57.72, 11.98}));
}

TEST(PathArea, TheMessageNamesTheStationOutside)
{
    const THeightMap map = loadedBlock(57, 57, 11, 11);
    EXPECT_FALSE(pathOutsideLoadedArea(map, link(57.6, 11.7, 57.72, 11.98)));

    const std::optional<std::string> second = pathOutsideLoadedArea(map, link(57.6, 11.7, 55.75, 37.62));
    ASSERT_TRUE(second);
    EXPECT_NE(second->find("Станция 2 «Город»"), std::string::npos) << *second;
    EXPECT_NE(second->find("55.75000"), std::string::npos) << *second;

    const std::optional<std::string> first = pathOutsideLoadedArea(map, link(40, 11.7, 57.72, 11.98));
    ASSERT_TRUE(first);
    EXPECT_NE(first->find("Станция 1 «Маяк»"), std::string::npos) << *first;

    // Both ends on the tile, the great circle of a long east-west path north of it.
    const THeightMap row = loadedBlock(57, 57, 11, 30);
    const std::optional<std::string> bulge = pathOutsideLoadedArea(row, link(57.9, 11.1, 57.9, 30.9));
    ASSERT_TRUE(bulge);
    EXPECT_NE(bulge->find("Трасса"), std::string::npos) << *bulge;

    EXPECT_TRUE(pathOutsideLoadedArea(THeightMap{}, link(57.6, 11.7, 57.72, 11.98)));
}

}  // namespace
