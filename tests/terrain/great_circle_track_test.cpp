// The great-circle track against positions known without the formula: along
// the equator and a meridian, over a pole, to the antipode, and from a pole.

#include "terrain/great_circle_track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180;
constexpr double kDegPerRad = 180 / std::numbers::pi;
constexpr double kKmPerDeg = kSphericalEarthRadiusKm * kRadPerDeg;

struct TTrackCase {
    const char* what;
    double latDeg, lonDeg, bearingDeg;
    double stepKm;
    int points;
    double lastLatDeg, lastLonDeg;  // where the last point must be
};

TEST(GreatCircleTrack, EndsWhereGeometrySays) {
    const TTrackCase cases[] = {
        {"east along the equator", 0, 10, 90, 0.1, 1001, 0, 10 + 100 / kKmPerDeg},
        {"north along a meridian", 57.6, 11.7, 0, 0.1, 201, 57.6 + 20 / kKmPerDeg, 11.7},
        {"south across the equator", 5, 30, 180, 0.1, 12001, 5 - 1200 / kKmPerDeg, 30},
        {"over the north pole", 80, 20, 0, 0.1, 20001, 90 - (2000 - 10 * kKmPerDeg) / kKmPerDeg, 20 + 180},
        {"to the antipode", 0, 0, 45, std::numbers::pi * kSphericalEarthRadiusKm / 1000, 1001, 0, 180},
    };
    for (const TTrackCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> lat(c.points), lon(c.points);
        greatCircleTrack({c.latDeg * kRadPerDeg, c.lonDeg * kRadPerDeg, c.bearingDeg * kRadPerDeg}, c.stepKm, lat, lon);
        EXPECT_NEAR(lat.front(), c.latDeg, 1e-12);
        EXPECT_NEAR(lon.front(), c.lonDeg, 1e-12);
        EXPECT_NEAR(lat.back(), c.lastLatDeg, 1e-9);
        EXPECT_NEAR(std::remainder(lon.back() - c.lastLonDeg, 360.0), 0, 1e-6);
    }
}

TEST(GreatCircleTrack, StartingAtAPoleStaysFinite) {
    std::vector<double> lat(50), lon(50);
    greatCircleTrack({90 * kRadPerDeg, 0, 0}, 0.1, lat, lon);
    for (std::size_t i = 0; i < lat.size(); ++i) {
        EXPECT_TRUE(std::isfinite(lat[i]) && std::isfinite(lon[i])) << i;
        EXPECT_LE(lat[i], 90.0);
    }
    EXPECT_NEAR(lat.back(), 90 - 4.9 / kSphericalEarthRadiusKm * kDegPerRad, 1e-9);
}

// Interpolated placement against exact placement point by point: the real
// tile's latitudes, the same cases as above (a pole, the antipode, across the
// equator) and a path along the antimeridian of its first end, where the
// longitude difference jumps.
TEST(GreatCircleTrack, InterpolatedPointsAgreeWithExactOnes) {
    const TTrackCase cases[] = {
        {"zone path on the real tile", 57.6, 11.7, 63, 0.09987, 250, 0, 0},
        {"short path, one segment", 57.6, 11.7, 200, 0.1, 9, 0, 0},
        {"east along the equator", 0, 10, 90, 0.1, 1001, 0, 0},
        {"south across the equator", 5, 30, 180, 0.1, 12001, 0, 0},
        {"over the north pole", 80, 20, 0, 0.1, 20001, 0, 0},
        {"to the antipode in long steps (placed exactly)", 0, 0, 45,
         std::numbers::pi * kSphericalEarthRadiusKm / 1000, 1001, 0, 0},
        {"beyond the antimeridian", 0, 0, 90, 0.1, 205000, 0, 0},
    };
    for (const TTrackCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TTrackStart start{c.latDeg * kRadPerDeg, c.lonDeg * kRadPerDeg, c.bearingDeg * kRadPerDeg};
        std::vector<double> lat(c.points), lon(c.points), latExact(c.points), lonExact(c.points);
        greatCircleTrack(start, c.stepKm, lat, lon, TTrackPlacement::interpolated);
        greatCircleTrack(start, c.stepKm, latExact, lonExact);
        for (int i = 0; i < c.points; ++i) {
            const auto k = static_cast<std::size_t>(i);
            ASSERT_NEAR(lat[k], latExact[k], 1e-12) << i;
            ASSERT_NEAR(lon[k], lonExact[k], 1e-12) << i;
            if (i % kTrackAnchorSpacing == 0 || i == c.points - 1) {
                ASSERT_EQ(lat[k], latExact[k]) << i;
                ASSERT_EQ(lon[k], lonExact[k]) << i;
            }
        }
    }
}

}  // namespace
