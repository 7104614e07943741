// The communication zones of both stations over the real tile: the grids, the
// link results beside them, progress, one thread against two, and a run that
// is stopped half-way.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "core/input_check.h"
#include "core/zone_marks.h"
#include "real_geodata.h"

namespace {

struct TProgressLog {
    std::map<TCalcStage, std::vector<std::pair<int, int>>> calls;  // (done, total) per stage
};

// The callback holds the log by reference, so the log has to outlive the calculation that uses
// this control. The empty second member is a stop token without a source, which can't ask for a
// stop.
TCalcControl recordingControl(TProgressLog& log)
{
    return {[&log](TCalcStage stage, int done, int total) { log.calls[stage].push_back({done, total}); }, {}};
}

// The comparisons are exact, so a difference in the last digit of one loss already counts as
// another result.
bool sameLinkResults(const TLinkResults& a, const TLinkResults& b)
{
    return a.pathLengthKm == b.pathLengthKm && a.azimuthDeg == b.azimuthDeg && a.elevationDeg == b.elevationDeg &&
           a.potentialDb == b.potentialDb && a.fresnelOverlapPercent == b.fresnelOverlapPercent &&
           a.overlapIndex == b.overlapIndex && a.overlapDistanceKm == b.overlapDistanceKm &&
           a.freeSpaceLossDb == b.freeSpaceLossDb && a.diffractionLossDb == b.diffractionLossDb &&
           a.diffractionWithVegetationDb == b.diffractionWithVegetationDb &&
           a.vegetationLossDb == b.vegetationLossDb && a.fadingDb == b.fadingDb &&
           a.atmosphereLossDb == b.atmosphereLossDb && a.totalLossDb == b.totalLossDb &&
           a.marginDb == b.marginDb && a.rssiDbm == b.rssiDbm;
}

// Both zones of the link, computed on two threads by the first test that
// needs them (ctest runs every test in a process of its own).
struct TFullRun {
    // Members are initialised in the order they stand here, and the output's initialiser uses both
    // the session and the log, so these two must stay above it.
    std::unique_ptr<TLinkSession> session = loadedSession(seaToCityLink(), 2);
    TProgressLog log;
    TCalcOutput output = session->calculate({true, true, kArea}, recordingControl(log));
};

class CommZones : public ::testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_GEODATA(); }

    // The static local is built once, by the first call in the process, and the tests then only
    // read it. A test that wants to change a session loads its own.
    static const TFullRun& fullRun()
    {
        static const TFullRun run;
        return run;
    }
};

TEST_F(CommZones, GridSpansTheVisibleArea)
{
    const TZoneGrid& g = fullRun().session->zoneGrid();
    EXPECT_EQ(g.northLat, kArea.north);
    EXPECT_EQ(g.westLon, kArea.west);
    EXPECT_NEAR(g.gridLat[64], kArea.south, 1e-12);
    EXPECT_NEAR(g.gridLon[64], kArea.east, 1e-12);
}

TEST_F(CommZones, CellsWithinOneKilometreOfTheStationHoldTen)
{
    const TZoneGrid& g = fullRun().session->zoneGrid();
    const TInputData& in = fullRun().session->inputData();
    for (int station : {1, 2}) {
        SCOPED_TRACE(station);
        const TZoneMargins& margins = station == 1 ? g.margin1 : g.margin2;
        int near = 0;
        for (int i = 0; i < kZoneGridSide; ++i)
            for (int j = 0; j < kZoneGridSide; ++j) {
                const double d = greatCircleDistanceKm(in.latitude[station], in.longitude[station],
                                                       g.gridLat[i], g.gridLon[j]);
                // Distances between 0.99 and 1.01 km are left out, so rounding at the 1 km limit
                // can't decide the test. A cell at 0.98 km must hold exactly 10, one at 1.02 km
                // anything else.
                if (d < 0.99) {
                    ++near;
                    EXPECT_EQ(margins.at(i, j), 10) << i << ", " << j;
                } else if (d > 1.01) {
                    EXPECT_NE(margins.at(i, j), 10) << i << ", " << j;
                }
            }
        // Without this count the loop would also pass on a grid with no cell near the station.
        EXPECT_GT(near, 10);
    }
}

TEST_F(CommZones, LinkResultsAndProfileStayThoseOfTheLink)
{
    // A second session calculates the link with no zones, as the reference: the zone run must not
    // leave values of its cells in the link's results or profile.
    auto linkOnly = loadedSession(seaToCityLink(), 2);
    linkOnly->calculate({});
    EXPECT_TRUE(sameLinkResults(fullRun().session->linkResults(), linkOnly->linkResults()));
    EXPECT_EQ(fullRun().session->linkResults().azimuthDeg[1], 51);
    EXPECT_EQ(fullRun().session->linkResults().azimuthDeg[2], 231);
    EXPECT_EQ(fullRun().session->pathProfile().total, linkOnly->pathProfile().total);
    EXPECT_NEAR(fullRun().session->pathProfile().lat.back(), 57.72, 1e-9);
}

TEST_F(CommZones, ProgressOfEveryStageReachesItsTotal)
{
    const int n = fullRun().session->pathProfile().intervals;
    // The zone total counts both grids: 65 x 65 = 4225 cells each, 8450 together.
    const std::pair<TCalcStage, int> totals[] = {
        {TCalcStage::marginChart, 2 * (n - 9)}, {TCalcStage::zones, 2 * 4225}};
    for (const auto& [stage, total] : totals) {
        const std::vector<std::pair<int, int>>& calls = fullRun().log.calls.at(stage);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), std::make_pair(total, total));
        // Strictly rising counts rule out a repeated or late report, even though two threads do
        // the work.
        for (std::size_t k = 1; k < calls.size(); ++k)
            EXPECT_GT(calls[k].first, calls[k - 1].first);
    }
}

