// Speed of one evaluation of the propagation model, today's way of finding the
// fade depth (direct exceedance, bisection until the midpoint repeats) beside
// the model's (factored exceedance, bracketed replay of the same bisection).
//
// BM_all2001RealPath: the 20 km land path across Gothenburg on the real tile
// (about 200 points, 5 GHz, time percentages 1 % and 0.01 %); counters are
// evaluations per second on one thread (goal 60,000, the old way about
// 36,000) and exceedance evaluations of the inversion.
// BM_complete2001RealPath: the complete model (sub-models 1 to 4 combined) on
// the same path beside sub-model 1 alone, at 1 % and 0.01 % (goal: the complete
// call at most twice sub-model 1's time).
// BM_troposcatterFading: the troposcatter segments' fades, the factored rain
// exceedance beside the direct form (the same fades).
// BM_exceedancePerInversion: exceedance evaluations per inversion averaged
// over a table of synthetic paths, frequencies and time percentages (goal 25),
// each search starting where the one before ended, as in a zone; the settled
// secant of zone cells beside the replay of links.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "climate/complete_model_maps.h"
#include "climate/geo_clim.h"
#include "core/link_session.h"
#include "core/model_distances.h"
#include "propagation/all2001.h"
#include "propagation/complete2001.h"
#include "propagation/fade_distribution.h"
#include "propagation/troposcatter_fading.h"

