// The complete model's own steps where the validation examples do not reach:
// great-circle points across the date line and near a pole, a troposcatter
// segment of no length, the bisection of a rain-free segment, the combination
// of huge and infinite losses, and the entry point against all2001.

#include "propagation/complete2001.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "base/tav_error.h"
#include "climate/complete_model_maps.h"
#include "climate/geo_clim.h"
#include "propagation/all2001.h"
#include "propagation/p2001_fixture.h"
#include "propagation/sub_model_combination.h"
#include "propagation/troposcatter.h"
#include "propagation/troposcatter_fading.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(GreatCirclePoints, EndsAreTheTerminalsAndLongitudesStayWithinTheCircle) {
    const struct {
        const char* what;
        TLatLon tx, rx;
    } cases[] = {
        {"eastwards across the date line", {-17.5, 178.9}, {-16.9, -179.2}},
        {"westwards across the date line", {52.1, -179.5}, {51.8, 179.0}},
        // Beyond 90 degrees of longitude west of the transmitter: a test without
        // absolute values would take the bearing for the longitude there.
        {"over the pole", {85, 0}, {85, -150}},
        {"along a meridian", {10, 20}, {-5, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TGreatCircle circle(c.tx, c.rx);
        const TLatLon start = circle.point(0), end = circle.point(circle.dgcKm());
        EXPECT_NEAR(start.latDeg, c.tx.latDeg, 1e-9);
        EXPECT_NEAR(start.lonDeg, c.tx.lonDeg, 1e-9);
        EXPECT_NEAR(end.latDeg, c.rx.latDeg, 1e-9);
        EXPECT_NEAR(end.lonDeg, c.rx.lonDeg, 1e-9);
        for (double share : {0.25, 0.5, 0.75}) {
            const TLatLon p = circle.point(share * circle.dgcKm());
            EXPECT_GE(p.lonDeg, -180);
            EXPECT_LT(p.lonDeg, 180);
            // Each point divides the arc as asked: its distances to the ends add up.
            EXPECT_NEAR(TGreatCircle(c.tx, p).dgcKm(), share * circle.dgcKm(), 1e-6);
            EXPECT_NEAR(TGreatCircle(p, c.rx).dgcKm(), (1 - share) * circle.dgcKm(), 1e-6);
        }
    }
}

TEST(GreatCirclePoints, CoincidentTerminalsGiveNumbers) {
    const TGreatCircle circle({55.75, 37.6}, {55.75, 37.6});
    EXPECT_EQ(circle.dgcKm(), 0);
    const TLatLon p = circle.point(5);
    EXPECT_TRUE(std::isfinite(p.latDeg) && std::isfinite(p.lonDeg));
}

// Regression: a segment of no length (the common volume clipped onto a
// terminal) divided by zero for its inclination and faded by +5 dB.
TEST(TroposcatterFading, ASegmentOfNoLengthFadesNoMoreThanARainFreeOne) {
    const TRainClimate rainy{60, 2000, 0.5, 4.5};
    const TTroposcatterFading x = troposcatterFading(20, "V", 0.01, 50, {rainy, 100, 900, 0}, {rainy, 100, 900, 50});
    EXPECT_TRUE(std::isfinite(x.A2t));
    EXPECT_LT(std::abs(x.A2t), 0.05);  // 1 m of rain at most
    EXPECT_GT(x.A2r, 1);  // the other segment is in the rain
}

TEST(TroposcatterFading, ARainFreeSegmentEndsHalfAStepBelowZero) {
    const TRainClimate dry{0, 0, 0, 3};
    const TTroposcatterFading x = troposcatterFading(10, "H", 50, 100, {dry, 100, 900, 40}, {dry, 50, 900, 60});
    EXPECT_EQ(x.A2t, -5 / 2048.0);
    EXPECT_EQ(x.A2r, -5 / 2048.0);
    EXPECT_EQ(x.Fwvrt, 0);
}

// The model's factored rain exceedance against the direct form, its reference:
// the bisection makes the same comparisons, so the fades agree to the last bit.
TEST(TroposcatterFading, FactoredAndDirectFormsGiveTheSameFades) {
    const TRainClimate climates[] = {{60, 2000, 0.5, 4.5}, {8, 600, 0.2, 2.4}, {30, 1200, 0.05, 0.3}};
    const double percents[] = {0.001, 0.01, 0.1, 1, 10, 50, 99.999};
    int rainy = 0;
    for (const TRainClimate& climate : climates)
        for (double f : {0.1, 2.0, 13.0, 38.0})
            for (double q : percents) {
                const TRainSegment t{climate, 150, 2500, 60}, r{climate, 40, 2500, 90};
                const TTroposcatterFading factored = troposcatterFading(f, "V", q, 150, t, r);
                const TTroposcatterFading direct = troposcatterFading(f, "V", q, 150, t, r, TExceedanceForm::direct);
                EXPECT_EQ(factored.A2t, direct.A2t) << f << " GHz, " << q << " %";
                EXPECT_EQ(factored.A2r, direct.A2r) << f << " GHz, " << q << " %";
                rainy += factored.A2t > 0.1;
            }
    EXPECT_GT(rainy, 20);  // the table reaches into the rain
}

TEST(TroposcatterZone, OverSeaTheTerminalsDecide) {
    EXPECT_EQ(troposcatterZone(4, 1, 2), 4);
    EXPECT_EQ(troposcatterZone(0, 6, 3), 3);
    EXPECT_EQ(troposcatterZone(0, 0, 5), 5);
    EXPECT_EQ(troposcatterZone(0, 2, 0), 2);
    EXPECT_EQ(troposcatterZone(0, 0, 0), 0);
}

TEST(SubModelCombination, HugeAndInfiniteLossesLeaveTheLeastOne) {
    const struct {
        double Lbm1, Lbm2, Lbm3, Lbm4;
    } dominated[] = {
        {150, 5e4, 200, 1.8e10},
        {150, 5e4, 200, kInf},
        {150, kInf, 1e300, kInf},
    };
    for (const auto& c : dominated) {
        const TSubModelLosses x = combineSubModels(c.Lbm1, c.Lbm2, c.Lbm3, c.Lbm4);
        EXPECT_EQ(x.Lbm12, 150);
        EXPECT_NEAR(x.Lb, 150, 1e-9);
    }
    // Two equal terms add as powers in (5.1.1); three equal ones in (5.2.1)
    // give 5 log10(3) below them.
    EXPECT_NEAR(combineSubModels(150, 150, kInf, kInf).Lb, 150 - 10 * std::log10(2.0), 1e-12);
    EXPECT_NEAR(combineSubModels(120, kInf, 120, 120).Lb, 120 - 5 * std::log10(3.0), 1e-12);
}

const std::string kGeoData = TAV_SHARED_GEODATA;

class Complete2001Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kGeoData + "ITU/TropoClim.txt"))
            GTEST_SKIP() << "the complete model's maps are not in " << kGeoData;
        climateMaps_ = readClimateMaps(kGeoData);
        completeMaps_ = readCompleteModelMaps(kGeoData);
    }
    TP2001Maps maps() const { return {climateMaps_, completeMaps_}; }

    TClimateMaps climateMaps_;
    TCompleteModelMaps completeMaps_;
};

