// The interference of a small network on the real tile: the formula with the
// complete model's loss on the pair's own profile, the antenna pattern, the
// channel and polarisation rejections, the power sum, a lone link, and the
// pruning bound against the complete model on a table of paths.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <mutex>
#include <random>
#include <utility>
#include <vector>

#include "antenna/f699_pattern.h"
#include "base/angle_units.h"
#include "climate/complete_model_maps.h"
#include "core/model_distances.h"
#include "core/real_geodata.h"
#include "interference/interference_run.h"
#include "interference/loss_bound.h"
#include "propagation/complete2001.h"

namespace {

struct TCapturedPair {
    int interfererLine = 0, interfererStation = 0;
    double lossLongDb = 0, txAntennaLossDb = 0, rxAntennaLossDb = 0, fdrDb = 0, xpdDb = 0, interferenceDbm = 0;
};

struct TCapturedReceiver {
    std::string error;
    std::optional<double> interferenceDbm;
    double noiseDbm = 0, thresholdDegradationDb = 0;
    std::size_t evaluated = 0;
    std::vector<TCapturedPair> pairs;  // the listed ones
};

using TReceivers = std::map<std::pair<int, int>, TCapturedReceiver>;  // (line, direction)

constexpr TGeoPoint kVictim1{57.60, 11.90}, kVictim2{57.70, 11.95};
constexpr TGeoPoint kInterferer1{57.75, 11.80}, kInterferer2{57.65, 11.93};
constexpr TGeoPoint kThird1{57.58, 11.75}, kThird2{57.66, 11.70};

TInputData linkBetween(TGeoPoint a, TGeoPoint b, double f1, double f2) {
    TInputData in;
    in.latitude = {0, a.lat, b.lat};
    in.longitude = {0, a.lon, b.lon};
    in.frequencyGHz = {0, f1, f2};
    in.txPowerDbm = {0, 20, 20};
    in.antennaHeightM = {0, 30, 25};
    in.antennaGainDbi = {0, 35, 35};
    in.sensitivityDbm = {0, -80, -80};
    in.availabilityPercent = 99.99;
    in.polarisation = "V";
    in.stationName = {"", "a", "b"};
    in.spectrumWidthMHz = 28;
    return in;
}

// The victim link (line 2) and the interferer (line 3), whose station 2
// transmits on the victim's station 1 receive channel with an F.699 antenna
// aimed at it.
std::vector<TLinkRow> victimAndInterferer() {
    TInputData interferer = linkBetween(kInterferer1, kInterferer2, 18.0, 19.01);
    interferer.antennas[2].kind = TPatternKind::f699;
    interferer.antennas[2].azimuthDeg = pathAzimuths(kInterferer2, kVictim1).forwardRad * kDegPerRad;
    return {{2, {}, linkBetween(kVictim1, kVictim2, 18.0, 19.01), {}}, {3, {}, interferer, {}}};
}

TReceivers runRows(const std::vector<TLinkRow>& rows, const TInterferenceOptions& options = {}) {
    TLinkPlan plan;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        std::string error;
        plan.add(k, rows[k].line, plannedArea(rows[k], false, error));
    }
    TReceivers receivers;
    std::mutex mutex;
    TInterferenceRun run;
    run.geoDataPath = kGeoData;
    run.threads = 2;
    run.options = options;
    run.rowText = [&](const TReceiverInterference& r) {
        TCapturedReceiver c{r.error, r.interferenceDbm, r.noiseDbm, r.thresholdDegradationDb, r.pairsEvaluated, {}};
        for (const TPairInterference& p : r.listed)
            c.pairs.push_back({p.interferer->line, p.interferer->station, p.lossLongDb, p.txAntennaLossDb,
                               p.rxAntennaLossDb, p.fdrDb, p.xpdDb, p.interferenceDbm});
        const std::scoped_lock lock(mutex);
        receivers[{r.line, r.direction}] = c;
        return TReceiverText{{"", true, false}, ""};
    };
    run.write = [](const std::string&) {};
    runInterference(plan, plan, [&rows](const TPlannedLink& link) { return rows[link.position]; }, run);
    return receivers;
}

