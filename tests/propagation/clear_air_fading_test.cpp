// Multipath activity Q0ca: distance and height dependence, the C0 limit, the
// latitude sign rule and the trans-horizon sections.

#include "propagation/clear_air_fading.h"

#include <gtest/gtest.h>

#include <cmath>

#include "p2001_fixture.h"

using namespace p2001test;

namespace {

// Q0ca of a line-of-sight path of length x km, inclination eps mrad, lower
// antenna at h m.
double lineOfSightQ0ca(double x, double eps, double h, double f = 6, double midLat = 55.75) {
    TP2001Context c;
    c.los = true;
    c.f = f;
    c.d = x;
    c.epsp = eps;
    c.hlo = h;
    TClimateData climate = temperateClimate(99.9);
    climate.midLat = midLat;
    clearAirPrep(c, climate);
    return c.Q0ca;
}

}  // namespace

TEST(ClearAirPrep, ShortPathsHaveC0LimitedTo10_8) {
    // Below a few hundred metres C0 would exceed 10.8 dB; limited, Q0ca grows
    // as x^3.1 alone. On long paths C0 falls with 2.7 log10(x), adding 0.27 to
    // the exponent.
    EXPECT_NEAR(lineOfSightQ0ca(0.1, 0, 50) / lineOfSightQ0ca(0.05, 0, 50), std::pow(2.0, 3.1), 1e-12);
    EXPECT_NEAR(lineOfSightQ0ca(40, 0, 50) / lineOfSightQ0ca(20, 0, 50), std::pow(2.0, 3.37), 1e-12);
}

TEST(ClearAirPrep, HigherAntennasAndSteeperPathsFadeLess) {
    EXPECT_NEAR(lineOfSightQ0ca(30, 2, 1000) / lineOfSightQ0ca(30, 2, 0), std::pow(10.0, -0.89), 1e-12);
    EXPECT_LT(lineOfSightQ0ca(30, 10, 100), lineOfSightQ0ca(30, 1, 100));
}

TEST(ClearAirPrep, LatitudeSignRule) {
    // |cos 2 phi| is 0.5 at 30 and at 60 degrees; up to 45 degrees the term is
    // added (smaller C0, more multipath), beyond it subtracted.
    EXPECT_GT(lineOfSightQ0ca(30, 1, 100, 6, 30), lineOfSightQ0ca(30, 1, 100, 6, 60));
    EXPECT_EQ(lineOfSightQ0ca(30, 1, 100, 6, 30), lineOfSightQ0ca(30, 1, 100, 6, -30));
    EXPECT_EQ(lineOfSightQ0ca(30, 1, 100, 6, 45), lineOfSightQ0ca(30, 1, 100, 6, -45));
    // At exactly 45 degrees the added form is used: it can only be larger.
    EXPECT_GE(lineOfSightQ0ca(30, 1, 100, 6, 45), lineOfSightQ0ca(30, 1, 100, 6, 45.000001));
}

TEST(ClearAirPrep, TransHorizonPathTakesTheWorseTerminalSection) {
    TP2001Context c;
    const double hgt[] = {100, 400, 150, 380, 120};
    c.hgt = hgt;
    c.los = false;
    c.f = 6;
    c.hts = 130;
    c.hrs = 500;
    c.ilt = 1;
    c.dlt = 12;
    c.thetat = -3;
    c.ilr = 3;
    c.dlr = 25;
    c.thetar = 4;
    const TClimateData climate = temperateClimate(99.9);
    clearAirPrep(c, climate);
    // Transmitter section: 12 km, 3 mrad, min(130, 400) m; receiver section:
    // 25 km, 4 mrad, min(500, 380) m.
    const double transmitter = lineOfSightQ0ca(12, 3, 130);
    const double receiver = lineOfSightQ0ca(25, 4, 380);
    EXPECT_EQ(c.Q0ca, std::max(transmitter, receiver));
    EXPECT_GT(receiver, transmitter);
}
