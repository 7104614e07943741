// The guard before tav-calc writes a link: a result that is not a number is
// refused with its name and direction instead of being written as null or nan.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/finite_results.h"
#include "base/tav_error.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::string refusal(const TLinkResults& results, const std::vector<TChartSeries>& series = {}) {
    try {
        requireFiniteResults(results, series);
    } catch (const TavError& e) {
        return e.what();
    }
    return "accepted";
}

// Regression: a map of 1e308 made tav-calc print "marginDb": [0, null, null]
// and "NaN" with exit status 0.
TEST(FiniteResults, ANumberThatIsNotFiniteIsRefusedWithItsNameAndDirection) {
    TLinkResults ok;
    ok.marginDb = {0, 12.5, 11.25};
    EXPECT_EQ(refusal(ok), "accepted");

    TLinkResults margin = ok;
    margin.marginDb[2] = kNaN;
    EXPECT_NE(refusal(margin).find("«marginDb» (2->1)"), std::string::npos) << refusal(margin);
    TLinkResults length = ok;
    length.pathLengthKm = kInf;
    EXPECT_NE(refusal(length).find("«pathLengthKm»"), std::string::npos) << refusal(length);
    TLinkResults unused = ok;
    unused.rssiDbm[0] = kNaN;
    EXPECT_NE(refusal(unused).find("«rssiDbm»:"), std::string::npos) << "element 0 is written with the array";

    TChartSeries chart;
    chart.name = "Запас 1->2";
    chart.points = {{0.1, 20}, {0.2, kNaN}};
    EXPECT_NE(refusal(ok, {chart}).find("«Запас 1->2»"), std::string::npos) << refusal(ok, {chart});
}

// Regression: a pattern of 1e308 dB made zone cells of minus infinity that
// tav-calc wrote with exit status 0.
TEST(FiniteResults, AZoneMarginThatIsNotFiniteIsRefusedWithItsStation) {
    TZoneGrid grid;
    grid.margin2.at(10, 20) = -kInf;
    EXPECT_NO_THROW(requireFiniteZones(grid, true, false)) << "zone 2 was not computed";
    EXPECT_FALSE(finiteZoneMargins(grid, true, true));
    try {
        requireFiniteZones(grid, true, true);
        ADD_FAILURE() << "accepted";
    } catch (const TavError& e) {
        EXPECT_NE(std::string(e.what()).find("«зона связи станции 2»"), std::string::npos) << e.what();
    }
}

}  // namespace
