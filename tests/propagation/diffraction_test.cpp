// Diffraction: knife-edge loss, Bullington construction, spherical-earth loss
// over land and sea, and the receiver horizon index it leaves.

#include "propagation/diffraction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "p2001_fixture.h"
#include "propagation/path_preparation.h"

using namespace p2001test;

namespace {

TP2001Context& prepared(TP2001Workspace& work, const TProfile& p, const TClimateData& climate, double f,
                        double hg1, double hg2, const char* pol = "H") {
    TP2001Context& c = work.startEvaluation(p.dist, p.hgt, p.zone, pol);
    preparePath(c, climate, f, hg1, hg2);
    return c;
}

double pathDiffraction(TP2001Context& c, const TClimateData& climate) {
    return diffLoss(c, climate, climate.ap, c.hte, c.hre);
}

}  // namespace

TEST(KnifeEdgeLoss, KnownValues) {
    struct TCase {
        double nu, J, tolerance;
    };
    const std::vector<TCase> cases = {
        {-5.0, 0.0, 0.0},
        {-0.78, 0.0, 0.0},
        {-0.78 + 1e-9, 0.0040, 1e-4},                       // barely above the threshold
        {0.0, 6.9 + 20 * std::log10(std::sqrt(1.01) - 0.1), 1e-12},  // about 6.03 dB
        {0.0, 6.03, 0.005},
        {1.0, 13.93, 0.005},
        {2.0, 19.04, 0.005},
    };
    for (const TCase& tc : cases) EXPECT_NEAR(knifeEdgeLoss(tc.nu), tc.J, tc.tolerance) << "nu " << tc.nu;
}

TEST(DiffLoss, ClearLineOfSightHasNoLoss) {
    TP2001Workspace work;
    const TClimateData climate = temperateClimate(99.9);
    TP2001Context& c = prepared(work, flatProfile(51, 5.0, 100.0), climate, 10, 60, 60);
    EXPECT_EQ(pathDiffraction(c, climate), 0.0);
}

TEST(DiffLoss, SingleKnifeEdgeMatchesTheBullingtonFormula) {
    // 10 km at 1 GHz over flat ground with a 100 m spike in the middle and 10 m
    // antennas: clearance 100 + 500 cp 25 - 10 = 91.71685 m, nu = clearance *
    // sqrt(0.002 * 10 / (lambda * 25)) = 4.73788, J = 26.34622,
    // Lbulla = J + (1 - exp(-J/6)) * 10.2.
    // The smooth-earth path is clear, so Ld = Lbulla.
    TP2001Workspace work;
    const TClimateData climate = temperateClimate(99.9);
    TProfile p = flatProfile(101, 10.0, 0.0);
    p.hgt[50] = 100;
    TP2001Context& c = prepared(work, p, climate, 1.0, 10, 10);
    EXPECT_NEAR(pathDiffraction(c, climate), 36.419865, 1e-6);
}

TEST(DiffLoss, ObstructedPathTakesTheReceiverHorizonFromTheBullingtonConstruction) {
    TP2001Workspace work;
    TClimateData climate = temperateClimate(99.9);
    climate.cp = 0;  // flat Earth for the real profile: the slopes are exact
    // hts = hrs = 0; receiver-side slopes (h - 0) / (3 - x): point 1 gives
    // 4 / 2 = 2, point 2 gives 2 / 1 = 2; the tie keeps point 1.
    const TProfile p{{0, 1, 2, 3}, {-10, 4, 2, -10}, {4, 4, 4, 4}};
    TP2001Context& c = prepared(work, p, climate, 1.0, 10, 10);
    c.ilr = 99;
    pathDiffraction(c, climate);
    EXPECT_EQ(c.ilr, 1);

    // A clear path leaves the driver's horizon index alone.
    TP2001Context& clear = prepared(work, flatProfile(11, 1.0, 0.0), climate, 1.0, 30, 30);
    clear.ilr = 7;
    pathDiffraction(clear, climate);
    EXPECT_EQ(clear.ilr, 7);
}

TEST(DiffLoss, SmoothEarthBeyondTheHorizonWeighsLandAndSeaBySeaFraction) {
    // 100 km over a flat surface with 10 m antennas: well beyond the smooth-earth
    // horizon, where the spherical-earth loss exceeds the Bullington loss of the
    // same smooth surface, so Ld is the first-term loss for the surface mix.
    TP2001Workspace work;
    const TClimateData climate = temperateClimate(99.9);
    for (double f : {0.1, 2.0, 20.0}) {
        for (const char* pol : {"H", "V"}) {
            TP2001Context& c = prepared(work, flatProfile(1001, 100.0, 0.0), climate, f, 10, 10, pol);
            ASSERT_EQ(c.hte, 10.0);
            ASSERT_EQ(c.hre, 10.0);
            const double landLoss = sphFirstTerm(c, climate.ap, f, 22, 0.003, 10, 10);
            const double seaLoss = sphFirstTerm(c, climate.ap, f, 80, 5, 10, 10);
            for (double omega : {0.0, 0.25, 1.0}) {
                c.omega = omega;
                EXPECT_NEAR(pathDiffraction(c, climate), (1 - omega) * landLoss + omega * seaLoss, 1e-9)
                    << f << " GHz " << pol << " omega " << omega;
            }
        }
    }
}

TEST(SphFirstTerm, VerticalPolarisationOverSeaLosesLess) {
    TP2001Workspace work;
    const TClimateData climate = temperateClimate(99.9);
    TP2001Context& h = prepared(work, flatProfile(101, 100.0, 0.0, sea), climate, 0.1, 10, 10, "H");
    const double horizontal = sphFirstTerm(h, climate.ap, 0.1, 80, 5, 10, 10);
    TP2001Context& v = prepared(work, flatProfile(101, 100.0, 0.0, sea), climate, 0.1, 10, 10, "V");
    const double vertical = sphFirstTerm(v, climate.ap, 0.1, 80, 5, 10, 10);
    EXPECT_LT(vertical, horizontal - 5);
    // Only exactly "V" is vertical.
    TP2001Context& lower = prepared(work, flatProfile(101, 100.0, 0.0, sea), climate, 0.1, 10, 10, "v");
    EXPECT_EQ(sphFirstTerm(lower, climate.ap, 0.1, 80, 5, 10, 10), horizontal);
}

TEST(SphFirstTerm, LossGrowsWithDistanceAndFallsWithHeight) {
    TP2001Workspace work;
    const TClimateData climate = temperateClimate(99.9);
    TP2001Context& c50 = prepared(work, flatProfile(101, 50.0, 0.0), climate, 2.0, 10, 10);
    const double at50 = sphFirstTerm(c50, climate.ap, 2.0, 22, 0.003, 10, 10);
    const double higher = sphFirstTerm(c50, climate.ap, 2.0, 22, 0.003, 50, 50);
    TP2001Context& c100 = prepared(work, flatProfile(101, 100.0, 0.0), climate, 2.0, 10, 10);
    const double at100 = sphFirstTerm(c100, climate.ap, 2.0, 22, 0.003, 10, 10);
    EXPECT_GT(at100, at50);
    EXPECT_LT(higher, at50);
}