// The victim's station 1, receiving station 2 (direction 21), and its one pair.
TCapturedPair onlyPair(const TReceivers& receivers) {
    const TCapturedReceiver& r = receivers.at({2, 2});
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.evaluated, 1u);
    EXPECT_EQ(r.pairs.size(), 1u);
    return r.pairs.at(0);
}

// Lb of the complete model on the profile of the path from `tx` to `rx`, made
// as for a link between them, with the climate of such a link.
// The tile and the maps, read once for the test program.
struct TLoadedData {
    THeightMap map = hgtMap(kGeoData, kArea);
    TClimateMaps climateMaps = readClimateMaps(kGeoData);
    TCompleteModelMaps completeMaps = readCompleteModelMaps(kGeoData);
};

const TLoadedData& loadedData() {
    static const TLoadedData data;
    return data;
}

double completeLossDb(TGeoPoint tx, TGeoPoint rx, const TInputData& victim, double timePercent, double f, double hg1,
                      double hg2, double gt, double gr) {
    const auto& [map, climateMaps, completeMaps] = loadedData();
    TInputData pair = victim;
    pair.latitude = {0, tx.lat, rx.lat};
    pair.longitude = {0, tx.lon, rx.lon};
    pair.availabilityPercent = timePercent;
    TPathProfile profile;
    newProfile(profile, map, tx, rx, pair, {.computeAzimuths = true});
    std::vector<double> dist;
    fillModelDistancesKm(dist, profile.lengthKm, profile.intervals);
    TP2001Workspace work;
    return complete2001(geoClim(pair, climateMaps), {climateMaps, completeMaps}, dist, profile.total, profile.zone, f,
                        hg1, hg2, "V", {{tx.lat, tx.lon}, {rx.lat, rx.lon}, gt, gr}, work)
        .Lb;
}

TEST(ReceiverInterference, IsTheFormulaWithTheCompleteModelOnThePairsProfile) {
    SKIP_WITHOUT_GEODATA();
    const TProcessWorkFolder ownFolder;
    const std::vector<TLinkRow> rows = victimAndInterferer();
    const TCapturedPair p = onlyPair(runRows(rows));
    EXPECT_EQ(p.interfererLine, 3);
    EXPECT_EQ(p.interfererStation, 2);
    EXPECT_NEAR(p.txAntennaLossDb, 0, 0.01) << "aimed at the victim";
    EXPECT_EQ(p.rxAntennaLossDb, 0) << "the victim's antenna has no pattern";
    const double lossDb = completeLossDb(kInterferer2, kVictim1, *rows[0].input, 20, 19.01, 25, 30,
                                         35 - p.txAntennaLossDb, 35 - p.rxAntennaLossDb);
    EXPECT_NEAR(p.lossLongDb, lossDb, 1e-9);
    EXPECT_NEAR(p.interferenceDbm, 20 + 35 - p.txAntennaLossDb - lossDb + 35 - p.rxAntennaLossDb, 1e-9);
}

