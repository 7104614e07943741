// The cost of one communication zone (4225 profiles and model evaluations) on
// the real tile of the shared GeoData folder, with 1 and 2 worker threads.
// Prints the zone's time and the cells evaluated per second.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/comm_zones.h"
#include "core/link_session.h"

namespace {

const std::string kGeoData = TAV_SHARED_GEODATA;
constexpr TMapEdges kArea{57.78, 57.54, 12.04, 11.64};

TInputData seaToCityLink()
{
    TInputData in;
    in.polarisation.push_back('H');  // a literal assigned here trips a false -Wrestrict of GCC 12
    in.latitude = {0, 57.60, 57.72};
    in.longitude = {0, 11.70, 11.98};
    in.frequencyGHz = {0, 5.25, 6.4};
    in.txPowerDbm = {0, 30, 30};
    in.antennaHeightM = {0, 12, 30};
    in.antennaGainDbi = {0, 15, 15};
    in.sensitivityDbm = {0, -85, -85};
    in.availabilityPercent = 99.5;
    return in;
}

void zoneOfStation1(benchmark::State& state)
{
    if (!std::filesystem::exists(kGeoData + "SRTM3/N57E011.hgt.zip")) {
        state.SkipWithError("the shared GeoData folder is absent");
        return;
    }
    TLinkSession session(kGeoData);
    session.setThreadCount(static_cast<int>(state.range(0)));
    session.inputData() = seaToCityLink();
    session.hgtMap(kArea);
    session.calculate({});
    session.zoneGrid().layGrid(kArea.north, kArea.south, kArea.east, kArea.west);
    for (auto _ : state)
        benchmark::DoNotOptimize(session.commZone1());
    state.counters["cells/s"] = benchmark::Counter(static_cast<double>(kZoneGridSide * kZoneGridSide) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
    state.SetLabel(std::to_string(state.range(0)) + " thread(s), 4225 cells per zone");
}

BENCHMARK(zoneOfStation1)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
