// Both communication zones on the real tile of the shared GeoData folder, with
// 1 and 2 worker threads: the 65 x 65 grid of the window (8,450 profiles and
// model evaluations) and the finest grid, 513 x 513 (526,338).
//
// BM_bothZonesOld is the way before: one zone after the other, each its own
// parallel loop, the fade depth by direct bisection, every profile point
// placed exactly and sampled into the full profile, the model's searches point
// by point. BM_bothZones (side, threads, way) is the engine's: one parallel
// loop over the cells of both grids, the factored exceedance with the settled
// secant, the model's searches on SIMD lanes, profile points placed by
// interpolation between exact points and sampled into the model's view only;
// its way `exactPoints` places every point exactly (the way before the
// interpolation) and `f699` puts F.699 antennas at both stations, for the cost
// of the pattern lookup. Goals on 2 threads: 65 x 65 below 70 ms (the old way
// about 140 ms), 513 x 513 below 2 s, the antennas adding less than 5 %, and 2
// threads at least 1.8 times as fast as 1 (BM_bothZonesSpeedUp).

#include <benchmark/benchmark.h>

#include <tbb/task_arena.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/comm_zones.h"
#include "core/link_session.h"
#include "propagation/point_lanes.h"

namespace {

const std::string kGeoData = TAV_SHARED_GEODATA;
constexpr TMapEdges kArea{57.78, 57.54, 12.04, 11.64};
constexpr std::array<TZoneStation, 2> kBoth{TZoneStation::station1, TZoneStation::station2};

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

// A session with the link calculated and the grid laid, or null (and the
// benchmark skipped) without the GeoData folder.
std::unique_ptr<TLinkSession> preparedSession(benchmark::State& state, int side)
{
    if (!std::filesystem::exists(kGeoData + "SRTM3/N57E011.hgt.zip")) {
        state.SkipWithError("the shared GeoData folder is absent");
        return nullptr;
    }
    auto session = std::make_unique<TLinkSession>(kGeoData);
    session->inputData() = seaToCityLink();
    session->hgtMap(kArea);
    session->calculate({});
    session->zoneGrid().layGrid(kArea.north, kArea.south, kArea.east, kArea.west, side);
    return session;
}

void reportCells(benchmark::State& state, int side, int threads, const char* way)
{
    const double cells = 2.0 * side * side;
    state.counters["cells/s"] = benchmark::Counter(cells * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    state.SetLabel(std::string(way) + ", " + std::to_string(side) + " x " + std::to_string(side) + ", " +
                   std::to_string(threads) + " thread(s)");
}

// Both zones in one parallel loop on `threads` threads, the engine's way
// unless `method` says otherwise.
void bothZones(const TLinkSession& session, int threads, TZoneCellMethod method = {})
{
    tbb::task_arena arena(threads);
    arena.execute([&] {
        benchmark::DoNotOptimize(zoneMargins(kBoth, session.zoneGrid(), session.heightMap(), session.inputData(),
                                             session.climateData(), {}, method));
    });
}

// The engine's ways to compute a cell, each benchmarked by BM_bothZones.
enum class TCellWay { engine, exactPoints, f699 };

void BM_bothZones(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    const auto way = static_cast<TCellWay>(state.range(2));
    auto session = preparedSession(state, side);
    if (!session)
        return;
    TZoneCellMethod method;
    const char* label = "new: one loop over both grids";
    if (way == TCellWay::exactPoints) {
        method.placement = TTrackPlacement::exact;
        label = "new fade, every point placed exactly";
    } else if (way == TCellWay::f699) {
        for (std::size_t station : {1u, 2u})
            session->inputData().antennas[station] = {TPatternKind::f699, "", {}, {}};
        label = "new, F.699 antennas at both stations";
    }
    for (auto _ : state)
        bothZones(*session, threads, method);
    reportCells(state, side, threads, label);
}

// The finest grid on 1 and then on 2 threads in one run: the time shown is
// that of 2 threads; the counters give both and the speed-up.
void BM_bothZonesSpeedUp(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    auto session = preparedSession(state, side);
    if (!session)
        return;
    const auto secondsOf = [&](int threads) {
        const auto start = std::chrono::steady_clock::now();
        bothZones(*session, threads);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        const double one = secondsOf(1), two = secondsOf(2);
        state.SetIterationTime(two);
        state.counters["one_thread_s"] = one;
        state.counters["two_threads_s"] = two;
        state.counters["speed_up"] = one / two;
    }
    reportCells(state, side, 2, "new: one loop over both grids");
}

void BM_bothZonesOld(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    auto session = preparedSession(state, side);
    if (!session)
        return;
    const TLaneLimit pointByPoint(1);
    tbb::task_arena arena(threads);
    for (auto _ : state)
        arena.execute([&] {
            for (TZoneStation station : kBoth)
                benchmark::DoNotOptimize(zoneMargins(std::span(&station, 1), session->zoneGrid(),
                                                     session->heightMap(), session->inputData(),
                                                     session->climateData(), {}, kReferenceCells));
        });
    reportCells(state, side, threads, "old: zone after zone, exact points, full profiles, point by point, direct bisection");
}

} // namespace

constexpr int kEngine = static_cast<int>(TCellWay::engine);
constexpr int kExactPoints = static_cast<int>(TCellWay::exactPoints);
constexpr int kF699 = static_cast<int>(TCellWay::f699);

BENCHMARK(BM_bothZonesOld)->Args({65, 1})->Args({65, 2})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_bothZones)->Args({65, 1, kEngine})->Args({65, 2, kEngine})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_bothZonesOld)->Args({513, 2})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_bothZones)->Args({65, 1, kExactPoints})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_bothZones)->Args({513, 2, kExactPoints})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_bothZones)->Args({513, 2, kEngine})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_bothZones)->Args({65, 1, kF699})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_bothZones)->Args({513, 2, kF699})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_bothZonesSpeedUp)->Arg(513)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();
