// Rain preparation: melting-layer multiplier, specific-attenuation
// coefficients, rain-free cases, the rain-height buckets and Fwvr.

#include "propagation/rain_prep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "p2001_fixture.h"

using namespace p2001test;

namespace {

// A context with only what rainPrep reads: d, f, pol.
struct TRainRun {
    TP2001Context c;
    TP2001Result r;
};

TRainRun runRain(const TClimateData& climate, double d, double f, const char* pol, double hlo, double hhi) {
    TRainRun run;
    run.c.d = d;
    run.c.f = f;
    run.c.pol = pol;
    rainPrep(run.c, climate, hlo, hhi, run.r);
    return run;
}

double bucketProbabilitySum(const TP2001Context& c) {
    double sum = 0;
    for (int k = 1; k <= c.count; ++k) sum += c.P[k];
    return sum;
}

// Mean rain height of the temperate climate: 1000 h0 + 360 m.
const double hR = 1000 * temperateClimate(99.9).h0 + 360;

}  // namespace

TEST(MeltingGamma, KnownValues) {
    struct TCase {
        double dh, gamma, tolerance;
    };
    const std::vector<TCase> cases = {
        {0, 0, 0}, {-100, 2.31, 0.005}, {-300, 3.41, 0.005}, {-600, 1.82, 0.005}, {-1200, 1.03, 0.005},
    };
    for (const TCase& tc : cases) EXPECT_NEAR(meltingGamma(tc.dh), tc.gamma, tc.tolerance) << tc.dh;
}

TEST(RainPrep, CoefficientsAt10GHzOnAHorizontalPath) {
    const TClimateData climate = temperateClimate(99.9);
    const TRainRun h = runRain(climate, 10, 10, "H", 100, 100);
    EXPECT_NEAR(h.c.k, 0.01217, 5e-6);
    EXPECT_NEAR(h.c.alpha, 1.2571, 5e-5);
    const TRainRun v = runRain(climate, 10, 10, "V", 100, 100);
    EXPECT_NEAR(v.c.k, 0.01129, 5e-6);
    EXPECT_NEAR(v.c.alpha, 1.2156, 5e-5);
    // Only exactly "V" is vertical.
    for (const char* pol : {"v", "", "h"}) {
        const TRainRun other = runRain(climate, 10, 10, pol, 100, 100);
        EXPECT_EQ(other.c.k, h.c.k) << '"' << pol << '"';
        EXPECT_EQ(other.c.alpha, h.c.alpha) << '"' << pol << '"';
    }
}

TEST(RainPrep, CoefficientsAreContinuousAt1GHz) {
    const TClimateData climate = temperateClimate(99.9);
    for (const char* pol : {"H", "V"}) {
        const TRainRun at = runRain(climate, 10, 1.0, pol, 100, 300);
        const TRainRun above = runRain(climate, 10, 1.0 + 1e-9, pol, 100, 300);
        EXPECT_NEAR(above.c.k / at.c.k, 1.0, 1e-8) << pol;
        EXPECT_NEAR(above.c.alpha, at.c.alpha, 1e-8) << pol;
        // Below 1 GHz alpha keeps its 1 GHz value and k scales with f.
        const TRainRun below = runRain(climate, 10, 0.5, pol, 100, 300);
        EXPECT_EQ(below.c.alpha, at.c.alpha) << pol;
        EXPECT_EQ(below.c.k, 0.5 * at.c.k) << pol;
    }
}

TEST(RainPrep, RainFreeCases) {
    struct TCase {
        std::string name;
        TClimateData climate;
        double hlo;
    };
    TClimateData noPr6 = temperateClimate(99.9);
    noPr6.pr6 = 0;
    TClimateData convectiveOnly = temperateClimate(99.9);
    convectiveOnly.betaRain = 1;
    TClimateData noRainfall = temperateClimate(99.9);
    noRainfall.mt = 0;
    const std::vector<TCase> cases = {
        {"pr6 = 0", noPr6, 100},
        {"no stratiform rain (betaRain = 1)", convectiveOnly, 100},
        {"no rainfall (mt = 0)", noRainfall, 100},
        {"rain height 2400 m below the lower antenna", temperateClimate(99.9), hR + 2400},
    };
    for (const TCase& tc : cases) {
        const TRainRun run = runRain(tc.climate, 20, 15, "H", tc.hlo, tc.hlo + 50);
        EXPECT_FALSE(run.c.rain) << tc.name;
        EXPECT_EQ(run.c.Prain, 0.0) << tc.name;
        EXPECT_EQ(run.r.rainVapourWeight, 0.0) << tc.name;
    }
    // Just below that height the highest level still rains on the path.
    EXPECT_TRUE(runRain(temperateClimate(99.9), 20, 15, "H", hR + 2399.9, hR + 2450).c.rain);
}

TEST(RainPrep, PathFarBelowTheMeltingLayerHasOneFullBucket) {
    // hR - 2400 >= hhi + 1200: every level is below the melting layer.
    const TRainRun run = runRain(temperateClimate(99.9), 20, 15, "H", 0, hR - 3600);
    ASSERT_TRUE(run.c.rain);
    EXPECT_EQ(run.c.count, 1);
    EXPECT_EQ(run.c.G[1], 1.0);
    EXPECT_NEAR(run.c.P[1], 1.0, 1e-15);
}

