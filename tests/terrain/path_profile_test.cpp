/*
 * Builds path profiles with newProfile over synthetic one-tile maps and checks geometry, sampled
 * heights and clutter, obstacle rows, reversed arrays, storage reuse, concurrent calls and
 * rejected input. Heights and codes come from simple formulas in row and column, so expected
 * values can be worked out by hand. newProfile fills a profile owned by the caller, who may pass
 * it again for another path, and returns the azimuths separately as an optional. The total height
 * is terrain plus clutter at inner points but terrain alone at the two ends, and several tests
 * depend on that difference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <thread>

#include "base/tav_error.h"
#include "terrain/map_fixture.h"
#include "terrain/path_profile.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kEarthRadiusKm = 6371;

double degrees(double radians) { return radians * 180 / kPi; }

// Latitude of the point `km` north of `lat` along a meridian.
double northOf(double lat, double km) { return lat + degrees(km / kEarthRadiusKm); }

// A single tile with the same height and cover code everywhere, so a sampled value does not depend
// on where the path runs, even outside the tile.
THeightMap flatMap(int latMin, int lonMin, std::int16_t heightM, std::uint8_t code) {
    return syntheticMap(latMin, lonMin, 1, 1, [heightM](int, int) { return heightM; },
                        [code](int, int) { return code; });
}

TInputData season(bool winter) {
    TInputData input;
    input.season = winter ? 1 : 0;
    return input;
}

// Obstacle rows are merged only when both of these flags are on; the tests below show that either
// one alone leaves the terrain unchanged.
constexpr TProfileFlags kStationFlags{true, true};

// One path with its expected length, interval count and azimuths at both ends. Each case has its
// own tolerances because the expected figures are rounded to different precision.
struct TGeometryCase {
    const char* what;
    TGeoPoint from, to;
    double lengthKm, lengthTolerance;
    int n;
    double azimuth12Rad, azimuth21Rad, azimuthTolerance;
};

TEST(NewProfile, LengthIntervalsStepAndAzimuths) {
    const THeightMap map = flatMap(55, 37, 0, 0);  // far points are extrapolated from it
    // The interval counts agree with rounding ten times the length in km and adding one: 12.7558
    // km gives 127.558, then 128, then 129, and 40 m gives 0 + 1 = 1. Azimuths are not brought
    // into one common range: due west starts near -89.918 degrees, and a path south has 2 pi, not
    // 0, as its backward azimuth. In the case with longitudes 0 and -0 their difference is a
    // negative zero, and the zero tolerance demands exactly pi rather than -pi.
    const TGeometryCase cases[] = {
        {"north along a meridian", {55.0, 37.0}, {55.1, 37.0}, 11.1195, 1e-4, 112, 0, kPi, 1e-12},
        {"east along a parallel", {55.0, 37.0}, {55.0, 37.2}, 12.7558, 1e-4, 129, 89.918 * kPi / 180,
         270.082 * kPi / 180, 1e-3 * kPi / 180},
        {"west along a parallel", {55.0, 37.2}, {55.0, 37.0}, 12.7558, 1e-4, 129, -89.918 * kPi / 180,
         89.918 * kPi / 180, 1e-3 * kPi / 180},
        {"south along a meridian", {55.1, 37.0}, {55.0, 37.0}, 11.1195, 1e-4, 112, kPi, 2 * kPi, 1e-12},
        {"south with longitudes 0 and -0", {20.0, 0.0}, {10.0, -0.0}, 1111.95, 1e-2, 11120, kPi, 2 * kPi, 0},
        {"10 km", {55.0, 37.0}, {northOf(55.0, 10), 37.0}, 10, 1e-9, 101, 0, kPi, 1e-12},
        {"40 m", {55.0, 37.0}, {northOf(55.0, 0.04), 37.0}, 0.04, 1e-6, 1, 0, kPi, 1e-12},
    };
    TPathProfile profile;
    for (const TGeometryCase& c : cases) {
        const std::optional<TPathAzimuths> azimuths = newProfile(profile, map, c.from, c.to, season(false), kStationFlags);
        EXPECT_NEAR(profile.lengthKm, c.lengthKm, c.lengthTolerance) << c.what;
        EXPECT_EQ(profile.intervals, c.n) << c.what;
        EXPECT_DOUBLE_EQ(profile.stepKm(), profile.lengthKm / c.n) << c.what;
        // Stops the test before the optional is dereferenced below.
        ASSERT_TRUE(azimuths.has_value()) << c.what;
        EXPECT_NEAR(azimuths->forwardRad, c.azimuth12Rad, c.azimuthTolerance) << c.what;
        EXPECT_NEAR(azimuths->backwardRad, c.azimuth21Rad, c.azimuthTolerance) << c.what;
        // There is one more point than there are intervals, since both ends are stored.
        ASSERT_EQ(profile.lat.size(), static_cast<std::size_t>(c.n) + 1) << c.what;
        EXPECT_NEAR(profile.lat.front(), c.from.lat, 1e-12) << c.what;
        EXPECT_NEAR(profile.lon.front(), c.from.lon, 1e-12) << c.what;
        EXPECT_NEAR(profile.lat.back(), c.to.lat, 1e-9) << c.what;
        EXPECT_NEAR(profile.lon.back(), c.to.lon, 1e-9) << c.what;
    }
}

TEST(NewProfile, PointsAlongAMeridianAreEvenlySpacedInLatitude) {
    const THeightMap map = flatMap(55, 37, 0, 0);
    TPathProfile profile;
    // 25 km gives 250 + 1 = 251 intervals, so the step is slightly under 100 m; expected latitudes
    // must use stepKm() and not a fixed 0.1 km.
    newProfile(profile, map, {55.0, 37.5}, {northOf(55.0, 25), 37.5}, season(false), {});
    ASSERT_EQ(profile.intervals, 251);
    for (int i = 0; i <= profile.intervals; ++i) {
        EXPECT_NEAR(profile.lat[static_cast<std::size_t>(i)], northOf(55.0, i * profile.stepKm()), 1e-12) << i;
        EXPECT_NEAR(profile.lon[static_cast<std::size_t>(i)], 37.5, 1e-12) << i;
    }
}

TEST(NewProfile, CoincidentEndsGiveTwoPointsAtTheFirstEnd) {
    const THeightMap map = flatMap(55, 37, 120, 1);
    TInputData input;
    // Relief of 50 m from km 0 to km 1. Merged, it would raise the points to 170, but a path of
    // zero length skips obstacle rows even with both flags on.
    input.obstacles[0] = {0, 50, 1, 3};
    TPathProfile profile;
    const auto azimuths = newProfile(profile, map, {55.5, 37.5}, {55.5, 37.5}, input, kStationFlags);
    EXPECT_EQ(profile.lengthKm, 0);
    EXPECT_EQ(profile.intervals, 1);
    // The azimuths are still returned although coincident ends define no direction; their values
    // are left unchecked.
    EXPECT_TRUE(azimuths.has_value());
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(profile.lat[i], 55.5, 1e-12);
        EXPECT_NEAR(profile.lon[i], 37.5, 1e-12);
        EXPECT_EQ(profile.terrain[i], 120);  // obstacles skipped
        EXPECT_EQ(profile.total[i], 120);
    }
}

TEST(NewProfile, TerrainOnAMosaicRowFollowsThatRowAlone) {
    // Row 0 (the equator) rises 5 m per sample; the row above is far higher
    // and must get no weight.
    const THeightMap map = syntheticMap(0, 0, 1, 1, [](int row, int col) {
        // With 20000 m one row up, a stray weight of 1e-12 would already add about 2e-8 m, well
        // over the 1e-9 tolerance used below.
        return static_cast<std::int16_t>(row == 0 ? 5 * col : 20000);
    }, [](int, int) { return std::uint8_t{0}; });
    TPathProfile profile;
    newProfile(profile, map, {0.0, 0.1}, {0.0, 0.9}, season(false), {});
    for (std::size_t i = 0; i < profile.terrain.size(); ++i)
        EXPECT_NEAR(profile.terrain[i], 5 * profile.lon[i] * 1200, 1e-9) << i;
}

TEST(NewProfile, PointsBeyondTheAntimeridianAreExtrapolatedWithoutWrapping) {
    const THeightMap map = syntheticMap(10, 179, 1, 1, [](int row, int col) {
        // The heights are a plane, so extrapolation past the last column must continue it exactly.
        // Code 13 occurs in column 1200 alone, which makes it proof that cover was taken from the
        // eastern edge.
        return static_cast<std::int16_t>(2 * row + 3 * col);
    }, [](int row, int col) { return static_cast<std::uint8_t>(col == 1200 ? 13 : row % 2); });
    TPathProfile profile;
    newProfile(profile, map, {10.5, 179.5}, {10.5, -179.5}, season(false), {});
    // The far end is given as -179.5 but stored as 180.5: longitudes run on from the first end, so
    // that x keeps growing to 1.5 * 1200 = 1800 instead of jumping west.
    EXPECT_NEAR(profile.lon.back(), 180.5, 1e-9);
    for (std::size_t i = 0; i < profile.terrain.size(); ++i) {
        // Takes the latitude from the profile because the great circle between two points on one
        // parallel bows north of it.
        const double y = (profile.lat[i] - 10) * 1200, x = (profile.lon[i] - 179) * 1200;
        EXPECT_NEAR(profile.terrain[i], 2 * y + 3 * x, 1e-6) << i;
    }
    EXPECT_EQ(profile.cover.back(), 13);  // the eastern edge column
}

// A cover code and season with the clutter heights and zone they should give at each point of a
// path over uniform cover.
struct TClutterCase {
    std::uint8_t code;
    bool winter;
    double vegetationM, buildingsM;
    std::uint8_t zone;
};

TEST(NewProfile, ClutterInsideAndTerrainAloneAtTheEnds) {
    const TClutterCase cases[] = {
        {4, false, 9, 0, 4}, {4, true, 7.2, 0, 4}, {1, false, 15, 0, 4}, {1, true, 15, 0, 4},
        {13, true, 0, 10, 4}, {14, false, 0, 30, 4}, {0, true, 0, 0, 1}, {15, false, 0, 0, 4},
    };
    for (const TClutterCase& c : cases) {
        const THeightMap map = flatMap(55, 37, 80, c.code);
        TPathProfile profile;
        newProfile(profile, map, {55.2, 37.2}, {55.25, 37.3}, season(c.winter), {});
        const std::size_t n = static_cast<std::size_t>(profile.intervals);
        for (std::size_t i = 0; i <= n; ++i) {
            EXPECT_EQ(profile.cover[i], c.code);
            EXPECT_NEAR(profile.vegetation[i], c.vegetationM, 1e-12) << int(c.code);
            EXPECT_EQ(profile.buildings[i], c.buildingsM) << int(c.code);
            EXPECT_EQ(profile.zone[i], c.zone) << int(c.code);
        }
        // The ends carry no clutter in the total even though their vegetation and buildings
        // entries are filled. For code 4 in summer the ends stay at 80 m while the middle point
        // reaches 89 m.
        EXPECT_EQ(profile.total[0], 80) << int(c.code);
        EXPECT_EQ(profile.total[n], 80) << int(c.code);
        EXPECT_NEAR(profile.total[n / 2], 80 + c.vegetationM + c.buildingsM, 1e-12) << int(c.code);
    }
}

TEST(NewProfile, ReversedArraysSeeThePathFromTheSecondEnd) {
    // Sea in the west half, land in the east.
    const THeightMap map = syntheticMap(55, 37, 1, 1, [](int row, int col) {
        return static_cast<std::int16_t>(row + col);
    }, [](int, int col) { return static_cast<std::uint8_t>(col < 600 ? 0 : 5); });
    TPathProfile profile;
    // Longitudes 37.2 and 37.8 fall on columns 240 and 960, either side of the change at column
    // 600, so the two ends get different zones and a missed reversal would show.
    newProfile(profile, map, {55.3, 37.2}, {55.4, 37.8}, season(false), {});
    const std::size_t n = static_cast<std::size_t>(profile.intervals);
    EXPECT_EQ(profile.zone.front(), 1);
    EXPECT_EQ(profile.zone.back(), 4);
    for (std::size_t i = 0; i <= n; ++i) {
        EXPECT_EQ(profile.totalReversed[i], profile.total[n - i]);
        EXPECT_EQ(profile.zoneReversed[i], profile.zone[n - i]);
    }
}

// A 10 km path north along a meridian over flat ground at 100 m of cropland
// (0.05 m of vegetation): stepKm = 10 / 101 km, so 1 km is index 10.1.
struct TObstacleCase {
    const char* what;
    std::vector<TObstacle> rows;
    bool winter;
    // Pointer to the array that the rows should raise; the test reads it from both profiles.
    std::vector<double> TPathProfile::*heights;
    // A last index of -1 makes the range empty, for rows that must change nothing.
    int first, last;  // indices raised, inclusive
    double addedM;
};

TEST(NewProfile, ObstacleRowsRaiseTheirStretchOfThePath) {
    using P = TPathProfile;
    // A row holds start km, height, end km and kind, where 1 is vegetation, 2 buildings and 3
    // relief. Both bounds go to the nearest point: 2 km is index 20.2 and becomes 20, 9.5 km is
    // 95.95 and becomes 96. Bounds past an end are cut to the path, but a row wholly beyond it
    // must not land on the last point. Vegetation rows shrink in winter like natural cover, 20 m
    // to 16 m, and a kind between the whole numbers is ignored.
    const TObstacleCase cases[] = {
        {"vegetation in winter", {{2, 20, 2.5, 1}}, true, &P::vegetation, 20, 25, 16},
        {"vegetation in summer", {{2, 20, 2.5, 1}}, false, &P::vegetation, 20, 25, 20},
        {"buildings", {{2, 10, 2.5, 2}}, true, &P::buildings, 20, 25, 10},
        {"relief at the first end", {{0, 5, 1, 3}}, false, &P::terrain, 0, 10, 5},
        {"negative relief", {{1, -5, 2, 3}}, false, &P::terrain, 10, 20, -5},
        {"relief beyond the second end", {{9.5, 7, 12, 3}}, false, &P::terrain, 96, 101, 7},
        {"start before the first end", {{-3, 4, 0.5, 2}}, false, &P::buildings, 0, 5, 4},
        {"overlapping rows add up", {{1.5, 5, 2, 2}, {1.5, 3, 2, 2}}, false, &P::buildings, 15, 20, 8},
        {"start equal to end", {{3, 10, 3, 2}}, false, &P::buildings, 0, -1, 0},
        {"kind 1.5", {{2, 20, 2.5, 1.5}}, false, &P::vegetation, 0, -1, 0},
        {"empty row", {{0, 0, 0, 0}}, false, &P::terrain, 0, -1, 0},
        {"wholly beyond the path", {{20, 5, 30, 3}}, false, &P::terrain, 0, -1, 0},
    };
    const THeightMap map = flatMap(55, 37, 100, 11);
    for (const TObstacleCase& c : cases) {
        TInputData input = season(c.winter);
        // Overwrites just the leading rows; the rest of the fixed-size array keeps its defaults
        // and must have no effect.
        std::copy(c.rows.begin(), c.rows.end(), input.obstacles.begin());
        TPathProfile plain, merged;
        const TGeoPoint from{55.1, 37.5}, to{northOf(55.1, 10), 37.5};
        // The same path and input without merging gives the baseline, so the comparison isolates
        // what the rows add.
        newProfile(plain, map, from, to, input, {true, false});
        newProfile(merged, map, from, to, input, kStationFlags);
        ASSERT_EQ(merged.intervals, 101);
        for (int i = 0; i <= 101; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const double added = i >= c.first && i <= c.last ? c.addedM : 0.0;
            EXPECT_NEAR((merged.*c.heights)[k], (plain.*c.heights)[k] + added, 1e-12) << c.what << ", point " << i;
            // Raised clutter at an end stays out of the total, whereas raised relief counts there
            // too. A building row from km -3 to 0.5 adds 4 m to buildings[0] but nothing to
            // total[0].
            const double inner = i > 0 && i < 101 ? merged.vegetation[k] + merged.buildings[k] : 0.0;
            EXPECT_NEAR(merged.total[k], merged.terrain[k] + inner, 1e-12) << c.what << ", point " << i;
            EXPECT_EQ(merged.totalReversed[101 - k], merged.total[k]) << c.what;
        }
    }
}

TEST(NewProfile, ObstaclesAndAzimuthsOnlyWithTheirFlags) {
    const THeightMap map = flatMap(55, 37, 100, 11);
    TInputData input;
    // Relief of 50 m over the whole path of about 5.6 km, placed in the fourth slot. If it were
    // merged, terrain[3] would read 150.
    input.obstacles[3] = {0, 50, 10, 3};
    // Leaves out the pair with both flags on, the one combination that merges obstacles.
    const TProfileFlags flagCases[] = {{false, false}, {false, true}, {true, false}};
    for (const TProfileFlags& flags : flagCases) {
        TPathProfile profile;
        const auto azimuths = newProfile(profile, map, {55.1, 37.5}, {55.15, 37.5}, input, flags);
        EXPECT_EQ(azimuths.has_value(), flags.computeAzimuths);
        EXPECT_EQ(profile.terrain[3], 100);
    }
}

TEST(NewProfile, ReusedProfileKeepsItsStorage) {
    const THeightMap map = flatMap(55, 37, 10, 4);
    TPathProfile profile;
    // The longest path must come first: it sets the capacity that the two later, shorter paths
    // have to fit into without a new allocation.
    newProfile(profile, map, {55.1, 37.1}, {55.9, 37.9}, season(false), {});
    const double* terrain = profile.terrain.data();
    const std::uint8_t* zone = profile.zoneReversed.data();
    const std::size_t capacity = profile.total.capacity();
    // A much shorter path in between checks that shrinking the arrays does not give their memory
    // back.
    newProfile(profile, map, {55.5, 37.5}, {55.6, 37.5}, season(false), {});
    EXPECT_EQ(profile.terrain.size(), static_cast<std::size_t>(profile.intervals) + 1);
    newProfile(profile, map, {55.2, 37.2}, {55.9, 37.9}, season(false), {});
    EXPECT_EQ(profile.terrain.data(), terrain);
    EXPECT_EQ(profile.zoneReversed.data(), zone);
    EXPECT_EQ(profile.total.capacity(), capacity);
}

TEST(NewProfile, ConcurrentCallsOnOneMapGiveTheSerialResults) {
    const THeightMap map = syntheticMap(55, 37, 1, 1, [](int row, int col) {
        return static_cast<std::int16_t>((row * 13 + col * 7) % 300);
    }, [](int row, int col) { return static_cast<std::uint8_t>((row + col) % 16); });
    const TGeoPoint station{55.5, 37.5};
    std::vector<TGeoPoint> ends;
    // Spreads the 64 ends over the tile, latitude from 55.05 to about 55.94 and longitude from
    // 37.95 down to about 37.18, so the paths differ in length and direction.
    for (int k = 0; k < 64; ++k) ends.push_back({55.05 + 0.9 * k / 64, 37.95 - 0.9 * (k % 7) / 7});
    // Both vectors get their full size before the threads start, so no element moves while a
    // worker writes to it.
    std::vector<TPathProfile> serial(ends.size()), parallel(ends.size());
    for (std::size_t k = 0; k < ends.size(); ++k) newProfile(serial[k], map, station, ends[k], season(true), {});
    std::vector<std::thread> workers;
    // Worker w takes ends w, w + 4, w + 8 and so on, 16 each, so no two threads write the same
    // profile and the map is the only shared input. The index w is captured by value because the
    // loop changes it while threads run.
    for (std::size_t w = 0; w < 4; ++w)
        workers.emplace_back([&, w] {
            for (std::size_t k = w; k < ends.size(); k += 4) newProfile(parallel[k], map, station, ends[k], season(true), {});
        });
    for (std::thread& worker : workers) worker.join();
    for (std::size_t k = 0; k < ends.size(); ++k) {
        EXPECT_EQ(parallel[k].total, serial[k].total) << k;
        EXPECT_EQ(parallel[k].zone, serial[k].zone) << k;
    }
}

TEST(NewProfile, NeedsLoadedMosaicsAndFiniteEnds) {
    TPathProfile profile;
    // A default-constructed map has no mosaics to sample, so the call must throw rather than read
    // from an empty grid.
    EXPECT_THROW(newProfile(profile, THeightMap{}, {55, 37}, {55.1, 37}, season(false), {}), TavError);
    const THeightMap map = flatMap(55, 37, 0, 0);
    EXPECT_THROW(newProfile(profile, map, {55, std::nan("")}, {55.1, 37}, season(false), {}), TavError);
}

}  // namespace

// Zone cells ask only for what the model reads: the same points, terrain,
// totals and zones as the full profile, bit for bit, for every land-cover code,
// both seasons, both placements, paths leaving the mosaic, and a profile
// reused after longer and shorter paths.
TEST(NewProfile, ModelViewHoldsWhatTheModelReadsOfTheFullProfile) {
    const THeightMap map = syntheticMap(55, 37, 1, 1, [](int row, int col) {
        return static_cast<std::int16_t>((row * 7 + col * 13) % 400 - 20);
    }, [](int row, int col) { return static_cast<std::uint8_t>((row / 40 + col / 30) % 20); });
    const TGeoPoint from{55.5, 37.5};
    // Two long paths, a short one, one leaving the tile to the north, one to the west, and
    // coincident ends. The order makes a reused profile both shrink and grow.
    const TGeoPoint ends[] = {{55.9, 37.9}, {55.1, 37.05}, {55.52, 37.51}, {56.2, 37.4}, {55.5, 36.7}, {55.5, 37.5}};
    TPathProfile full, modelView;
    for (const bool winter : {false, true})
        for (const TTrackPlacement placement : {TTrackPlacement::exact, TTrackPlacement::interpolated})
            for (const TGeoPoint to : ends) {
                newProfile(full, map, from, to, season(winter), {false, false, placement});
                // The fourth flag asks for the reduced profile. Cover, vegetation, buildings and
                // the reversed arrays are not compared, so this test gives no ground to read them
                // from such a profile.
                newProfile(modelView, map, from, to, season(winter), {false, false, placement, true});
                EXPECT_EQ(modelView.lengthKm, full.lengthKm);
                EXPECT_EQ(modelView.intervals, full.intervals);
                EXPECT_EQ(modelView.lat, full.lat);
                EXPECT_EQ(modelView.lon, full.lon);
                EXPECT_EQ(modelView.terrain, full.terrain);
                EXPECT_EQ(modelView.total, full.total) << to.lat << ", " << to.lon << (winter ? ", winter" : "");
                EXPECT_EQ(modelView.zone, full.zone);
            }
}