namespace {

const std::string kGeoData = TAV_SHARED_GEODATA;

constexpr TFadeMethod kMethods[] = {kDirectBisection, TFadeMethod{},
                                    TFadeMethod{TExceedanceForm::factored, TFadeSearch::settledSecant}};

const char* methodLabel(std::int64_t method) {
    const char* labels[] = {"old: direct, bisection", "new: factored, bracketed replay",
                            "zone cells: factored, settled secant"};
    return labels[method];
}

struct TRealPath {
    std::vector<double> dist, hgt;
    std::vector<std::uint8_t> zone;
    TClimateData climate;
};

// From Mölndal north across Gothenburg to Angered: land all the way.
TRealPath realLandPath(double availabilityPercent) {
    TLinkSession session(kGeoData);
    TInputData& in = session.inputData();
    in.latitude = {0, 57.62, 57.80};
    in.longitude = {0, 11.98, 11.98};
    in.frequencyGHz = {0, 5, 5};
    in.availabilityPercent = availabilityPercent;
    session.hgtMap({57.85, 57.55, 12.1, 11.85});
    session.geoClim();
    session.newProfile({in.latitude[1], in.longitude[1]}, {in.latitude[2], in.longitude[2]});
    const TPathProfile& profile = session.pathProfile();
    TRealPath path;
    fillModelDistancesKm(path.dist, profile.lengthKm, profile.intervals);
    path.hgt = profile.total;
    path.zone = profile.zone;
    path.climate = session.climateData();
    return path;
}

void BM_all2001RealPath(benchmark::State& state) {
    if (!std::filesystem::exists(kGeoData + "SRTM3/N57E011.hgt.zip")) {
        state.SkipWithError("the shared GeoData folder is absent");
        return;
    }
    const bool onePercent = state.range(0) == 0;
    const TRealPath path = realLandPath(onePercent ? 99 : 99.99);
    const TFadeMethod method = kMethods[state.range(1)];
    TP2001Workspace work;
    for (auto _ : state) {
        // Every call as the first on this path: no start from the call before.
        work.fadeStart() = {};
        TP2001Result r = all2001(path.climate, path.dist, path.hgt, path.zone, 5, 20, 20, "V", work, method);
        benchmark::DoNotOptimize(r);
    }
    state.counters["evaluations_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["exceedance_evaluations"] = work.context().exceedanceCount;
    state.counters["points"] = static_cast<double>(path.dist.size());
    state.SetLabel(std::string(onePercent ? "p = 1 %, " : "p = 0.01 %, ") + methodLabel(state.range(1)));
}

void BM_complete2001RealPath(benchmark::State& state) {
    if (!std::filesystem::exists(kGeoData + "SRTM3/N57E011.hgt.zip") ||
        !std::filesystem::exists(kGeoData + "ITU/TropoClim.txt")) {
        state.SkipWithError("the shared GeoData folder or the complete model's maps are absent");
        return;
    }
    const bool onePercent = state.range(0) == 0;
    const bool complete = state.range(1) == 1;
    const TRealPath path = realLandPath(onePercent ? 99 : 99.99);
    const TClimateMaps climateMaps = readClimateMaps(kGeoData);
    const TCompleteModelMaps completeMaps = readCompleteModelMaps(kGeoData);
    const TCompleteEnds ends{{57.62, 11.98}, {57.80, 11.98}, 30, 30};
    TP2001Workspace work;
    for (auto _ : state) {
        work.fadeStart() = {};
        if (complete) {
            TComplete2001Result r = complete2001(path.climate, {climateMaps, completeMaps}, path.dist, path.hgt,
                                                 path.zone, 5, 20, 20, "V", ends, work);
            benchmark::DoNotOptimize(r);
        } else {
            TP2001Result r = all2001(path.climate, path.dist, path.hgt, path.zone, 5, 20, 20, "V", work);
            benchmark::DoNotOptimize(r);
        }
    }
    state.counters["evaluations_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(std::string(onePercent ? "p = 1 %, " : "p = 0.01 %, ") +
                   (complete ? "complete model (sub-models 1-4)" : "sub-model 1 alone (all2001)"));
}

// The fades of the two troposcatter segments over a table of climates and time
// percentages: the factored rain exceedance (the model's) beside the direct
// form (its reference, the same fades).
void BM_troposcatterFading(benchmark::State& state) {
    const TExceedanceForm form = state.range(0) == 0 ? TExceedanceForm::direct : TExceedanceForm::factored;
    const TRainClimate climates[] = {{60, 2000, 0.5, 4.5}, {8, 600, 0.2, 2.4}};
    const double percents[] = {0.01, 0.1, 1, 10};
    for (auto _ : state)
        for (const TRainClimate& climate : climates)
            for (double q : percents) {
                TTroposcatterFading x =
                    troposcatterFading(13, "V", q, 150, {climate, 150, 2500, 60}, {climate, 40, 2500, 90}, form);
                benchmark::DoNotOptimize(x);
            }
    state.SetLabel(form == TExceedanceForm::direct ? "direct rain exceedance (reference)" : "factored (the model's)");
}

struct TProfile {
    std::vector<double> dist, hgt;
    std::vector<std::uint8_t> zone;
};

// Rolling terrain (deterministic), land or sea.
TProfile syntheticProfile(double lengthKm, int intervals, double baseM, double reliefM, std::uint8_t zone) {
    TProfile p;
    for (int i = 0; i <= intervals; ++i) {
        const double t = static_cast<double>(i) / intervals;
        p.dist.push_back(lengthKm * t);
        p.hgt.push_back(baseM + reliefM * (0.5 + 0.3 * std::sin(9.1 * t) + 0.2 * std::sin(31.7 * t + 1.3)));
        p.zone.push_back(zone);
    }
    return p;
}

// A temperate continental climate (ITU maps near 55.75 N 37.6 E).
TClimateData climateFor(double p) {
    const double dnMedian = 38.13221111111111, dnSubSlope = 6.859955555555555;
    TClimateData c;
    c.p = p;
    c.availAdj = 100 - p;
    c.midLat = 55.75;
    c.midLon = 37.6;
    c.pr6 = 33.47728395061728;
    c.mt = 483.3975308641976;
    c.betaRain = 0.26406913580246916;
    c.h0 = 2.3771555555555555;
    c.rhoSur = 4.1882222222222225;
    c.dN65m = -268.0911111111111;
    c.ae = 1000247 / (157 - dnMedian);
    c.cp = (157 - dnMedian - dnSubSlope * std::log10(p / 50)) / 1000247;
    c.ap = 1 / c.cp;
    return c;
}

void BM_exceedancePerInversion(benchmark::State& state) {
    const TFadeMethod method = kMethods[state.range(0)];
    const std::vector<TProfile> profiles{
        syntheticProfile(2, 21, 100, 20, 4),      syntheticProfile(10, 101, 150, 60, 4),
        syntheticProfile(30, 301, 0, 0, 1),       syntheticProfile(50, 501, 100, 400, 4),
        syntheticProfile(100, 1001, 200, 250, 4),
    };
    const double frequencies[] = {0.4, 2, 6, 13, 23, 38};
    const double percents[] = {40, 10, 1, 0.1, 0.01, 0.001};
    TP2001Workspace work;
    double evaluations = 0, inversions = 0;
    for (auto _ : state) {
        evaluations = inversions = 0;
        for (const TProfile& p : profiles)
            for (double f : frequencies)
                for (double percent : percents) {
                    all2001(climateFor(percent), p.dist, p.hgt, p.zone, f, 30, 25, "V", work, method);
                    evaluations += work.context().exceedanceCount;
                    ++inversions;
                }
    }
    state.counters["exceedance_per_inversion"] = evaluations / inversions;
    state.counters["inversions"] = inversions;
    state.SetLabel(methodLabel(state.range(0)));
}

}  // namespace

BENCHMARK(BM_all2001RealPath)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_complete2001RealPath)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_troposcatterFading)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_exceedancePerInversion)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
