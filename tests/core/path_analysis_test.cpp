// Path geometry, Fresnel-zone overlap, azimuths and the profile chart on
// hand-made profiles whose values can be worked out on paper.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/max_elem_vector.h"
#include "core/path_analysis.h"
#include "core/path_geometry.h"
#include "core/profile_chart.h"
#include "synthetic_profile.h"

namespace {

// The arrays are indexed by station number, so slot 0 is a filler. Fields not set here keep their
// defaults.
TInputData twoStations(double f1GHz, double f2GHz, double h1M, double h2M)
{
    TInputData in;
    in.frequencyGHz = {0, f1GHz, f2GHz};
    in.antennaHeightM = {0, h1M, h2M};
    return in;
}

// 10 km over flat ground, 100 intervals, antennas 10 m high.
struct PathAnalysisTest : ::testing::Test {
    // 101 points, 0.1 km apart, so point i lies at i/10 km. gtest builds a new fixture for each
    // test, and changes to the profile do not leak into the next one.
    TPathProfile profile = flatProfile(10, 100);
    TInputData input = twoStations(5, 5, 10, 10);

    // Puts an obstacle top at point i `aboveLosM` metres above the line of sight.
    void raiseObstacle(std::size_t i, double aboveLosM)
    {
        // The line of sight and the bulge are needed first, because the obstacle's height is
        // counted from the ground, which the earth's curvature lifts. At mid-path, 3 m above the
        // line means 10 - 1.962 + 3 = 11.038 m of building. The terrain is not subtracted, so this
        // holds for points at height 0.
        const TPathGeometry g = pathGeometry(profile, input);
        profile.buildings[i] = g.losM[i] - g.bulgeM[i] + aboveLosM;
        finishProfile(profile);
    }

