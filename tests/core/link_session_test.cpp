// The calculation without zones on the real tile of the shared GeoData folder.

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "core/link_session.h"
#include "base/tav_error.h"
#include "real_geodata.h"

namespace {

// Adds the five losses that make up the total. diffractionWithVegetationDb stays out, because the
// vegetation share is already a row of its own and would be counted twice. d is the direction, 1
// for 1->2 and 2 for 2->1; slot 0 of these arrays is not used here.
double rowSum(const TLinkResults& r, int d)
{
    return r.freeSpaceLossDb[d] + r.diffractionLossDb[d] + r.vegetationLossDb[d] + r.fadingDb[d] +
           r.atmosphereLossDb[d];
}

TEST(LinkSession, BudgetRowsAddUpToTheTotalInBothDirections)
{
    SKIP_WITHOUT_GEODATA();
    auto session = loadedSession(seaToCityLink());
    // The results are read from the session after this call; r refers to the session's own record,
    // it is not a copy.
    const TCalcOutput out = session->calculate({});
    const TLinkResults& r = session->linkResults();
    EXPECT_FALSE(out.stopped);
    EXPECT_NEAR(r.pathLengthKm, 21.34, 0.01);
    for (int d : {1, 2}) {
        SCOPED_TRACE(d);
        // A tolerance is needed although the numbers are the same rows: adding doubles in another
        // order can change the last digits.
        EXPECT_NEAR(rowSum(r, d), r.totalLossDb[d], 1e-9);
        EXPECT_DOUBLE_EQ(r.marginDb[d], r.potentialDb[d] - r.totalLossDb[d]);
        EXPECT_GE(r.vegetationLossDb[d], 0);
        EXPECT_GE(r.diffractionWithVegetationDb[d], r.diffractionLossDb[d]);
        // Free-space loss at 21.34 km is about 119 dB at 1 GHz and grows by 20 log10 of the
        // frequency in GHz, so 130 dB is passed from about 3.5 GHz up.
        EXPECT_GT(r.freeSpaceLossDb[d], 130);
    }
    EXPECT_EQ(r.potentialDb[1], 145);
    EXPECT_EQ(r.potentialDb[2], 145);
    // The margin is potential minus total loss, so the received level is that margin shifted by
    // -85: a margin of 0 dB means -85 dBm at the receiver.
    EXPECT_DOUBLE_EQ(r.rssiDbm[1], r.potentialDb[1] + -85 - r.totalLossDb[1]);
    EXPECT_EQ(out.trace.profileSeries.size(), 11u);
    EXPECT_EQ(out.trace.panelTexts.size(), 29u);
    EXPECT_EQ(out.trace.panelTexts.at("Label30"), "21.34");
}

TEST(LinkSession, AzimuthsAreThoseOfTheLinkInWholeDegrees)
{
    SKIP_WITHOUT_GEODATA();
    auto session = loadedSession(seaToCityLink());
    session->calculate({});
    // The two directions differ by 180 degrees, 51 + 180 = 231. On a great circle the difference
    // is not exactly 180, but over this short path the rest disappears in the rounding to whole
    // degrees, so both can be compared exactly.
    const TLinkResults& r = session->linkResults();
    // North-east into the city and back south-west.
    EXPECT_EQ(r.azimuthDeg[1], 51);
    EXPECT_EQ(r.azimuthDeg[2], 231);
    // 21.34 km in 214 intervals is a step of just under 100 m.
    EXPECT_EQ(session->pathProfile().intervals, 214);
}

TEST(LinkSession, MarginCurveEndsAtTheMarginOfTheWholePathWithoutVegetation)
{
    SKIP_WITHOUT_GEODATA();
    auto session = loadedSession(seaToCityLink());
    const TCalcOutput out = session->calculate({});
    const TPathProfile& p = session->pathProfile();
    const TLinkResults& r = session->linkResults();
    const int n = p.intervals;
    // Series 0 is the direction 1->2 and series 1 is 2->1. Each has one point per profile point,
    // which is one more than the intervals.
    ASSERT_EQ(out.marginSeries.size(), 2u);
    const std::vector<TChartPoint>& m12 = out.marginSeries[0].points;
    const std::vector<TChartPoint>& m21 = out.marginSeries[1].points;
    ASSERT_EQ(m12.size(), static_cast<std::size_t>(n) + 1);
    ASSERT_EQ(m21.size(), static_cast<std::size_t>(n) + 1);

    // The profile now holds the heights without vegetation: the full path on
    // them is the curve's last point.
    std::vector<double> dist(static_cast<std::size_t>(n) + 1);
    // The margins are compared for exact equality below, so this distance grid has to agree with
    // the one of the calculation to the last bit. Dividing before multiplying could round
    // differently.
    for (int i = 0; i <= n; ++i)
        dist[static_cast<std::size_t>(i)] = i * p.lengthKm / n;
    TP2001Workspace work;
    const TInputData& in = session->inputData();
    // The forward run takes the frequency of station 1 and its antenna as the transmitting end.
    // The run for 2->1 swaps the antenna heights, uses the frequency of station 2 and reads the
    // reversed heights and zones, because all2001 takes a profile from transmitter to receiver.
    const double lb12 = all2001(session->climateData(), dist, p.total, p.zone, in.frequencyGHz[1],
                                in.antennaHeightM[1], in.antennaHeightM[2], in.polarisation, work)
                            .basicLossDb;
    const double lb21 = all2001(session->climateData(), dist, p.totalReversed, p.zoneReversed, in.frequencyGHz[2],
                                in.antennaHeightM[2], in.antennaHeightM[1], in.polarisation, work)
                            .basicLossDb;
    EXPECT_EQ(m12.back().y, r.potentialDb[1] - lb12);
    EXPECT_EQ(m21.back().y, r.potentialDb[2] - lb21);
    EXPECT_DOUBLE_EQ(m12.back().x, p.lengthKm);
    EXPECT_EQ(m21.back().x, 0);  // the 2->1 curve runs from station 2 back to station 1
    EXPECT_DOUBLE_EQ(m21.front().x, p.lengthKm);
    // The vegetation of the city end lowers the panel's margin, not the curve's.
    EXPECT_GE(m12.back().y, r.marginDb[1] - 1e-9);

    // The first ten points repeat the value of point 10, so the curve starts with a flat stretch,
    // next to station 1 in one series and next to station 2 in the other. The inequality after the
    // loop shows that the flat stretch ends at point 10.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(m12[static_cast<std::size_t>(i)].y, m12[10].y);
        EXPECT_EQ(m21[static_cast<std::size_t>(i)].y, m21[10].y);
    }
    EXPECT_NE(m12[10].y, m12[11].y);
}