TEST(ReceiverInterference, FollowsThePatternTheChannelAndThePolarisation) {
    SKIP_WITHOUT_GEODATA();
    const TProcessWorkFolder ownFolder;
    const std::vector<TLinkRow> rows = victimAndInterferer();
    const TCapturedPair aimed = onlyPair(runRows(rows));

    std::vector<TLinkRow> turned = rows;
    *turned[1].input->antennas[2].azimuthDeg += 30;
    const TCapturedPair away = onlyPair(runRows(turned));
    const double attenuationDb = f699AttenuationDb(f699Antenna(35), 30);
    EXPECT_NEAR(away.txAntennaLossDb - aimed.txAntennaLossDb, attenuationDb, 1e-9);
    // Lb itself moves only through the troposcatter coupling of the gains.
    EXPECT_NEAR(aimed.interferenceDbm - away.interferenceDbm,
                attenuationDb + (away.lossLongDb - aimed.lossLongDb), 1e-9);

    std::vector<TLinkRow> nextChannel = rows;
    nextChannel[0].input->frequencyGHz[2] = 19.038;  // the victim's station 1 receives one width higher
    const TCapturedPair adjacent = onlyPair(runRows(nextChannel));
    EXPECT_EQ(adjacent.fdrDb, 30);
    EXPECT_NEAR(aimed.interferenceDbm - adjacent.interferenceDbm, 30, 1e-9);

    std::vector<TLinkRow> crossPolar = rows;
    crossPolar[0].input->polarisation = "H";
    const TCapturedPair cross = onlyPair(runRows(crossPolar, {20, 0.01, 200, {30, 50, 27}}));
    EXPECT_EQ(cross.xpdDb, 27);
    EXPECT_NEAR(aimed.interferenceDbm - cross.interferenceDbm, 27, 1e-9);
}

TEST(ReceiverInterference, AggregateIsThePowerSumOfThePairs) {
    SKIP_WITHOUT_GEODATA();
    const TProcessWorkFolder ownFolder;
    std::vector<TLinkRow> rows = victimAndInterferer();
    rows.push_back({4, {}, linkBetween(kThird1, kThird2, 18.0, 19.01), {}});
    rows.back().input->antennas[2].azimuthDeg = pathAzimuths(kThird2, kVictim1).forwardRad * kDegPerRad;
    const TReceivers receivers = runRows(rows);
    const TCapturedReceiver& r = receivers.at({2, 2});
    ASSERT_EQ(r.pairs.size(), 2u) << "both interferers above N - 30 dB";
    double sum = 0;
    for (const TCapturedPair& p : r.pairs) sum += std::pow(10.0, p.interferenceDbm / 10);
    EXPECT_NEAR(*r.interferenceDbm, 10 * std::log10(sum), 1e-9);
    EXPECT_NEAR(r.thresholdDegradationDb,
                10 * std::log10(1 + std::pow(10.0, (*r.interferenceDbm - r.noiseDbm) / 10)), 1e-12);
}

TEST(ReceiverInterference, LoneLinkHasNoInterferers) {
    SKIP_WITHOUT_GEODATA();
    const TProcessWorkFolder ownFolder;
    TLinkRow lone = victimAndInterferer()[0];
    lone.input->noiseFigureDb[1] = 3;  // station 1's receiver; station 2 takes the default 6 dB
    const TReceivers receivers = runRows({lone});
    for (const int direction : {1, 2}) {
        const TCapturedReceiver& r = receivers.at({2, direction});
        EXPECT_EQ(r.error, "");
        EXPECT_FALSE(r.interferenceDbm);
        EXPECT_EQ(r.thresholdDegradationDb, 0);
        EXPECT_EQ(r.evaluated, 0u);
        EXPECT_NEAR(r.noiseDbm, -174 + 10 * std::log10(28e6) + (direction == 2 ? 3 : 6), 1e-12);
    }
}

TEST(ReceiverInterference, LinkWithoutSpectrumWidthIsRefusedNamingTheColumn) {
    SKIP_WITHOUT_GEODATA();
    const TProcessWorkFolder ownFolder;
    std::vector<TLinkRow> rows = victimAndInterferer();
    rows[1].input->spectrumWidthMHz = 0;
    const TReceivers receivers = runRows(rows);
    EXPECT_NE(receivers.at({3, 1}).error.find("spectrumWidthMHz"), std::string::npos);
    EXPECT_EQ(receivers.at({2, 2}).evaluated, 0u) << "a refused link transmits nothing";
}

