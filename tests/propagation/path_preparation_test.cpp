// Path geometry: sea fraction, mid-path height, horizons and their ties,
// smooth-surface heights.

#include "propagation/path_preparation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "p2001_fixture.h"

using namespace p2001test;

namespace {

const TP2001Context& prepare(TP2001Workspace& work, const TProfile& p, const TClimateData& climate,
                             double hg1, double hg2) {
    TP2001Context& c = work.startEvaluation(p.dist, p.hgt, p.zone, "H");
    preparePath(c, climate, 1.0, hg1, hg2);
    return c;
}

// With ae = 500 km the Earth bulge term 500 d / ae is d itself, so small
// integer profiles give exactly representable horizon angles.
TClimateData bulgeOneClimate() {
    TClimateData c = temperateClimate(99.9);
    c.ae = 500;
    return c;
}

struct TSeaCase {
    std::string name;
    std::vector<std::uint8_t> zone;
    double omega;
};

}  // namespace

TEST(PathPreparation, SeaFractionCountsIntervalsByTheirFarEnd) {
    const std::vector<TSeaCase> cases = {
        {"all sea", {1, 1, 1, 1, 1}, 1.0},
        {"all land", {4, 4, 4, 4, 4}, 0.0},
        {"single sea point after land adds half an interval", {4, 4, 4, 4, 1}, 0.5 / 4},
        {"land point after sea adds nothing", {1, 4, 4, 4, 4}, 0.0},
        {"sea start then land", {1, 1, 4, 4, 4}, 1.0 / 4},
        {"other codes count as land", {2, 3, 0, 1, 1}, 1.5 / 4},
        {"alternating", {1, 4, 1, 4, 1}, 1.0 / 4},
    };
    TP2001Workspace work;
    for (const auto& tc : cases) {
        TProfile p = flatProfile(5, 4.0, 0.0);
        p.zone = tc.zone;
        EXPECT_DOUBLE_EQ(prepare(work, p, temperateClimate(99.9), 10, 10).omega, tc.omega) << tc.name;
    }
}

TEST(PathPreparation, MidPathHeightOddAndEvenPointCounts) {
    TP2001Workspace work;
    const TClimateData climate = temperateClimate(99.9);
    TProfile odd = evenProfile(5, 4.0, [](double x) { return 10 * x; });
    EXPECT_EQ(prepare(work, odd, climate, 10, 10).hmid, 20.0);
    TProfile even = evenProfile(4, 3.0, [](double x) { return 10 * x; });
    EXPECT_EQ(prepare(work, even, climate, 10, 10).hmid, 15.0);
}

TEST(PathPreparation, HeightsInclinationAndWavelength) {
    TP2001Workspace work;
    TProfile p = flatProfile(11, 10.0, 100.0);
    p.hgt.back() = 150;
    TP2001Context& c = work.startEvaluation(p.dist, p.hgt, p.zone, "V");
    preparePath(c, temperateClimate(99.9), 2.0, 30, 20);
    EXPECT_EQ(c.n, 11);
    EXPECT_EQ(c.d, 10.0);
    EXPECT_EQ(c.hts, 130.0);
    EXPECT_EQ(c.hrs, 170.0);
    EXPECT_EQ(c.hhi, 170.0);
    EXPECT_EQ(c.hlo, 130.0);
    EXPECT_EQ(c.epsp, 4.0);
    EXPECT_EQ(c.lambda, 0.299792458 / 2.0);
}

TEST(PathPreparation, HorizonAngleEqualToDirectRayIsTransHorizon) {
    // hts = hrs = 10 m, d = 2 km: theta_td = 0 - 2 = -2; the middle point at
    // height h gives theta = (h - 10) - 1.
    TP2001Workspace work;
    const TClimateData climate = bulgeOneClimate();
    struct TCase {
        double middleHeight;
        bool los;
    };
    for (const TCase tc : {TCase{9.0, false}, TCase{8.999, true}, TCase{9.001, false}}) {
        const TProfile p{{0, 1, 2}, {0, tc.middleHeight, 0}, {4, 4, 4}};
        const TP2001Context& c = prepare(work, p, climate, 10, 10);
        EXPECT_EQ(c.los, tc.los) << "middle height " << tc.middleHeight;
    }
}

TEST(PathPreparation, TransHorizonAnglesAndDistances) {
    TP2001Workspace work;
    const TProfile p{{0, 1, 2}, {0, 20, 0}, {4, 4, 4}};
    const TP2001Context& c = prepare(work, p, bulgeOneClimate(), 10, 10);
    ASSERT_FALSE(c.los);
    EXPECT_EQ(c.thetat, 9.0);  // (20 - 10) / 1 - 1
    EXPECT_EQ(c.thetar, 9.0);
    EXPECT_EQ(c.ilt, 1);
    EXPECT_EQ(c.ilr, 1);
    EXPECT_EQ(c.dlt, 1.0);
    EXPECT_EQ(c.dlr, 1.0);
}