TEST_F(CommZones, MarksShowTheCellsAboveZero)
{
    ASSERT_EQ(fullRun().output.zoneMarks.size(), 2u);
    const TZoneGrid& g = fullRun().session->zoneGrid();
    for (const TZoneMarks& marks : fullRun().output.zoneMarks) {
        const bool first = marks.station == TZoneStation::station1;
        const TZoneMargins& margins = first ? g.margin1 : g.margin2;
        // A margin of exactly 0 lies outside the zone. Each cell above 0 must give one map segment
        // and one image circle.
        const auto inZone = std::count_if(margins.values().begin(), margins.values().end(),
                                          [](double v) { return v > 0; });
        EXPECT_GT(inZone, 0);
        EXPECT_LT(inZone, 4225) << "a zone that covers the whole view shows nothing";
        EXPECT_EQ(marks.mapSegments.size(), static_cast<std::size_t>(inZone));
        EXPECT_EQ(marks.imageCircles.size(), static_cast<std::size_t>(inZone));
        EXPECT_EQ(marks.colour, first ? (TRgb{255, 0, 0}) : (TRgb{255, 0, 255}));
        EXPECT_EQ(marks.readoutLabel, first ? "Label1" : "Label2");
    }
    EXPECT_EQ(fullRun().output.zoneMarks[0].station, TZoneStation::station1);
}

TEST_F(CommZones, OneThreadGivesTheSameGridAsTwo)
{
    auto oneThread = loadedSession(seaToCityLink(), 1);
    oneThread->calculate({true, false, kArea});
    auto twoThreads = loadedSession(seaToCityLink(), 2);
    twoThreads->calculate({true, false, kArea});
    EXPECT_EQ(oneThread->zoneGrid().margin1, twoThreads->zoneGrid().margin1);
    // Two grids left at their defaults would be equal as well, so the result must also differ from
    // an empty one.
    EXPECT_NE(oneThread->zoneGrid().margin1, TZoneMargins{});
}

TEST_F(CommZones, StoppingMidZoneKeepsThePreviousGrid)
{
    auto stopped = loadedSession(seaToCityLink(), 2);
    // The old grid gets bounds and two odd margins of its own, so that values written by the
    // stopped run show up in the comparison.
    stopped->zoneGrid().layGrid(58, 57, 12, 11);
    stopped->zoneGrid().margin1.at(3, 4) = -7;
    stopped->zoneGrid().margin2.at(4, 3) = 7;
    // A copy, not a reference, or the comparison below would hold the grid against itself.
    const TZoneGrid before = stopped->zoneGrid();

    std::stop_source stop;
    int lastDone = 0;
    const TCalcControl control{[&](TCalcStage stage, int done, int) {
                                   // Of the 8450 cells 5225 are done here, 4225 + 1000, so the
                                   // stop falls well inside the work. The test is >= because
                                   // progress may step over a single count.
                                   if (stage == TCalcStage::zones && done >= 5225)
                                       stop.request_stop();
                                   if (stage == TCalcStage::zones)
                                       lastDone = done;
                               },
                               stop.get_token()};
    const TCalcOutput out = stopped->calculate({true, true, kArea}, control);
    EXPECT_TRUE(out.stopped);
    EXPECT_TRUE(out.zoneMarks.empty());
    // Reports may still arrive after the request; the last one must stay below 8450, or the run
    // would have finished before the stop took effect.
    EXPECT_LT(lastDone, 2 * 4225);
    EXPECT_EQ(stopped->zoneGrid().margin1, before.margin1) << "most of zone 1 was done, but the run was not";
    EXPECT_EQ(stopped->zoneGrid().margin2, before.margin2);
    EXPECT_EQ(stopped->zoneGrid().gridLat, before.gridLat);
    EXPECT_EQ(stopped->zoneGrid().northLat, 58);
    auto linkOnly = loadedSession(seaToCityLink(), 2);
    linkOnly->calculate({});
    EXPECT_TRUE(sameLinkResults(stopped->linkResults(), linkOnly->linkResults()));
}

TEST_F(CommZones, ZoneStepsOfTheWindowFillOneGridEach)
{
    auto steps = loadedSession(seaToCityLink(), 2);
    steps->calculate({});
    steps->zoneGrid().layGrid(kArea.north, kArea.south, kArea.east, kArea.west);
    const std::optional<TZoneMarks> marks1 = steps->commZone1();
    ASSERT_TRUE(marks1.has_value());
    const TZoneMargins& margin1 = steps->zoneGrid().margin1;
    EXPECT_EQ(marks1->mapSegments.size(),
              static_cast<std::size_t>(std::count_if(margin1.values().begin(), margin1.values().end(),
                                                     [](double v) { return v > 0; })));
    EXPECT_EQ(steps->zoneGrid().margin2, TZoneMargins{});

    std::stop_source stop;
    // The stop is requested before the call, so the step returns no marks and leaves the second
    // grid as it was.
    stop.request_stop();
    EXPECT_FALSE(steps->commZone2({{}, stop.get_token()}).has_value());
    EXPECT_EQ(steps->zoneGrid().margin2, TZoneMargins{});
}

} // namespace