TEST(ReceiverInterference, CoSitedPairTakesFreeSpaceBetweenTheAntennas) {
    SKIP_WITHOUT_GEODATA();
    const TProcessWorkFolder ownFolder;
    std::vector<TLinkRow> rows = victimAndInterferer();
    const TGeoPoint beside{kVictim1.lat + 0.0002, kVictim1.lon};  // 22 m north of the victim's station 1
    rows[1].input->latitude[2] = beside.lat;
    rows[1].input->longitude[2] = beside.lon;
    rows[1].input->antennas[2].azimuthDeg = pathAzimuths(beside, kVictim1).forwardRad * kDegPerRad;
    TInterferenceOptions options;
    options.shortPercent = options.longPercent;  // the same loss at both percentages
    const TCapturedPair p = onlyPair(runRows(rows, options));
    const double horizontalKm = pathLengthKm(beside, kVictim1);
    ASSERT_LT(horizontalKm, kCoSitedKm);
    // Free space over the straight line between the antennas: 5 m higher, plus the ground's own rise.
    EXPECT_GE(p.lossLongDb, 92.44 + 20 * std::log10(19.01) + 20 * std::log10(horizontalKm));
    EXPECT_LE(p.lossLongDb, 92.44 + 20 * std::log10(19.01) + 20 * std::log10(std::hypot(horizontalKm, 0.05)));
}

TEST(ReceiverInterference, PairWithASiteOffTheTerrainIsRefusedInItsRow) {
    SKIP_WITHOUT_GEODATA();
    const TProcessWorkFolder ownFolder;
    std::vector<TLinkRow> rows = victimAndInterferer();
    const TGeoPoint offTile{57.62, 12.02};  // tile N57E012, which the folder lacks
    rows[1].input->latitude[2] = offTile.lat;
    rows[1].input->longitude[2] = offTile.lon;
    rows[1].input->antennas[2].azimuthDeg = pathAzimuths(offTile, kVictim1).forwardRad * kDegPerRad;
    const TReceivers receivers = runRows(rows);
    const TCapturedReceiver& r = receivers.at({2, 2});
    EXPECT_NE(r.error.find("GeoData"), std::string::npos) << r.error;
    EXPECT_FALSE(r.interferenceDbm);
}

// Pruning leaves out only pairs below N - 30 dB: a network of one band on the
// tile lists the same pairs, with the same values, with and without it.
TEST(ReceiverInterference, PruningKeepsEveryPairAboveTheThreshold) {
    SKIP_WITHOUT_GEODATA();
    const TProcessWorkFolder ownFolder;
    std::mt19937 random(31);
    std::uniform_real_distribution<double> lat(57.15, 57.85), lon(11.25, 11.75), step(-0.1, 0.1);
    std::uniform_int_distribution<int> channel(0, 3);
    std::vector<TLinkRow> rows;
    for (int k = 0; k < 30; ++k) {
        const TGeoPoint a{lat(random), lon(random)}, b{a.lat + step(random), a.lon + 2 * step(random)};
        const double lowGHz = 17.727 + 0.028 * channel(random);
        TInputData in = linkBetween(a, b, lowGHz, lowGHz + 1.01);
        in.polarisation = k % 2 ? "V" : "H";
        in.antennas[1].kind = in.antennas[2].kind = TPatternKind::f699;
        rows.push_back({k + 2, {}, in, {}});
    }
    TInterferenceOptions full;
    full.prune = false;
    const TReceivers pruned = runRows(rows), reference = runRows(rows, full);
    std::size_t prunedPairs = 0, listed = 0;
    for (const auto& [receiver, r] : reference) {
        const TCapturedReceiver& p = pruned.at(receiver);
        ASSERT_EQ(r.error, "");
        ASSERT_EQ(p.error, "");
        ASSERT_EQ(p.pairs.size(), r.pairs.size());
        for (std::size_t k = 0; k < r.pairs.size(); ++k) {
            EXPECT_EQ(p.pairs[k].interfererLine, r.pairs[k].interfererLine);
            EXPECT_EQ(p.pairs[k].interferenceDbm, r.pairs[k].interferenceDbm);
        }
        prunedPairs += r.evaluated - p.evaluated;
        listed += r.pairs.size();
    }
    EXPECT_GT(prunedPairs, 0u);
    EXPECT_GT(listed, 0u);
}

