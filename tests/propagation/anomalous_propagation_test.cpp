// Anomalous propagation against the ITU's validation examples (every case,
// each fed with the quantities its own row gives for the steps before), and
// the branches the examples do not reach.

#include "propagation/anomalous_propagation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <vector>

#include "propagation/itu_validation_fixture.h"

namespace {

TAnomalousInput inputOfCase(const ituvalidation::TPath& path, const ituvalidation::TCase& row) {
    TAnomalousInput in;
    in.f = row["GHz"];
    in.d = row["D"];
    in.dist = path.dist;
    in.zone = path.zone;
    in.omega = row["Fsea"];
    in.hts = row["Hts"];
    in.hrs = row["Hrs"];
    in.htea = row["Htea"];
    in.hrea = row["Hrea"];
    in.hm = row["Hm"];
    in.thetat = row["Thetat"];
    in.thetar = row["Thetar"];
    in.dlt = row["Dlt"];
    in.dlr = row["Dlr"];
    in.ae = row["Reff50"];
    in.phimn = row["Phimn"];
    in.p = row["Tpcp"];
    in.q = row["Tpcq"];
    in.Agsur = row["Agsur"];
    return in;
}

TEST(AnomalousPropagation, AgreesWithEveryItuValidationCase) {
    SKIP_WITHOUT_ITU_VALIDATION();
    ituvalidation::TDifferences differences;
    for (const auto& path : ituvalidation::paths()) {
        for (const auto& row : path.cases) {
            const TAnomalousResult r = anomalousPropagation(inputOfCase(path, row));
            const auto check = [&](const char* column, double ours) {
                differences.check(column, ours, row[column], path, row);
            };
            check("Dtm", r.dtm);
            check("Dlm", r.dlm);
            check("Dct", r.dct);
            check("Dcr", r.dcr);
            check("Aac", r.Aac);
            check("Aad", r.Aad);
            check("dAat", r.Aat);
            check("Lba", r.Lba);
            check("Lbm2", r.Lbm2);
        }
    }
    std::cout << differences.report();
    EXPECT_EQ(differences.failures(), 0);
}

struct TSectionCase {
    const char* what;
    std::vector<double> dist;
    std::vector<std::uint8_t> zone;
    double dtm, dlm, dct, dcr;
};

TEST(AnomalousPropagation, LandSectionsAndSeaDistances) {
    const std::vector<TSectionCase> cases{
        {"all inland", {0, 1, 2, 4}, {4, 4, 4, 4}, 4, 4, 4, 4},
        {"a coastal strip splits the inland section",
         {0, 1, 2, 3, 4, 6},
         {4, 4, 3, 4, 4, 4},
         6, 3.5, 6, 6},
        // Sections end half way to the neighbouring sea point, also where
        // the points are unevenly spaced.
        {"sea in the middle", {0, 1, 2, 5, 6, 8}, {4, 4, 1, 1, 3, 4}, 2.5, 1.5, 1.5, 2.5},
        {"sea at both terminals", {0, 1, 2, 3, 4}, {1, 4, 4, 4, 1}, 3, 3, 0, 0},
        {"all sea", {0, 1, 2}, {1, 1, 1}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TLandSections land = longestLandSections(c.dist, c.zone);
        EXPECT_DOUBLE_EQ(land.dtm, c.dtm);
        EXPECT_DOUBLE_EQ(land.dlm, c.dlm);
        const TSeaDistances sea = distancesToSea(c.dist, c.zone);
        EXPECT_DOUBLE_EQ(sea.dct, c.dct);
        EXPECT_DOUBLE_EQ(sea.dcr, c.dcr);
    }
}

// A 60 km trans-horizon path over land at 5 GHz, median time. Its input
// views the profile held here.
struct TLandPath {
    std::vector<double> dist{0, 15, 30, 45, 60};
    std::vector<std::uint8_t> zone{4, 4, 4, 4, 4};
    TAnomalousInput input() const {
        TAnomalousInput in;
        in.f = 5;
        in.d = 60;
        in.dist = dist;
        in.zone = zone;
        in.hts = in.hrs = 130;
        in.htea = in.hrea = 30;
        in.hm = 40;
        in.thetat = in.thetar = 2;
        in.dlt = in.dlr = 15;
        in.ae = 8500;
        in.phimn = 50;
        in.p = in.q = 50;
        return in;
    }
};

TEST(AnomalousPropagation, IncidenceStopsDependingOnLatitudeBeyondSeventyDegrees) {
    // Beyond 70 degrees the incidence takes its polar form, which meets the
    // temperate one within 1 % there.
    const TLandPath land;
    TAnomalousInput in = land.input();
    const auto beta0At = [&](double latitude) {
        in.phimn = latitude;
        return anomalousPropagation(in).beta0;
    };
    EXPECT_NEAR(beta0At(-70.000001) / beta0At(-70), 1, 0.01);
    EXPECT_EQ(beta0At(-70.000001), beta0At(89));
    EXPECT_GT(beta0At(30), beta0At(60));
}

TEST(AnomalousPropagation, DuctCouplingAtASeaTerminalNeedsAMostlySeaPath) {
    const TLandPath land;
    TAnomalousInput in = land.input();
    const std::vector<std::uint8_t> zone{1, 1, 1, 1, 4};
    in.zone = zone;
    in.hts = 50;  // tanh term 0: Act = -3 dB at the water's edge
    in.omega = 0.75;
    EXPECT_DOUBLE_EQ(anomalousPropagation(in).Act, -3);
    EXPECT_DOUBLE_EQ(anomalousPropagation(in).Acr, 0);  // the receiver is 7.5 km inland
    in.omega = 0.7499;
    EXPECT_EQ(anomalousPropagation(in).Act, 0);
}

TEST(AnomalousPropagation, LineOfSightPathHasNoAngularDistanceLoss) {
    // The horizons are the terminals' view of each other: the adjusted path
    // angle is negative and the angular-distance loss vanishes.
    const TLandPath land;
    TAnomalousInput in = land.input();
    in.dlt = 20;
    in.dlr = 40;
    in.thetat = -4.9;
    in.thetar = -3;
    const TAnomalousResult r = anomalousPropagation(in);
    EXPECT_LT(r.thetaa, 0);
    EXPECT_EQ(r.Aad, 0);
    EXPECT_EQ(r.Ast, 0);
    EXPECT_EQ(r.Asr, 0);
    EXPECT_EQ(r.dar, 0);
    EXPECT_TRUE(std::isfinite(r.Lbm2));
}

}  // namespace
