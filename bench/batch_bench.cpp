// Tables of links on the real tile N57E011, each run reading the climate maps
// and loading the terrain as the batch command and the network window do.
//  - BM_BatchTwentyThousandLinks: 20,000 links of 2-40 km, each loading the
//    area its path needs (a table without mapZoom, so all in one block of
//    tiles), on 2 threads, writing every row as CSV. Counters: links per
//    second of wall time (goal: at least 15,000) and tile-area loads per run
//    (goal: 1, the terrain loaded once for the area).
//  - BM_NetworkWindowThousandLinks: what "Рассчитать" of the network window
//    runs for 1,000 links of 10-30 km with their map views (mapZoom 11) on
//    all cores. Counter: seconds per network (goal: under 2 s on 2 cores).

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <random>

#include "network/batch_output.h"
#include "network/network_run.h"

namespace {

const std::string kGeoData = TAV_SHARED_GEODATA;
constexpr double kEarthRadiusKm = 6371;
constexpr double kDegPerRad = 180 / std::numbers::pi;

// The point `distanceKm` from (lat, lon) at `azimuthRad` on the sphere, degrees.
std::pair<double, double> destination(double latDeg, double lonDeg, double distanceKm, double azimuthRad) {
    const double phi = latDeg / kDegPerRad, delta = distanceKm / kEarthRadiusKm;
    const double phi2 = std::asin(std::sin(phi) * std::cos(delta) + std::cos(phi) * std::sin(delta) * std::cos(azimuthRad));
    const double dLambda = std::atan2(std::sin(azimuthRad) * std::sin(delta) * std::cos(phi),
                                      std::cos(delta) - std::sin(phi) * std::sin(phi2));
    return {phi2 * kDegPerRad, lonDeg + dLambda * kDegPerRad};
}

// `count` links of `minKm` to `maxKm` in any direction around midpoints well
// inside the tile: both stations and every path stay inside it.
std::vector<TLinkRow> linksOnTheTile(int count, double minKm, double maxKm) {
    std::mt19937 random(2001);
    std::uniform_real_distribution<double> lat(57.3, 57.7), lon(11.35, 11.65), km(minKm / 2, maxKm / 2),
        azimuth(0, 2 * std::numbers::pi);
    std::vector<TLinkRow> links;
    for (int k = 0; k < count; ++k) {
        TInputData in;
        const double midLat = lat(random), midLon = lon(random), halfKm = km(random), towards2 = azimuth(random);
        std::tie(in.latitude[1], in.longitude[1]) = destination(midLat, midLon, halfKm, towards2 + std::numbers::pi);
        std::tie(in.latitude[2], in.longitude[2]) = destination(midLat, midLon, halfKm, towards2);
        in.frequencyGHz = {0, 5.25, 6.4};
        in.txPowerDbm = {0, 30, 30};
        in.antennaHeightM = {0, 20, 30};
        in.antennaGainDbi = {0, 15, 15};
        in.sensitivityDbm = {0, -85, -85};
        in.availabilityPercent = 99.9;
        in.polarisation = k % 2 ? std::string("V") : std::string("H");
        in.mapZoom = 11;
        links.push_back({k + 2, {}, in, {}});
    }
    return links;
}

bool sharedTileFound(benchmark::State& state) {
    if (std::filesystem::exists(kGeoData + "SRTM3/N57E011.hgt.zip")) return true;
    state.SkipWithError(("the shared GeoData tile N57E011 is not at " + kGeoData).c_str());
    return false;
}

void BM_BatchTwentyThousandLinks(benchmark::State& state) {
    if (!sharedTileFound(state)) return;
    constexpr int kLinks = 20000;
    const std::vector<TLinkRow> links = linksOnTheTile(kLinks, 2, 40);
    const TBatchOutput output(TBatchFormat::csv, {});
    std::size_t bytes = 0;
    TNetworkRun run;
    run.geoDataPath = kGeoData;
    run.threads = 2;
    run.byMapZoom = false;
    run.rowText = output.rowText();
    run.write = [&bytes](const std::string& row) { bytes += row.size(); };
    TNetworkSummary summary;
    for (auto _ : state) summary = runNetwork(links, run);
    state.counters["links/s"] = benchmark::Counter(static_cast<double>(kLinks) * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    state.counters["loads"] = summary.areaLoads;
    state.counters["failed"] = static_cast<double>(summary.failed);
    state.SetLabel("20,000 links of 2-40 km, 2 threads (goal >= 15,000 links/s, 1 load)");
}

void BM_NetworkWindowThousandLinks(benchmark::State& state) {
    if (!sharedTileFound(state)) return;
    const std::vector<TLinkRow> links = linksOnTheTile(1000, 10, 30);
    TNetworkRun run;
    run.geoDataPath = kGeoData;
    run.rowText = [](const TLinkRow&, const TNetworkLinkOutput*, const std::string& status) {
        return TResultRow{{}, status == kLinkOkStatus};
    };
    run.write = [](const std::string&) {};
    TNetworkSummary summary;
    for (auto _ : state) summary = runNetwork(links, run);
    state.counters["s/network"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["failed"] = static_cast<double>(summary.failed);
    state.SetLabel("1,000 links of 10-30 km, map views, all cores (goal < 2 s on 2 cores)");
}

}  // namespace

BENCHMARK(BM_BatchTwentyThousandLinks)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_NetworkWindowThousandLinks)->Unit(benchmark::kMillisecond)->UseRealTime();
