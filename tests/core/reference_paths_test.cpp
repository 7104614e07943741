// The engine's fast way against the way before, on the real tile: the fade
// depth by the factored exceedance with the bracketed replay (the settled
// secant in zone cells) against direct bisection; for zone cells also the
// model's searches in lanes against point by point, and the model's view of
// the profile against the full profile. The link with every cut of the margin chart (both directions,
// with and without clutter) agree within 1e-9 dB, every cell of both zones
// within 1e-8 dB, the bound of the interpolated placement of profile points.
// Every cell also agrees with the values the engine gave before its profile
// sampling and path preparation were reworked (data/real_tile_zones_65.csv).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/comm_zones.h"
#include "core/model_distances.h"
#include "propagation/all2001.h"
#include "propagation/point_lanes.h"
#include "real_geodata.h"

namespace {

constexpr double kToleranceDb = 1e-9;
constexpr double kZoneCellToleranceDb = 1e-8;

class ReferencePaths : public ::testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_GEODATA(); }
};

// One direction of the link profile as the model sees it.
struct TDirection {
    std::vector<double> heights;
    std::vector<std::uint8_t> zones;
};

// Both directions as built (total) and on bare terrain.
std::vector<TDirection> directionsOf(const TPathProfile& p)
{
    std::vector<double> bare = p.terrain;
    std::vector<double> bareReversed(bare.rbegin(), bare.rend());
    return {{p.total, p.zone}, {p.totalReversed, p.zoneReversed}, {bare, p.zone}, {bareReversed, p.zoneReversed}};
}

TEST_F(ReferencePaths, LinkAndEveryMarginCutAgree)
{
    for (const double availability : {99.5, 99.99}) {
        SCOPED_TRACE(availability);
        TInputData in = seaToCityLink();
        in.availabilityPercent = availability;
        auto session = loadedSession(in);
        session->geoClim();
        const TGeoPoint from{in.latitude[1], in.longitude[1]}, to{in.latitude[2], in.longitude[2]};
        TPathProfile profile;
        newProfile(profile, session->heightMap(), from, to, in, {true, true});
        std::vector<double> dist;
        fillModelDistancesKm(dist, profile.lengthKm, profile.intervals);
        const std::vector<TDirection> ways = directionsOf(profile);
        TP2001Workspace work;
        for (std::size_t way = 0; way < ways.size(); ++way)
            for (std::size_t points = 11; points <= dist.size(); ++points) {
                const auto lossDb = [&](const TDirection& d, TFadeMethod method) {
                    return all2001(session->climateData(), std::span(dist).first(points),
                                   std::span(d.heights).first(points), std::span(d.zones).first(points), 5.25, 12,
                                   30, in.polarisation, work, method)
                        .basicLossDb;
                };
                ASSERT_NEAR(lossDb(ways[way], {}), lossDb(ways[way], kDirectBisection), kToleranceDb)
                    << "direction " << way << ", " << points << " points";
            }
    }
}

// Both zones of the link on the 65 x 65 grid of the view.
std::vector<TZoneMargins> bothZones(TZoneCellMethod method)
{
    static const std::unique_ptr<TLinkSession> session = [] {
        auto loaded = loadedSession(seaToCityLink());
        loaded->geoClim();
        loaded->zoneGrid().layGrid(kArea.north, kArea.south, kArea.east, kArea.west);
        return loaded;
    }();
    const TZoneStation both[] = {TZoneStation::station1, TZoneStation::station2};
    return zoneMargins(both, session->zoneGrid(), session->heightMap(), session->inputData(),
                       session->climateData(), {}, method)
        .value();
}

TEST_F(ReferencePaths, EveryZoneCellAgrees)
{
    const std::vector<TZoneMargins> fast = bothZones({});
    const TLaneLimit pointByPoint(1);
    const std::vector<TZoneMargins> reference = bothZones(kReferenceCells);
    for (std::size_t zone = 0; zone < 2; ++zone)
        for (int row = 0; row < kZoneGridSide; ++row)
            for (int column = 0; column < kZoneGridSide; ++column)
                ASSERT_NEAR(fast[zone].at(row, column), reference[zone].at(row, column), kZoneCellToleranceDb)
                    << "zone " << zone + 1 << ", cell " << row << ", " << column;
}

