// Gaseous absorption: specific attenuations against hand-worked values, the
// rain-time water vapour, scaling with length and altitude.

#include "propagation/gas_loss.h"

#include <gtest/gtest.h>

#include <cmath>

#include "p2001_fixture.h"

using namespace p2001test;

namespace {

struct TGas {
    double Ao, Aw, Awr;
};

TGas gas(double f, double d, double hmid, double hts, double hrs, double rhoSur) {
    TP2001Context c;
    c.f = f;
    c.d = d;
    c.hmid = hmid;
    c.hts = hts;
    c.hrs = hrs;
    TClimateData climate = temperateClimate(99.9);
    climate.rhoSur = rhoSur;
    TP2001Result r;
    gasLoss(c, climate, r);
    return {c.Ao, r.vapourDb, r.vapourRainDb};
}

}  // namespace

TEST(GasLoss, SeaLevelSpecificAttenuationsMatchHandWorkedValues) {
    // 1 km at sea level: the path absorption is the specific attenuation.
    // Oxygen at 10 GHz: (7.2 / 100.34 + 0.62 / (44^1.16 + 0.83)) * 100 * 0.001.
    EXPECT_NEAR(gas(10, 1, 0, 0, 0, 7.5).Ao, 0.0079369, 1e-6);
    // Water vapour at the 22.235 GHz line, 7.5 g/m^3 (eta = 1):
    // (0.046 + 0.01425 + 3.98 / 9.42 * 1.0000282) * 494.395 * 7.5e-4.
    EXPECT_NEAR(gas(22.235, 1, 0, 0, 0, 7.5).Aw, 0.179007, 1e-5);
}

TEST(GasLoss, DryAirStillHasRainTimeVapour) {
    for (double hmid : {0.0, 1000.0, 2600.0}) {
        const TGas g = gas(18, 20, hmid, hmid + 10, hmid + 10, 0);
        EXPECT_EQ(g.Aw, 0.0) << hmid;
        EXPECT_GT(g.Awr, 0.0) << hmid;
    }
}

TEST(GasLoss, RainTimeDensityIsNearlyContinuousAt2600m) {
    // rhoSur + 1.18 at 2600 m, rhoSur + 5 exp(-2600/1800) just above: within
    // 0.001 g/m^3, so the absorption changes by well under 0.1 %.
    const TGas at = gas(22, 10, 2600, 2600, 2600, 3);
    const TGas above = gas(22, 10, std::nextafter(2600.0, 3000.0), 2600, 2600, 3);
    EXPECT_NE(at.Awr, above.Awr);
    EXPECT_NEAR(above.Awr / at.Awr, 1.0, 1e-3);
}

TEST(GasLoss, GrowsLinearlyWithLengthAndFallsWithAltitude) {
    const TGas one = gas(30, 10, 200, 250, 300, 7);
    const TGas two = gas(30, 20, 200, 250, 300, 7);
    EXPECT_NEAR(two.Ao, 2 * one.Ao, 1e-12);
    EXPECT_NEAR(two.Aw, 2 * one.Aw, 1e-12);
    EXPECT_NEAR(two.Awr, 2 * one.Awr, 1e-12);
    // Raising both antennas by 1000 m (hmid kept): scale heights 5000 m and 2000 m.
    const TGas high = gas(30, 10, 200, 1250, 1300, 7);
    EXPECT_NEAR(high.Ao / one.Ao, std::exp(-1000.0 / 5000), 1e-12);
    EXPECT_NEAR(high.Aw / one.Aw, std::exp(-1000.0 / 2000), 1e-12);
    EXPECT_NEAR(high.Awr / one.Awr, std::exp(-1000.0 / 2000), 1e-12);
}
