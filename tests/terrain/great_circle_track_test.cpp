// The great-circle track against every point placed the way profiles were
// placed before (asin and atan2 at each point): the placement of every point
// is that to the last bit, the interpolated one within a nanodegree, over
// paths of every length, direction and latitude the map can show, across the
// antimeridian and past a pole.

#include "terrain/great_circle_track.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180;
constexpr double kDegPerRad = 180 / std::numbers::pi;

struct TTrackCase {
    const char* what;
    double latDeg, lonDeg, bearingDeg, lengthKm;
};

struct TTrackPoints {
    std::vector<double> lat, lon;
};

TTrackPoints directTrack(const TTrackCase& c, double stepKm, std::size_t points) {
    const double phi1 = c.latDeg * kRadPerDeg, lambda1 = c.lonDeg * kRadPerDeg, alpha = c.bearingDeg * kRadPerDeg;
    TTrackPoints track{std::vector<double>(points), std::vector<double>(points)};
    for (std::size_t i = 0; i < points; ++i) {
        const double delta = static_cast<double>(i) * stepKm / 6371;
        const double s = std::clamp(
            std::cos(phi1) * std::sin(delta) * std::cos(alpha) + std::sin(phi1) * std::cos(delta), -1.0, 1.0);
        track.lat[i] = std::asin(s) * kDegPerRad;
        track.lon[i] = (lambda1 + std::atan2(std::cos(phi1) * std::sin(delta) * std::sin(alpha),
                                             std::cos(delta) - std::sin(phi1) * s)) *
                       kDegPerRad;
    }
    return track;
}

TTrackPoints track(const TTrackCase& c, double stepKm, std::size_t points, TTrackPlacement placement) {
    TTrackPoints track{std::vector<double>(points), std::vector<double>(points)};
    greatCircleTrack({c.latDeg * kRadPerDeg, c.lonDeg * kRadPerDeg, c.bearingDeg * kRadPerDeg}, stepKm, placement,
                     track.lat, track.lon);
    return track;
}

TEST(GreatCircleTrack, AgreesWithDirectPlacementToANanodegree) {
    const TTrackCase cases[] = {
        {"one interval", 57.6, 11.7, 51, 0.05},
        {"short, north-east", 57.6, 11.7, 51, 20},
        {"zone cell, south-west", 57.72, 11.98, 231, 33},
        {"due north", 57.6, 11.7, 0, 100},
        {"due east along a parallel", 57.6, 11.7, 90, 150},
        {"due south across the equator", 5, 30, 180, 1200},
        {"across the antimeridian", -16, 179.8, 100, 300},
        {"at the edge of the map", 85, -40, 300, 250},
        {"past the pole", 84.9, 20, 2, 1500},
        {"over the pole", 80, 20, 0, 2500},
        {"half the globe", 0, 0, 45, 19000},
    };
    for (const TTrackCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int intervals = static_cast<int>(std::nearbyint(10 * c.lengthKm + 1));
        const double stepKm = c.lengthKm / intervals;
        const std::size_t points = static_cast<std::size_t>(intervals) + 1;
        const TTrackPoints direct = directTrack(c, stepKm, points);
        const TTrackPoints every = track(c, stepKm, points, TTrackPlacement::everyPoint);
        EXPECT_EQ(every.lat, direct.lat);
        EXPECT_EQ(every.lon, direct.lon);
        const TTrackPoints interpolated = track(c, stepKm, points, TTrackPlacement::interpolated);
        EXPECT_EQ(interpolated.lat.back(), direct.lat.back()) << "the far end is placed exactly";
        EXPECT_EQ(interpolated.lon.back(), direct.lon.back());
        double worst = 0;
        for (std::size_t i = 0; i < points; ++i)
            worst = std::max({worst, std::abs(interpolated.lat[i] - direct.lat[i]),
                              std::abs(interpolated.lon[i] - direct.lon[i])});
        EXPECT_LE(worst, 1e-9);
    }
}

TEST(GreatCircleTrack, StartingAtAPoleStaysFinite) {
    const TTrackPoints points = track({"from the pole", 90, 0, 0, 4.9}, 0.1, 50, TTrackPlacement::interpolated);
    for (std::size_t i = 0; i < points.lat.size(); ++i) {
        EXPECT_TRUE(std::isfinite(points.lat[i]) && std::isfinite(points.lon[i])) << i;
        EXPECT_LE(points.lat[i], 90.0);
    }
    EXPECT_NEAR(points.lat.back(), 90 - 4.9 / 6371 * kDegPerRad, 1e-9);
}

}  // namespace