TEST(LinkSession, OnASeaPathTheMarginCurveEndsAtThePanelsMargin)
{
    SKIP_WITHOUT_GEODATA();
    TInputData in = seaToCityLink();
    // Moves station 2 out to sea, so that no vegetation separates the panel's margin from the
    // curve's.
    in.latitude[2] = 57.55;
    in.longitude[2] = 11.65;
    auto session = loadedSession(in);
    const TCalcOutput out = session->calculate({});
    const TPathProfile& p = session->pathProfile();
    // Fatal on purpose: with vegetation on the path the equalities below would no longer have to
    // hold.
    ASSERT_EQ(std::accumulate(p.vegetation.begin(), p.vegetation.end(), 0.0), 0) << "the path should be all sea";
    const TLinkResults& r = session->linkResults();
    EXPECT_EQ(r.vegetationLossDb[1], 0);
    EXPECT_EQ(r.diffractionLossDb[1], r.diffractionWithVegetationDb[1]);
    // Exact equality, where the city link allows only "not less": both margins now come from the
    // same heights.
    EXPECT_EQ(out.marginSeries[0].points.back().y, r.marginDb[1]);
    EXPECT_EQ(out.marginSeries[1].points.back().y, r.marginDb[2]);
    EXPECT_FALSE(out.trace.profileSeries[10].points.empty()) << "the water series";
}