    // The geometry is computed anew on each call, so changes to input or profile made just before
    // take effect.
    TLinkResults analyse()
    {
        TLinkResults results;
        analysePath(profile, input, pathGeometry(profile, input), results);
        return results;
    }
};

TEST(MaxElemVector, FirstOfEqualMaximaWins)
{
    const std::vector<double> values{0.1, 0.7, 0.3, 0.7, -1};
    const TMaxElem m = maxElemVector(values);
    EXPECT_EQ(m.value, 0.7);
    // Index 1 and not 3, although both hold 0.7. The tie rule for the worst overlap below is the
    // same.
    EXPECT_EQ(m.index, 1u);

    // A negative maximum: a search that started from 0 instead of the first element would get this
    // wrong.
    const std::vector<double> single{-5};
    EXPECT_EQ(maxElemVector(single).index, 0u);
    const std::vector<double> falling{3, 2, 1};
    EXPECT_EQ(maxElemVector(falling).index, 0u);
}

TEST_F(PathAnalysisTest, MidPathZoneAndBulgeOfTenKilometresAtFiveGigahertz)
{
    const TPathGeometry g = pathGeometry(profile, input);
    // The radius is sqrt(299792458 / (f * L) * q) / 1000, with f in GHz, L in km and q the product
    // of the distances to both ends in km. Here f * L = 50 and q = 5 * 5 = 25, which gives 12.243
    // m.
    EXPECT_NEAR(g.fresnel1M[50], 12.243, 5e-4);
    // 5 km times 5 km over twice the earth's radius: 25 / (2 * 6371) km = 1.962 m. The true radius
    // is used, not one enlarged for refraction, which would give a lower bulge.
    EXPECT_NEAR(g.bulgeM[50], 1.962, 5e-4);
    EXPECT_DOUBLE_EQ(g.distKm[50], 5);
    EXPECT_DOUBLE_EQ(g.losM[37], 10);
    // At the ends the zone shrinks to the radius of q = 1e-9.
    EXPECT_NEAR(g.fresnel1M[0], std::sqrt(299792458 / 50.0) / 1000 * std::sqrt(1e-9), 1e-15);
    EXPECT_EQ(g.bulgeM[0], 0);
}

TEST_F(PathAnalysisTest, OverlapOfAnObstacleAtMidPath)
{
    const TPathGeometry g = pathGeometry(profile, input);
    const double F = g.fresnel1M[50];
    struct Case {
        double aboveLosM;
        double percent;
    };
    // The share is (h + F) * 50 / F, where h is the obstacle's height above the line: (3 + 12.243)
    // * 50 / 12.243 = 62.25. An obstacle touching the line covers half the zone, and one that
    // rises above the zone goes past 100 without being capped.
    for (const Case c : {Case{3, 62.25}, Case{0, 50}, Case{F, 100}, Case{2 * F, 150}, Case{-0.5 * F, 25}}) {
        SCOPED_TRACE(c.aboveLosM);
        profile = flatProfile(10, 100);
        raiseObstacle(50, c.aboveLosM);
        const TLinkResults r = analyse();
        EXPECT_NEAR(r.fresnelOverlapPercent[1], c.percent, 5e-3);
        EXPECT_EQ(r.overlapIndex[1], 50);
        EXPECT_DOUBLE_EQ(r.overlapDistanceKm[1], 5);
        EXPECT_DOUBLE_EQ(r.overlapDistanceKm[2], 5);
    }
}

TEST_F(PathAnalysisTest, ClearZoneGivesNoOverlapAnywhere)
{
    // At mid-path the zone's lower edge is still 40 - 12.243 = 27.757 m high, far above the bulge
    // of 1.962 m. With no overlap, index and distance are 0, so a 0 here does not name a point of
    // the path.
    input = twoStations(5, 5, 40, 40);
    const TLinkResults r = analyse();
    for (int d : {1, 2}) {
        EXPECT_EQ(r.fresnelOverlapPercent[d], 0);
        EXPECT_EQ(r.overlapIndex[d], 0);
        EXPECT_EQ(r.overlapDistanceKm[d], 0);
    }
}

TEST_F(PathAnalysisTest, ReverseDistanceIsMeasuredFromStationTwo)
{
    // The index counts from station 1 in both directions; only the distance turns round, 10 - 3 =
    // 7 km.
    raiseObstacle(30, 1);
    const TLinkResults r = analyse();
    EXPECT_EQ(r.overlapIndex[1], 30);
    EXPECT_EQ(r.overlapIndex[2], 30);
    EXPECT_DOUBLE_EQ(r.overlapDistanceKm[1], 3);
    EXPECT_DOUBLE_EQ(r.overlapDistanceKm[2], 7);
}

TEST_F(PathAnalysisTest, EachDirectionUsesItsTransmittersFrequency)
{
    // A tenth of the frequency makes the zone of direction 2 sqrt(10) times wider, about 38.7 m at
    // mid-path. The same 3 m above the line are a smaller part of it: (3 + 38.7) * 50 / 38.7 is
    // about 53.9 percent against 62.25.
    input = twoStations(5, 0.5, 10, 10);
    raiseObstacle(50, 3);
    const TLinkResults r = analyse();
    EXPECT_NEAR(r.fresnelOverlapPercent[1], 62.25, 5e-3);
    const double F2 = pathGeometry(profile, input).fresnel2M[50];  // sqrt(10) times the zone at 5 GHz
    EXPECT_NEAR(r.fresnelOverlapPercent[2], (3 + F2) * 50 / F2, 1e-9);
    EXPECT_LT(r.fresnelOverlapPercent[2], r.fresnelOverlapPercent[1]);
}

TEST(WorstOverlap, TiesGoToThePointNearestStationOne)
{
    // Input values are fractions of the zone and the result is in percent. Points 2 and 3 tie, and
    // the lower index wins.
    const std::vector<double> overlap{0, 0.3, 0.7, 0.7, 0};
    const TWorstOverlap w = worstOverlap(overlap);
    EXPECT_DOUBLE_EQ(w.percent, 70);
    EXPECT_EQ(w.index, 2);
    // Negative values mean clearance. The zeros at the ends are then the largest, so the answer is
    // 0 percent at index 0.
    const std::vector<double> clear{0, -0.3, -0.1, 0};
    EXPECT_EQ(worstOverlap(clear).index, 0);
    EXPECT_EQ(worstOverlap(clear).percent, 0);
}

TEST(PathAnalysis, OneIntervalHasNoInteriorPoint)
{
    // Two points, both of them stations, leave nothing in between to search. The overlap stays 0
    // and the path length is still filled in.
    TPathProfile p = flatProfile(0.04, 1);
    p.terrain = {5, 5};
    finishProfile(p);
    TLinkResults r;
    analysePath(p, twoStations(1, 1, 10, 10), pathGeometry(p, twoStations(1, 1, 10, 10)), r);
    EXPECT_EQ(r.fresnelOverlapPercent[1], 0);
    EXPECT_EQ(r.fresnelOverlapPercent[2], 0);
    EXPECT_DOUBLE_EQ(r.pathLengthKm, 0.04);
}

TEST(Azimuth, RadiansBecomeWholeDegrees)
{
    constexpr double deg = std::numbers::pi / 180;
    struct Case {
        double rad;
        double degrees;
    };
    // A negative angle is turned into the positive range before rounding: -0.1 degrees becomes
    // 359.9 and then 360, whereas rounding first would give 0. Both 0 and 360 can therefore come
    // out for north.
    for (const Case c : {Case{0, 0}, Case{std::numbers::pi, 180}, Case{-0.1 * deg, 360}, Case{-90 * deg, 270},
                         Case{89.918 * deg, 90}, Case{270.082 * deg, 270}, Case{2 * std::numbers::pi, 360}}) {
        SCOPED_TRACE(c.rad);
        EXPECT_EQ(azimuthWholeDegrees(c.rad), c.degrees);
    }
}

TEST_F(PathAnalysisTest, LengthAzimuthsAndElevationOfTheLink)
{
    profile.terrain[100] = 100;
    finishProfile(profile);
    TLinkResults r;
    // azimuthDeg holds radians on entry, and analysePath converts it in place. That is why
    // analyse() cannot be used here, since it starts from an empty record; a second call on the
    // same record would convert degrees again.
    r.azimuthDeg = {0, -0.1 * std::numbers::pi / 180, std::numbers::pi};
    analysePath(profile, input, pathGeometry(profile, input), r);
    EXPECT_EQ(r.pathLengthKm, 10);
    EXPECT_EQ(r.azimuthDeg[1], 360);
    EXPECT_EQ(r.azimuthDeg[2], 180);
    // Both antennas are 10 m high, so the line climbs the 100 m of terrain over 10 km: atan(0.01),
    // about 0.573 degrees.
    EXPECT_NEAR(r.elevationDeg, std::atan(0.01) * 180 / std::numbers::pi, 1e-12);
}

TEST_F(PathAnalysisTest, ProfileChartSeries)
{
    profile.terrain[100] = 40;
    profile.vegetation[20] = 15;
    profile.buildings[40] = 10;
    for (std::size_t i = 0; i <= 10; ++i)
        profile.zone[i] = 1;
    finishProfile(profile);
    const TPathGeometry g = pathGeometry(profile, input);
    const std::vector<TChartSeries> series = profileChartSeries(profile, input, g);

    // The order matters as well as the names: the checks below, and those on the water series at
    // index 10 elsewhere, pick a series by its position.
    const std::vector<std::string> names{"hgtSeries",   "fh1Series",   "fh2Series",  "fl1Series",
                                         "fl2Series",   "h1antSeries", "h2antSeries", "hLOSSeries",
                                         "hlcSeries",   "hblSeries",   "hwaSeries"};
    ASSERT_EQ(series.size(), names.size());
    for (std::size_t k = 0; k < names.size(); ++k)
        EXPECT_EQ(series[k].name, names[k]);

    EXPECT_EQ(series[0].points.size(), 101u);
    // The terrain is 0 at this point, so the ground line shows the bulge alone.
    EXPECT_EQ(series[0].points[50], (TChartPoint{g.distKm[50], g.bulgeM[50]}));
    // fh1Series and fh2Series are the lower and upper edge of one zone, that of direction 1, and
    // not the zones of two directions.
    EXPECT_EQ(series[1].points[50].y, g.losM[50] - g.fresnel1M[50]);
    EXPECT_EQ(series[2].points[50].y, g.losM[50] + g.fresnel1M[50]);
    EXPECT_EQ(series[8].points[20].y, g.groundM[20] + 15);
    EXPECT_EQ(series[9].points[40].y, g.groundM[40] + 10);
    EXPECT_EQ(series[5].points, (std::vector<TChartPoint>{{0, 0}, {0, 10}}));
    // A mast is a vertical line of two points from the ground to the antenna: 40 m of terrain plus
    // 10 m.
    EXPECT_EQ(series[6].points, (std::vector<TChartPoint>{{10, 40}, {10, 50}}));
    EXPECT_EQ(series[7].points, (std::vector<TChartPoint>{{0, 10}, {10, 50}}));
    ASSERT_EQ(series[10].points.size(), 11u);  // water only at the sea points
    EXPECT_EQ(series[10].points.back().x, g.distKm[10]);
    EXPECT_TRUE(series[10].breaks.empty());

    // Two more sea stretches, one of a single point: the water line breaks
    // before each, so that no line crosses the land between them.
    for (std::size_t i : {40, 41, 42, 70})
        profile.zone[i] = 1;
    // Only the zones have changed, so the geometry g computed above still fits.
    const std::vector<TChartSeries> broken = profileChartSeries(profile, input, g);
    ASSERT_EQ(broken[10].points.size(), 15u);
    // Breaks are positions in the series and not profile indexes. Points 0 to 10 fill positions 0
    // to 10, points 40 to 42 take 11 to 13 and point 70 takes 14. The first stretch needs no
    // break.
    EXPECT_EQ(broken[10].breaks, (std::vector<std::size_t>{11, 14}));
    EXPECT_EQ(broken[10].points[11].x, g.distKm[40]);
    EXPECT_EQ(broken[10].points[14].x, g.distKm[70]);

    profile = flatProfile(10, 100);
    EXPECT_TRUE(profileChartSeries(profile, input, pathGeometry(profile, input))[10].points.empty());
}

} // namespace