// The bound lies below the complete model's loss on every path of a table of
// sites on the tile, at both percentages (short and long paths, sea and land).
TEST(LossBound, LiesBelowTheCompleteModelOnATableOfPaths) {
    SKIP_WITHOUT_GEODATA();
    const TProcessWorkFolder ownFolder;
    const std::vector<TGeoPoint> sites{{57.60, 11.70}, {57.72, 11.98}, {57.55, 11.65}, {57.75, 11.80},
                                       {57.651, 11.931}, {57.65, 11.93}, {57.58, 11.99}, {57.77, 11.66}};
    const TInputData link = linkBetween(sites[0], sites[1], 18, 18);
    for (const double f : {0.5, 6.0, 18.0, 38.0})
        for (const double timePercent : {20.0, 1.0, 0.01})
            for (const TGeoPoint tx : sites)
                for (const TGeoPoint rx : sites) {
                    const double d = pathLengthKm(tx, rx);
                    if (d < kCoSitedKm) continue;
                    const double bound = completeLossLowerBoundDb(
                        {d, f, timePercent, lowestCentreLatitudeDeg(tx.lat, rx.lat)});
                    const double lossDb = completeLossDb(tx, rx, link, timePercent, f, 10, 10, 35, 35);
                    EXPECT_LE(bound, lossDb) << f << " GHz, " << timePercent << " %, " << d << " km";
                }
}

// Synthetic paths that push sub-model 2 far below free space: horizons one
// step from both antennas, just above the direct ray, over land and over sea.
// The bound without the profile and the one with it stay below Lb.
TEST(LossBound, HoldsWhereHorizonsHugTheAntennas) {
    SKIP_WITHOUT_GEODATA();
    const auto& [map, climateMaps, completeMaps] = loadedData();
    TP2001Workspace work;
    for (const double d : {2.0, 20.0, 80.0, 200.0})
        for (const std::uint8_t zone : {std::uint8_t{1}, std::uint8_t{4}})
            for (const double timePercent : {20.0, 0.01}) {
                const int n = static_cast<int>(std::round(10 * d + 1));
                std::vector<double> dist, hgt(static_cast<std::size_t>(n) + 1, 0.0);
                fillModelDistancesKm(dist, d, n);
                // Antennas 10 m up; the first and last intermediate points rise to
                // 9.99 m, above the earth's bulge of the ray from one antenna to the other.
                hgt[1] = hgt[static_cast<std::size_t>(n) - 1] = 9.99;
                const std::vector<std::uint8_t> zones(hgt.size(), zone);
                TInputData pair = linkBetween({57.6, 11.7}, {57.6 + d / 111.2, 11.7}, 18, 18);
                pair.availabilityPercent = timePercent;
                const TClimateData climate = geoClim(pair, climateMaps);
                const TComplete2001Result r =
                    complete2001(climate, {climateMaps, completeMaps}, dist, hgt, zones, 18, 10, 10, "V",
                                 {{57.6, 11.7}, {57.6 + d / 111.2, 11.7}, 35, 35}, work);
                TLossBoundPath path{d, 18, timePercent, 57.6};
                EXPECT_LE(completeLossLowerBoundDb(path), r.Lb) << d << " km, zone " << int{zone} << ", " << timePercent;
                addProfileBounds(path, dist, hgt, 10, 10, climate);
                EXPECT_LE(completeLossLowerBoundDb(path), r.Lb) << d << " km, zone " << int{zone} << ", profile bounds";
            }
}

}  // namespace