TEST_F(ReferencePaths, InterpolatedPointsMoveNoZoneCellByMoreThanTheBound)
{
    const TZoneCellMethod exactPoints{{}, TTrackPlacement::exact};
    const std::vector<TZoneMargins> interpolated = bothZones({}), exact = bothZones(exactPoints);
    double largestDb = 0;
    for (std::size_t zone = 0; zone < 2; ++zone)
        for (int row = 0; row < kZoneGridSide; ++row)
            for (int column = 0; column < kZoneGridSide; ++column) {
                const double differenceDb =
                    std::fabs(interpolated[zone].at(row, column) - exact[zone].at(row, column));
                largestDb = std::max(largestDb, differenceDb);
                ASSERT_LE(differenceDb, kZoneCellToleranceDb) << "zone " << zone + 1 << ", cell " << row << ", " << column;
            }
    RecordProperty("largestDifferenceDb", std::to_string(largestDb));
    std::printf("largest zone-cell difference of the interpolated points: %.3g dB\n", largestDb);
}

TEST_F(ReferencePaths, ReplayedBisectionGivesEveryZoneCellToTheLastBit)
{
    const TZoneCellMethod plainBisection{{TExceedanceForm::factored, TFadeSearch::bisectionWhenStable}};
    EXPECT_EQ(bothZones({{TExceedanceForm::factored, TFadeSearch::bracketedReplay}}), bothZones(plainBisection));
}

TEST_F(ReferencePaths, SettledSecantMovesNoZoneCellByMoreThan1e9Db)
{
    const std::vector<TZoneMargins> settled = bothZones({}),
                                    replayed = bothZones({{TExceedanceForm::factored, TFadeSearch::bracketedReplay}});
    double largestDb = 0;
    for (std::size_t zone = 0; zone < 2; ++zone)
        for (int row = 0; row < kZoneGridSide; ++row)
            for (int column = 0; column < kZoneGridSide; ++column) {
                const double differenceDb = std::fabs(settled[zone].at(row, column) - replayed[zone].at(row, column));
                largestDb = std::max(largestDb, differenceDb);
                ASSERT_LE(differenceDb, kToleranceDb) << "zone " << zone + 1 << ", cell " << row << ", " << column;
            }
    std::printf("largest zone-cell difference of the settled secant: %.3g dB\n", largestDb);
}

TEST_F(ReferencePaths, EveryZoneCellKeepsItsStoredValue)
{
    const std::vector<TZoneMargins> zones = bothZones({});
    std::ifstream stored(TAV_SOURCE_DIR "tests/core/data/real_tile_zones_65.csv");
    ASSERT_TRUE(stored) << "the stored zone cells are missing";
    std::string header;
    std::getline(stored, header);
    int cells = 0;
    for (std::size_t zone = 0; zone < 2; ++zone)
        for (int row = 0; row < kZoneGridSide; ++row)
            for (int column = 0; column < kZoneGridSide; ++column) {
                int storedZone = 0, storedRow = 0, storedColumn = 0;
                double marginDb = 0;
                char comma = 0;
                stored >> storedZone >> comma >> storedRow >> comma >> storedColumn >> comma >> marginDb;
                ASSERT_TRUE(stored) << "the stored zone cells end at line " << cells + 2;
                ASSERT_EQ(storedZone, static_cast<int>(zone) + 1);
                ASSERT_EQ(storedRow, row);
                ASSERT_EQ(storedColumn, column);
                ASSERT_NEAR(zones[zone].at(row, column), marginDb, kZoneCellToleranceDb)
                    << "zone " << zone + 1 << ", cell " << row << ", " << column;
                ++cells;
            }
}

} // namespace