// A 60 km path behind a ridge, so troposcatter and ducting have a horizon.
p2001test::TProfile ridgePath() {
    return p2001test::evenProfile(601, 60, [](double x) { return 100 + 400 * std::exp(-std::pow((x - 12) / 3, 2)); });
}

TEST_F(Complete2001Test, SubModel1IsAll2001BitForBit) {
    const p2001test::TProfile p = ridgePath();
    for (double availability : {0.01, 50.0, 99.99}) {
        const TClimateData climate = p2001test::temperateClimate(availability);
        TP2001Workspace work;
        const TP2001Result alone = all2001(climate, p.dist, p.hgt, p.zone, 2.4, 20, 15, "H", work);
        const TComplete2001Result r = complete2001(climate, maps(), p.dist, p.hgt, p.zone, 2.4, 20, 15, "H",
                                                   {{55.7, 37.4}, {55.9, 38.2}, 10, 10}, work);
        EXPECT_EQ(r.Lbm1, alone.basicLossDb);
        EXPECT_EQ(r.subModel1.fadeDb, alone.fadeDb);
        EXPECT_EQ(r.Tpcp, climate.availAdj);
        EXPECT_LE(r.Lb, std::min({r.Lbm1, r.Lbm2, r.Lbm3, r.Lbm4}));
        EXPECT_GE(r.Lb, std::min({r.Lbm1, r.Lbm2, r.Lbm3, r.Lbm4}) - 10 * std::log10(2.0) - 5 * std::log10(3.0));
    }
}

// The horizon index of the receiver as the horizon step found it, not as the
// diffraction step may replace it: the roughness hm lies between the horizons.
TEST_F(Complete2001Test, SubModel1ValuesKeepTheHorizonStepsIndex) {
    const p2001test::TProfile p = ridgePath();
    const TClimateData climate = p2001test::temperateClimate(99.9);
    TP2001Workspace work;
    const TP2001Result r = all2001(climate, p.dist, p.hgt, p.zone, 2.4, 20, 15, "V", work);
    const TSubModel1Values m1 = subModel1Values(work.context(), r, climate);
    EXPECT_EQ(m1.ilr, work.context().ilrHorizon);
    EXPECT_LE(m1.ilt, m1.ilr);
    EXPECT_EQ(m1.Lbm1, r.basicLossDb);
    EXPECT_EQ(m1.Tpcq, climate.p);
}

TEST_F(Complete2001Test, MoreGainCouplesTheScatterLess) {
    const p2001test::TProfile p = ridgePath();
    const TClimateData climate = p2001test::temperateClimate(50);
    TP2001Workspace work;
    const auto run = [&](double gain) {
        return complete2001(climate, maps(), p.dist, p.hgt, p.zone, 2.4, 20, 15, "V", {{55.7, 37.4}, {55.9, 38.2}, gain, gain},
                            work);
    };
    EXPECT_GT(run(40).Lbs, run(0).Lbs);  // the aperture-to-medium coupling loss grows with the gains (E.15)
}

TEST_F(Complete2001Test, TerminalsOffTheGlobeAreRefused) {
    const p2001test::TProfile p = ridgePath();
    const TClimateData climate = p2001test::temperateClimate(50);
    TP2001Workspace work;
    EXPECT_THROW(complete2001(climate, maps(), p.dist, p.hgt, p.zone, 2.4, 20, 15, "V", {{95, 37.4}, {55.9, 38.2}}, work),
                 TavError);
    EXPECT_THROW(complete2001(climate, maps(), p.dist, p.hgt, p.zone, 2.4, 20, 15, "V",
                              {{55.7, std::nan("")}, {55.9, 38.2}}, work),
                 TavError);
    EXPECT_THROW(complete2001(climate, maps(), p.dist, p.hgt, p.zone, 2.4, 20, 15, "V", {{55.7, 37.4}, {55.9, 38.2}, 200, 0},
                              work),
                 TavError);
}

}  // namespace
