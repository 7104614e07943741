// Speed of one evaluation of the propagation model, and the work the early stop
// of the fade-distribution bisection saves against the full N + 1 steps.
//
// Profiles (synthetic, deterministic): a 10 km land path of 101 intervals with
// vegetation, and a 100 km path of 1001 intervals; time percentages 0.5 % and
// 0.01 %. Counters: evaluations per second of CPU time on one thread,
// exceedance evaluations per inversion with the early stop and with the full
// run, and their ratio (goals: 10,000 per second on the 10 km path, at least
// 10 times fewer exceedance evaluations than the full run).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "propagation/all2001.h"
#include "propagation/fade_distribution.h"

namespace {

struct TProfile {
    std::vector<double> dist, hgt;
    std::vector<std::uint8_t> zone;
};

// Rolling terrain; with vegetation every inner point carries 15 m of forest
// on a third of the path (the ends stay on the ground, as the path profile
// leaves them).
TProfile syntheticProfile(double lengthKm, int intervals, double baseM, double reliefM, bool vegetation) {
    TProfile p;
    for (int i = 0; i <= intervals; ++i) {
        const double x = lengthKm * i / intervals;
        const double t = x / lengthKm;
        double h = baseM + reliefM * (0.5 + 0.3 * std::sin(9.1 * t) + 0.2 * std::sin(31.7 * t + 1.3));
        const bool inner = i > 0 && i < intervals;
        if (vegetation && inner && std::sin(17.0 * t) > 0.5) h += 15;
        p.dist.push_back(x);
        p.hgt.push_back(h);
        p.zone.push_back(4);
    }
    return p;
}

// A temperate continental climate (ITU maps near 55.75 N 37.6 E) for a time
// percentage below 50 %.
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

const TProfile& profileFor(int which) {
    static const TProfile shortPath = syntheticProfile(10, 101, 150, 60, true);
    static const TProfile longPath = syntheticProfile(100, 1001, 200, 250, false);
    return which == 0 ? shortPath : longPath;
}

constexpr double frequencyGHz = 13;
constexpr double percents[] = {0.5, 0.01};

void BM_all2001(benchmark::State& state) {
    const TProfile& p = profileFor(static_cast<int>(state.range(0)));
    const TClimateData climate = climateFor(percents[state.range(1)]);
    TP2001Workspace work;
    for (auto _ : state) {
        TP2001Result r = all2001(climate, p.dist, p.hgt, p.zone, frequencyGHz, 30, 25, "V", work);
        benchmark::DoNotOptimize(r);
    }
    // Work per inversion, early stop against the literal N + 1 steps.
    TP2001Context literal = work.context();
    literal.exceedanceCount = 0;
    fadeForPercent(literal, climate, TBisectionStop::afterAllSteps);
    const double early = work.context().exceedanceCount;
    const double full = literal.exceedanceCount;
    state.counters["evaluations_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate);
    state.counters["exceedance_early"] = early;
    state.counters["exceedance_full"] = full;
    state.counters["full_to_early"] = full / early;
    state.SetLabel(std::string(state.range(0) == 0 ? "10 km, 101 intervals, vegetation" : "100 km, 1001 intervals") +
                   (state.range(1) == 0 ? ", p = 0.5 %" : ", p = 0.01 %"));
}

}  // namespace

BENCHMARK(BM_all2001)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);
