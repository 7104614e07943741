// The visible area of a 512 x 512 web-map view.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/tav_error.h"
#include "core/web_mercator_view.h"

namespace {

constexpr double kWorldEdgeLat = 85.051128779806592;

TEST(WebMercatorView, SpanOfLongitudeHalvesWithEveryZoomStep)
{
    struct Case {
        int zoom;
        double widthDeg;
    };
    for (const Case c : {Case{2, 180}, Case{9, 360.0 / 256}, Case{10, 360.0 / 512}, Case{13, 360.0 / 4096}}) {
        SCOPED_TRACE(c.zoom);
        const TMapEdges e = visibleArea({{55, 37}, c.zoom});
        EXPECT_NEAR(e.east - e.west, c.widthDeg, 1e-12);
        EXPECT_NEAR((e.east + e.west) / 2, 37, 1e-12);
        EXPECT_GT(e.north, 55);
        EXPECT_LT(e.south, 55);
    }
}

TEST(WebMercatorView, LatitudesFollowTheMercatorScale)
{
    // At zoom 10 one pixel is 360 / 2^18 degrees of longitude; 256 pixels north
    // of 55 N the Mercator y has moved by 256 pixels, i.e. 0.3515625 degrees of
    // longitude times the secant of the latitude between.
    const TMapEdges e = visibleArea({{55, 37}, 10});
    const double north = e.north;
    const double south = e.south;
    EXPECT_LT(north - 55, 55 - south);  // a degree takes more pixels further north
    EXPECT_NEAR(north - south, 0.703125 * std::cos(55 * std::numbers::pi / 180), 1e-3);
    const TGeoPoint centre = viewPixelToLatLon({{55, 37}, 10}, 256, 256);
    EXPECT_NEAR(centre.lat, 55, 1e-12);
    EXPECT_NEAR(centre.lon, 37, 1e-12);
}

TEST(WebMercatorView, ViewsLargerThanTheWorld)
{
    const TMapEdges zoom0 = visibleArea({{10, 20}, 0});
    EXPECT_EQ(zoom0.west, -180);
    EXPECT_EQ(zoom0.east, 180);
    EXPECT_NEAR(zoom0.north, kWorldEdgeLat, 1e-9);
    EXPECT_NEAR(zoom0.south, -kWorldEdgeLat, 1e-9);

    const TMapEdges zoom1 = visibleArea({{0, 0}, 1});  // exactly the world
    EXPECT_NEAR(zoom1.west, -180, 1e-12);
    EXPECT_NEAR(zoom1.east, 180, 1e-12);
}

TEST(WebMercatorView, LongitudesStayContinuousAcrossTheAntimeridian)
{
    const TMapEdges e = visibleArea({{60, 179.9}, 9});
    EXPECT_NEAR(e.west, 179.9 - 360.0 / 512, 1e-9);
    EXPECT_NEAR(e.east, 179.9 + 360.0 / 512, 1e-9);
    EXPECT_GT(e.east, 180);
}

TEST(WebMercatorView, RefusesZoomsOutsideTheTileLevels)
{
    EXPECT_THROW(visibleArea({{55, 37}, -1}), TavError);
    EXPECT_THROW(visibleArea({{55, 37}, kMapZoomMax + 1}), TavError);
    EXPECT_NO_THROW(visibleArea({{55, 37}, kMapZoomMax}));
}

} // namespace
