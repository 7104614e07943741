// The interference of a network on real terrain. The shared GeoData folder
// holds one terrain tile (N57E011), so the network fills that tile's 1 x 1
// degree rather than a 1.5 x 1.5 degree area: 1,000 links of 5-25 km with
// their stations anywhere in it, a plan of one band (18 GHz: 8 channel pairs
// of 28 MHz, station 1 in the lower half, station 2 1,010 MHz higher), both
// polarisations, F.699 antennas of 30-40 dBi pointed along their links.
//  - BM_InterferenceThousandLinks: every receiver against every transmitter
//    of the other links (4 N (N - 1) pairs), on 2 threads. Counters: pairs per
//    second (all pairs, wall time), the share of the pairs tried by the bound
//    that it pruned, peak memory of the process (MiB), seconds per network
//    (goal: under 60 s on 2 cores) and CPU seconds of all threads per network
//    (on a busy machine half of it is what 2 quiet cores would take).
//  - BM_InterferenceReference: 150 links with the bound and without it (every
//    pair computed in full), the old way beside the new.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <random>

#include "interference/interference_run.h"

namespace {

const std::string kGeoData = TAV_SHARED_GEODATA;
constexpr double kKmPerDegree = 111.2;

TInputData plannedLink(std::mt19937& random) {
    std::uniform_real_distribution<double> lat(57.02, 57.98), lon(11.03, 11.97), km(5, 25),
        azimuth(0, 2 * std::numbers::pi);
    std::uniform_int_distribution<int> channel(0, 7), gainStep(0, 5), height(20, 40), polarisation(0, 1);
    TInputData in;
    for (;;) {
        in.latitude[1] = lat(random);
        in.longitude[1] = lon(random);
        const double lengthKm = km(random), towards = azimuth(random);
        in.latitude[2] = in.latitude[1] + lengthKm * std::cos(towards) / kKmPerDegree;
        in.longitude[2] = in.longitude[1] + lengthKm * std::sin(towards) /
                                                (kKmPerDegree * std::cos(in.latitude[1] * std::numbers::pi / 180));
        if (in.latitude[2] > 57.01 && in.latitude[2] < 57.99 && in.longitude[2] > 11.01 && in.longitude[2] < 11.99)
            break;
    }
    const double lowGHz = 17.727 + 0.028 * channel(random);
    in.frequencyGHz = {0, lowGHz, lowGHz + 1.01};
    in.txPowerDbm = {0, 18, 18};
    in.antennaHeightM = {0, static_cast<double>(height(random)), static_cast<double>(height(random))};
    const double gainDbi = 30 + 2 * gainStep(random);
    in.antennaGainDbi = {0, gainDbi, gainDbi};
    in.sensitivityDbm = {0, -75, -75};
    in.availabilityPercent = 99.99;
    in.polarisation = polarisation(random) ? "V" : "H";
    in.spectrumWidthMHz = 28;
    in.antennas[1].kind = in.antennas[2].kind = TPatternKind::f699;
    return in;
}

std::vector<TLinkRow> plannedNetwork(int count) {
    std::mt19937 random(2001);
    std::vector<TLinkRow> rows;
    for (int k = 0; k < count; ++k) rows.push_back({k + 2, {}, plannedLink(random), {}});
    return rows;
}

TInterferenceSummary runNetworkOnce(const std::vector<TLinkRow>& rows, bool prune) {
    TLinkPlan plan;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        std::string error;
        plan.add(k, rows[k].line, plannedArea(rows[k], false, error));
    }
    TInterferenceRun run;
    run.geoDataPath = kGeoData;
    run.threads = 2;
    run.options.prune = prune;
    run.rowText = [](const TReceiverInterference& r) { return TReceiverText{{{}, r.error.empty(), false}, {}}; };
    run.write = [](const std::string&) {};
    return runInterference(plan, plan, [&rows](const TPlannedLink& link) { return rows[link.position]; }, run);
}

rusage processUsage() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

double peakMemoryMiB() { return static_cast<double>(processUsage().ru_maxrss) / 1024; }

// CPU seconds of every thread of the process so far.
double processCpuSeconds() {
    const rusage u = processUsage();
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

bool sharedTileFound(benchmark::State& state) {
    if (std::filesystem::exists(kGeoData + "SRTM3/N57E011.hgt.zip")) return true;
    state.SkipWithError(("the shared GeoData tile N57E011 is not at " + kGeoData).c_str());
    return false;
}

void reportCounters(benchmark::State& state, int links, const TInterferenceSummary& s, double cpuSeconds) {
    state.counters["cpuS/network"] = cpuSeconds / static_cast<double>(state.iterations());
    const double pairs = 4.0 * links * (links - 1);
    state.counters["pairs/s"] =
        benchmark::Counter(pairs * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["s/network"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["evaluated"] = static_cast<double>(s.pairsEvaluated);
    state.counters["pruned%"] =
        100.0 * static_cast<double>(s.pairsPruned) / static_cast<double>(s.pairsPruned + s.pairsEvaluated);
    state.counters["peakMiB"] = peakMemoryMiB();
    state.counters["failed"] = static_cast<double>(s.failed);
}

void BM_InterferenceThousandLinks(benchmark::State& state) {
    if (!sharedTileFound(state)) return;
    constexpr int kLinks = 1000;
    const std::vector<TLinkRow> rows = plannedNetwork(kLinks);
    TInterferenceSummary summary;
    const double cpuStart = processCpuSeconds();
    for (auto _ : state) summary = runNetworkOnce(rows, true);
    const double cpuSeconds = processCpuSeconds() - cpuStart;
    reportCounters(state, kLinks, summary, cpuSeconds);
    state.SetLabel("1,000 links on tile N57E011 (1 x 1 degree), 2 threads (goal < 60 s)");
}

void BM_InterferenceReference(benchmark::State& state) {
    if (!sharedTileFound(state)) return;
    constexpr int kLinks = 150;
    const bool prune = state.range(0) != 0;
    const std::vector<TLinkRow> rows = plannedNetwork(kLinks);
    TInterferenceSummary summary;
    const double cpuStart = processCpuSeconds();
    for (auto _ : state) summary = runNetworkOnce(rows, prune);
    const double cpuSeconds = processCpuSeconds() - cpuStart;
    reportCounters(state, kLinks, summary, cpuSeconds);
    state.SetLabel(prune ? "150 links, pruned by the bound" : "150 links, every pair in full (reference)");
}

}  // namespace

BENCHMARK(BM_InterferenceReference)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_InterferenceThousandLinks)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
