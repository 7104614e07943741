// Sporadic-E against the ITU's validation examples (every case, each fed
// with the quantities its own row gives for the steps before), and the
// guards the examples do not reach.

#include "propagation/sporadic_e.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "propagation/itu_validation_fixture.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

TSporadicEInput inputOfCase(const ituvalidation::TCase& row) {
    TSporadicEInput in;
    in.f = row["GHz"];
    in.d = row["D"];
    in.thetat = row["Thetat"];
    in.thetar = row["Thetar"];
    in.dlt = row["Dlt"];
    in.dlr = row["Dlr"];
    in.ae = row["Reff50"];
    in.Foes1 = row["Foes1"];
    in.Foes2 = row["Foes2"];
    return in;
}

TEST(SporadicE, AgreesWithEveryItuValidationCase) {
    SKIP_WITHOUT_ITU_VALIDATION();
    ituvalidation::TDifferences differences;
    for (const auto& path : ituvalidation::paths()) {
        for (const auto& row : path.cases) {
            const TSporadicEResult r = sporadicE(inputOfCase(row));
            const auto check = [&](const char* column, double ours) {
                differences.check(column, ours, row[column], path, row);
            };
            check("GAM1", r.GAM1);
            check("GAM2", r.GAM2);
            check("Lp1t", r.Lp1t);
            check("Lp1r", r.Lp1r);
            check("Lp2t", r.Lp2t);
            check("Lp2r", r.Lp2r);
            check("Lbes1", r.Lbes1);
            check("Lbes2", r.Lbes2);
            check("Lbm4", r.Lbm4);
        }
    }
    std::cout << differences.report();
    EXPECT_EQ(differences.failures(), 0);
}

// A 600 km path at 50 MHz whose horizons lie near the terminals.
TSporadicEInput openPath() {
    TSporadicEInput in;
    in.f = 0.05;
    in.d = 600;
    in.thetat = in.thetar = 1;
    in.dlt = in.dlr = 10;
    in.ae = 8500;
    in.Foes1 = 6;
    in.Foes2 = 5;
    return in;
}

TEST(SporadicE, AHorizonAtARightAngleBlocksTheHopsItStandsIn) {
    // A cliff at the transmitter blocks both hops, which both leave from it;
    // a cliff just below the limit gives a large but finite loss.
    TSporadicEInput in = openPath();
    in.thetat = 1570.8;
    const TSporadicEResult blocked = sporadicE(in);
    EXPECT_EQ(blocked.Lp1t, inf);
    EXPECT_EQ(blocked.Lp2t, inf);
    EXPECT_EQ(blocked.Lp1r, sporadicE(openPath()).Lp1r);
    EXPECT_EQ(blocked.Lbm4, inf);
    in.thetat = 1570.7;
    const TSporadicEResult steep = sporadicE(in);
    EXPECT_TRUE(std::isfinite(steep.Lbm4));
    EXPECT_GT(steep.Lp1t, 60);
}

TEST(SporadicE, AHorizonAboveTheRayAddsItsKnifeEdgeLoss) {
    // The examples' horizons all lie below the rays. Here the transmitter's
    // horizon rises above both rays (the one-hop ray leaves at 360 mrad, the
    // two-hop ray at 662 mrad); the reference values follow the
    // Recommendation's equations as written.
    TSporadicEInput in = openPath();
    in.thetat = 700;
    in.thetar = 50;
    const TSporadicEResult r = sporadicE(in);
    EXPECT_NEAR(r.Lp1t, 39.85535918724613, 1e-9);
    EXPECT_NEAR(r.Lp2t, 20.80130813916047, 1e-9);
    EXPECT_EQ(r.Lp1r, 0);
    EXPECT_EQ(r.Lp2r, 0);
}

struct THopCase {
    const char* what;
    double Lbes1, Lbes2, Lbe;
};

TEST(SporadicE, HopsCombineWithoutUnderflow) {
    const double halfPower = 10 * std::log10(2.0);
    const THopCase cases[] = {
        {"equal hops add their powers", 150, 150, 150 - halfPower},
        {"one hop 20 dB below the other stands alone", 150, 170.0001, 150},
        {"within 20 dB the powers add", 150, 160, 150 - 10 * std::log10(1.1)},
        {"losses of 1e10 dB within 20 dB of each other", 1e10, 1e10, 1e10 - halfPower},
        {"a blocked hop leaves the other", inf, 180, 180},
        {"a blocked hop leaves the other (2)", 180, inf, 180},
        {"both hops blocked", inf, inf, inf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::isinf(c.Lbe))
            EXPECT_EQ(combinedHopLoss(c.Lbes1, c.Lbes2), c.Lbe);
        else
            EXPECT_NEAR(combinedHopLoss(c.Lbes1, c.Lbes2), c.Lbe, std::max(1e-9, 1e-12 * c.Lbe));
    }
}

}  // namespace
