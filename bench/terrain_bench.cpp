// Load time of the height map over the real tile N57E011 (one tile, and a
// 2 x 2-tile view whose three neighbours are missing), and the time of one
// path profile of 100 km.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "terrain/height_map.h"
#include "terrain/path_profile.h"

namespace {

const std::string kGeoData = TAV_SHARED_GEODATA;

bool realTilePresent(benchmark::State& state) {
    if (std::filesystem::exists(kGeoData + "SRTM3/N57E011.hgt.zip")) return true;
    state.SkipWithError(("the shared GeoData tile N57E011 is not at " + kGeoData).c_str());
    return false;
}

void runHgtMap(benchmark::State& state, const TMapEdges& view, const char* label) {
    if (!realTilePresent(state)) return;
    for (auto _ : state) {
        THeightMap map = hgtMap(kGeoData, view);
        benchmark::DoNotOptimize(map.height(256, 256));
    }
    state.SetLabel(label);
}

void BM_HgtMapOneTile(benchmark::State& state) {
    runHgtMap(state, {57.9, 57.1, 11.9, 11.1}, "one tile, 57.1-57.9 N 11.1-11.9 E (goal < 150 ms)");
}

void BM_HgtMapTwoByTwoTiles(benchmark::State& state) {
    runHgtMap(state, {58.5, 57.5, 12.5, 11.5}, "2 x 2 tiles, 57.5-58.5 N 11.5-12.5 E (goal < 500 ms)");
}

void BM_NewProfile100Km(benchmark::State& state) {
    if (!realTilePresent(state)) return;
    const THeightMap map = hgtMap(kGeoData, {58.5, 57.0, 12.9, 11.0});
    TInputData input;
    input.obstacles[0] = {10, 15, 20, 1};
    TPathProfile profile;
    // 101 km from the open sea south-west of Gothenburg across the coast.
    const TGeoPoint from{57.10, 11.10}, to{57.90, 11.90};
    for (auto _ : state) {
        auto azimuths = newProfile(profile, map, from, to, input, {true, true});
        benchmark::DoNotOptimize(azimuths);
        benchmark::DoNotOptimize(profile.total.data());
    }
    state.counters["lengthKm"] = profile.lengthKm;
    state.counters["points"] = profile.intervals + 1;
    state.SetLabel("one 100 km profile with azimuths and obstacles");
}

}  // namespace

BENCHMARK(BM_HgtMapOneTile)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_HgtMapTwoByTwoTiles)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_NewProfile100Km)->Unit(benchmark::kMicrosecond);