TEST(PathPreparation, EqualHorizonAnglesKeepThePointNearerTheTransmitter) {
    // hts = hrs = 0: theta_t(1) = h1 - 1 and theta_t(2) = h2 / 2 - 2 are both
    // 4; seen from the receiver (d = 3) points 2 and 1 give h2 - 1 = 11 and
    // h1 / 2 - 2 = 0.5, so only the transmitter side has a tie.
    TP2001Workspace work;
    const TProfile p{{0, 1, 2, 3}, {-10, 5, 12, -10}, {4, 4, 4, 4}};
    const TP2001Context& c = prepare(work, p, bulgeOneClimate(), 10, 10);
    ASSERT_FALSE(c.los);
    EXPECT_EQ(c.thetat, 4.0);
    EXPECT_EQ(c.ilt, 1);
    EXPECT_EQ(c.ilr, 2);

    // A tie on the receiver side: h1 / 2 - 2 = h2 - 1 with h1 = 12, h2 = 5.
    const TProfile q{{0, 1, 2, 3}, {-10, 12, 5, -10}, {4, 4, 4, 4}};
    const TP2001Context& r = prepare(work, q, bulgeOneClimate(), 10, 10);
    EXPECT_EQ(r.thetar, 4.0);
    EXPECT_EQ(r.ilr, 1);
}

TEST(PathPreparation, LineOfSightHorizonIsTheMostObstructingPoint) {
    TP2001Workspace work;
    const TClimateData climate = temperateClimate(99.9);
    const TProfile p = ridgeProfile(101, 10.0, 100.0, 30.0);
    const TP2001Context& c = prepare(work, p, climate, 60, 60);
    ASSERT_TRUE(c.los);
    EXPECT_EQ(c.ilt, 50);
    EXPECT_EQ(c.ilr, 50);
    EXPECT_DOUBLE_EQ(c.dlt, 5.0);
    EXPECT_DOUBLE_EQ(c.dlr, 5.0);
    EXPECT_DOUBLE_EQ(c.thetat, -500 * 10.0 / climate.ae);
    EXPECT_DOUBLE_EQ(c.thetar, -c.thetat - 1000 * 10.0 / climate.ae);
}

TEST(PathPreparation, FlatGroundGivesTheAntennaHeightsAboveTheSmoothSurface) {
    TP2001Workspace work;
    const TP2001Context& c = prepare(work, flatProfile(51, 5.0, 100.0), temperateClimate(99.9), 12, 34);
    EXPECT_NEAR(c.hst, 100.0, 1e-9);
    EXPECT_NEAR(c.hsr, 100.0, 1e-9);
    EXPECT_NEAR(c.hte, 12.0, 1e-9);
    EXPECT_NEAR(c.hre, 34.0, 1e-9);
}

TEST(PathPreparation, SlopeWithoutObstructionKeepsTheLeastSquaresLine) {
    // A straight slope: the least-squares line is the ground itself and no
    // point rises above the line between the antennas (Hobs <= 0).
    TP2001Workspace work;
    const TProfile p = evenProfile(21, 2.0, [](double x) { return 100 + 50 * x; });
    const TP2001Context& c = prepare(work, p, temperateClimate(99.9), 10, 10);
    EXPECT_NEAR(c.hst, 100.0, 1e-9);
    EXPECT_NEAR(c.hsr, 200.0, 1e-9);
    EXPECT_NEAR(c.hte, 10.0, 1e-9);
    EXPECT_NEAR(c.hre, 10.0, 1e-9);
}

TEST(PathPreparation, SmoothSurfaceNeverRisesAboveTheTerminalGround) {
    // A valley, a ridge, rough hills and a cliff at the transmitter.
    TP2001Workspace work;
    const TClimateData climate = temperateClimate(99.9);
    const std::vector<TProfile> profiles = {
        evenProfile(41, 8.0, [](double x) { return 300 - 250 * std::sin(3.14159 * x / 8); }),
        ridgeProfile(41, 8.0, 50.0, 400.0),
        hillyProfile(101, 30.0, 200.0, 300.0),
        evenProfile(31, 3.0, [](double x) { return x < 0.05 ? 500.0 : 0.0; }),
    };
    for (std::size_t k = 0; k < profiles.size(); ++k) {
        const TP2001Context& c = prepare(work, profiles[k], climate, 7, 9);
        EXPECT_GE(c.hte, 7.0) << "profile " << k;
        EXPECT_GE(c.hre, 9.0) << "profile " << k;
    }
}

TEST(PathPreparation, ClearedDomeLimitsTheSmoothSurfaceToTheTerminalGround) {
    // The least-squares line of a dome lies above both ends; with the antennas
    // high above the dome (Hobs <= 0) only the terminal limits act.
    TP2001Workspace work;
    const TProfile dome = evenProfile(41, 8.0, [](double x) { return 100 * x * (8 - x) / 16; });
    const TP2001Context& c = prepare(work, dome, temperateClimate(99.9), 200, 250);
    EXPECT_GT(c.hst, dome.hgt.front());
    EXPECT_GT(c.hsr, dome.hgt.back());
    EXPECT_EQ(c.hte, 200.0);
    EXPECT_EQ(c.hre, 250.0);
}

TEST(PathPreparation, RidgeLowersTheSmoothSurfaceUnderTheObstruction) {
    TP2001Workspace work;
    const TP2001Context& c = prepare(work, ridgeProfile(101, 20.0, 0.0, 300.0), temperateClimate(99.9), 10, 10);
    EXPECT_FALSE(c.los);
    EXPECT_GT(c.hte, 10.0);
    EXPECT_GT(c.hre, 10.0);
    EXPECT_NEAR(c.hte, c.hre, 1e-6);  // symmetric path
}