TEST(RainPrep, LevelsBelowTheLowerAntennaAreSkipped) {
    // The lower antenna sits 50 m above level 10 (hR - 1500): levels 1..10 are
    // skipped and level 11, the first that the path crosses, fills bucket 1.
    const double hlo = hR - 1500 + 50;
    const TRainRun run = runRain(temperateClimate(99.9), 20, 15, "H", hlo, hlo + 100);
    ASSERT_TRUE(run.c.rain);
    EXPECT_EQ(run.c.P[1], 0.010808);  // level 11
    EXPECT_GT(run.c.G[1], 0.0);
    // Every level from 11 up enters exactly one bucket.
    double expected = 0;
    const double table[] = {0.010808, 0.013346, 0.016225, 0.019419, 0.022881, 0.026542, 0.030312,
                            0.034081, 0.037724, 0.04111,  0.044104, 0.046583, 0.048439, 0.049589};
    for (double v : table) expected += v;
    expected += 0.049978 + (1 - 0.049978) / 2;  // level 25 and the upper half
    EXPECT_NEAR(bucketProbabilitySum(run.c), expected, 1e-12);
}

TEST(RainPrep, CrossingLevelsGetOwnBucketsAndProbabilitiesNeverExceedOne) {
    const TClimateData climate = temperateClimate(99.9);
    for (double hlo : {0.0, 500.0, 1500.0, 2500.0, 3500.0}) {
        for (double rise : {0.0, 30.0, 450.0, 2000.0}) {
            const TRainRun run = runRain(climate, 30, 20, "V", hlo, hlo + rise);
            if (!run.c.rain) continue;
            EXPECT_GE(run.c.count, 1);
            EXPECT_LE(run.c.count, rainBuckets);
            EXPECT_LE(bucketProbabilitySum(run.c), 1.0 + 1e-12) << hlo << " " << rise;
            for (int k = 1; k <= run.c.count; ++k) {
                EXPECT_GT(run.c.P[k], 0.0);
                EXPECT_GT(run.c.G[k], 0.0);
                EXPECT_LT(run.c.G[k], 3.54);  // at most the peak of the melting layer, 3.53 near -250 m
            }
        }
    }
}

TEST(RainPrep, HorizontalPathInOneSliceTakesTheMultiplierAtItsHeight) {
    // Both antennas at hR + 2350 m: only level 49 (hR + 2400) rains, and the
    // path lies 50 m below it, inside its first 100 m slice.
    const double h = hR + 2350;
    const TRainRun run = runRain(temperateClimate(99.9), 20, 15, "H", h, h);
    ASSERT_TRUE(run.c.rain);
    EXPECT_EQ(run.c.count, 1);
    EXPECT_NEAR(run.c.G[1], meltingGamma(-50), 1e-12);
    EXPECT_EQ(run.c.P[1], 0.000555);
}

TEST(RainPrep, PathLengthLimits) {
    const TClimateData climate = temperateClimate(99.9);
    const TRainRun longPath = runRain(climate, 450, 15, "H", 100, 100);
    const TRainRun limit = runRain(climate, 300, 15, "H", 100, 100);
    EXPECT_EQ(longPath.c.drain, 300.0);
    EXPECT_EQ(longPath.c.Kmod, limit.c.Kmod);
    EXPECT_EQ(longPath.c.alphamod, limit.c.alphamod);
    const TRainRun shortPath = runRain(climate, 0.4, 15, "H", 100, 100);
    const TRainRun oneKm = runRain(climate, 1.0, 15, "H", 100, 100);
    EXPECT_EQ(shortPath.c.drain, 0.4);
    EXPECT_EQ(shortPath.c.Kmod, oneKm.c.Kmod);
    EXPECT_EQ(shortPath.c.alphamod, oneKm.c.alphamod);
}

TEST(RainPrep, RainVapourWeightGrowsAsTheTimePercentageFalls) {
    double previous = -1;
    for (double availability : {90.0, 99.0, 99.9, 99.99, 99.999}) {
        const TRainRun run = runRain(temperateClimate(availability), 20, 15, "H", 100, 150);
        ASSERT_TRUE(run.c.rain);
        EXPECT_GT(run.r.rainVapourWeight, previous) << availability;
        previous = run.r.rainVapourWeight;
    }
    EXPECT_GT(previous, 0.5);
}

TEST(RainPrep, AntennasFarOutsideTheMeltingLayerKeepTheSliceIndexInRange) {
    // Regression: the slice index of heights 1e12 m from the rain height
    // overflowed int. A path rising from far below the layer spends almost
    // all of its height range below it (G near 1); a path rising far above
    // it spends almost none of it in the rain (G near 0).
    const TClimateData climate = temperateClimate(99.9);
    const TRainRun fromBelow = runRain(climate, 20, 15, "H", -1e12, hR);
    ASSERT_TRUE(fromBelow.c.rain);
    for (int k = 1; k <= fromBelow.c.count; ++k) EXPECT_NEAR(fromBelow.c.G[k], 1.0, 1e-6) << k;
    const TRainRun toAbove = runRain(climate, 20, 15, "H", 0, 1e12);
    ASSERT_TRUE(toAbove.c.rain);
    for (int k = 1; k <= toAbove.c.count; ++k) {
        EXPECT_GE(toAbove.c.G[k], 0.0) << k;
        EXPECT_LT(toAbove.c.G[k], 1e-6) << k;
    }
}