TEST(LinkSession, PathOfFewerThanTenIntervalsLeavesTheMarginChartEmpty)
{
    SKIP_WITHOUT_GEODATA();
    TInputData in = seaToCityLink();
    // At the step of the full link, about 100 m, half a kilometre gives some five intervals, well
    // below the ten the margin curve needs.
    in.latitude[2] = 57.7045;  // about 0.5 km from a station in the city
    in.longitude[2] = 11.98;
    in.latitude[1] = 57.70;
    in.longitude[1] = 11.98;
    auto session = loadedSession(in);
    const TCalcOutput out = session->calculate({});
    EXPECT_LT(session->pathProfile().intervals, 10);
    // The two series are still delivered, but without points, so code that indexes them keeps
    // working. The panel is not affected and has its full set of texts.
    ASSERT_EQ(out.marginSeries.size(), 2u);
    EXPECT_TRUE(out.marginSeries[0].points.empty());
    EXPECT_TRUE(out.marginSeries[1].points.empty());
    EXPECT_EQ(out.trace.panelTexts.size(), 29u);
    for (const auto& [label, text] : out.trace.panelTexts)
        EXPECT_FALSE(text.empty()) << label;
}

TEST(LinkSession, RefusesInputThatCannotBeCalculatedAndKeepsTheRecords)
{
    SKIP_WITHOUT_GEODATA();
    auto session = loadedSession(seaToCityLink());
    session->calculate({});
    // A copy, since a reference would follow later changes and the comparison at the end would
    // prove nothing.
    const TLinkResults before = session->linkResults();
    const double pBefore = session->climateData().p;

    TInputData close = seaToCityLink();
    close.latitude[2] = close.latitude[1] + 0.0003;  // about 33 m
    close.longitude[2] = close.longitude[1];
    // Both refused inputs carry this availability, so a climate record changed before the refusal
    // can show up in the comparison of p at the end.
    close.availabilityPercent = 50;
    session->inputData() = close;
    EXPECT_THROW(session->calculate({}), TavError);

    // Starts again from the good link, so that the frequency of station 2 is the cause of the
    // refusal and not the short distance above.
    TInputData badFrequency = seaToCityLink();
    badFrequency.frequencyGHz[2] = 60;
    badFrequency.availabilityPercent = 50;
    session->inputData() = badFrequency;
    // EXPECT_THROW would not give access to the message, and the text has to name the frequency.
    // ADD_FAILURE reports a missing exception without leaving the test, so the checks on the
    // records still run.
    try {
        session->calculate({});
        ADD_FAILURE() << "a frequency of 60 GHz was accepted";
    } catch (const TavError& e) {
        EXPECT_NE(std::string(e.what()).find("Частота"), std::string::npos) << e.what();
    }
    EXPECT_EQ(session->climateData().p, pBefore);
    EXPECT_EQ(session->linkResults().totalLossDb, before.totalLossDb);
}

TEST(LinkSession, WithoutZonesTheGridKeepsItsContents)
{
    SKIP_WITHOUT_GEODATA();
    auto session = loadedSession(seaToCityLink());
    session->zoneGrid().layGrid(1, 0, 1, 0);
    // A mark in one cell: without it the comparison could also pass if the calculation had laid
    // the same grid anew.
    session->zoneGrid().margin1.at(5, 5) = 7;
    const TZoneGrid before = session->zoneGrid();
    session->calculate({});
    EXPECT_EQ(session->zoneGrid().margin1, before.margin1);
    EXPECT_EQ(session->zoneGrid().gridLat, before.gridLat);
}

TEST(LinkSession, CalculationNeedsLoadedDatabases)
{
    // Built directly and not through loadedSession, so nothing has been loaded. The input itself
    // is the usual link.
    TLinkSession session(kGeoData);
    session.inputData() = seaToCityLink();
    EXPECT_THROW(session.calculate({}), TavError);
}

} // namespace
