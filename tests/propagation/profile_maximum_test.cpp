// The maxima over profile points taken lane by lane against the one-by-one
// search they replace, and the model on 1, 2 and 4 lanes: the same point,
// the same bits.

#include "propagation/profile_maximum.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "p2001_fixture.h"
#include "propagation/all2001.h"

using namespace p2001test;

namespace {

// The search as it was written before the lanes: point by point, moving only
// to a strictly greater value.
template <class Quantity>
TProfileMaximum oneByOne(std::size_t n, Quantity&& quantity) {
    // If no quantity is greater than the default value, the default index and value come back
    // unchanged.
    TProfileMaximum best;
    // Both end points are left out, so three points leave only index 1. The test is i + 1 < n
    // rather than i < n - 1 because n is unsigned and n - 1 would wrap round at zero.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double v = quantity(i);
        // A comparison with a NaN is false, so a NaN is passed over and never becomes the maximum.
        // Equal values do not move the index either, so the first of them is kept.
        if (v > best.value) {
            best.value = v;
            best.index = static_cast<int>(i);
        }
    }
    return best;
}

// The heights include the two end points, which the search skips; the distances are made in the
// test.
struct TValuesCase {
    const char* name;
    std::vector<double> heights;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Between 1 and 10 points lie between the ends. With 4 lanes, 8 of them make whole groups, while
// 7, 9 and 10 leave three, one and two over.
std::vector<TValuesCase> valueCases() {
    return {
        {"three points", {0, 5, 0}},
        {"four points", {0, 1, 2, 0}},
        {"rising", {0, 1, 2, 3, 4, 5, 6, 7, 8, 0}},
        {"falling", {0, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {"ties in every lane", {0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 0}},
        {"tie between the last lane and the first", {0, 1, 2, 3, 9, 5, 6, 7, 9, 0}},
        {"maximum among the points left over", {0, 1, 1, 1, 1, 1, 1, 1, 1, 4, 0}},
        {"nothing above the start", {0, -20000, -10000, -30000, -10000, -15000, 0}},
        {"not a number", {0, kNaN, 3, kNaN, 3, kNaN, kNaN, 2, 0}},
        {"signed zeros", {0, -0.0, 0.0, -0.0, 0.0, -0.0, 0}},
    };
}

}  // namespace

TEST(ProfileMaximum, LanesFindThePointAndBitsOfTheOneByOneSearch) {
    for (const TValuesCase& c : valueCases()) {
        std::vector<double> dist;
        // The distances start at 0.05 and not at 0, so no quotient divides by zero.
        for (std::size_t i = 0; i < c.heights.size(); ++i) dist.push_back(0.1 * static_cast<double>(i) + 0.05);
        const TProfileMaximum expected = oneByOne(dist.size(), [&](std::size_t i) { return c.heights[i] / dist[i]; });
        // The parameters are auto because the search under test chooses the types it passes; the
        // body must stay the same quotient, in the same order, as the reference above.
        const auto quantity = [](auto di, auto hi) { return hi / di; };
        for (const int most : {1, 2, 4}) {
            // The limit is a local object of this pass, alive for both the run and the laneCount()
            // call in the message.
            const TLaneLimit limit(most);
            TProfileMaximum found;
            // The lane count arrives as a template argument, so the result leaves through the
            // captured variable.
            runWithLanes([&]<int Lanes>() { found = maxOverIntermediatePoints<Lanes>(dist, c.heights, quantity); });
            const std::string what = std::string(c.name) + ", " + std::to_string(laneCount()) + " lanes";
            EXPECT_EQ(found.index, expected.index) << what;
            // Bits are compared because == takes -0.0 and 0.0 as equal, which would hide a
            // difference in the signed zeros case.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(found.value), std::bit_cast<std::uint64_t>(expected.value)) << what;
        }
    }
}

// Every field of the result, and the horizons the searches chose, bit for bit
// with one lane (point by point) and with the lanes of this processor.
TEST(ProfileMaximum, TheModelGivesTheSameBitsOnEveryLaneCount) {
    const std::vector<TProfile> profiles{flatProfile(3, 1, 100),          flatProfile(4, 2, 0, sea),
                                         hillyProfile(5, 3, 100, 80),     ridgeProfile(6, 5, 0, 300),
                                         hillyProfile(7, 4, 200, 150),    ridgeProfile(101, 10, 0, 50),
                                         hillyProfile(302, 30, 100, 400), ridgeProfile(301, 30, 0, 600),
                                         hillyProfile(1003, 100, 300, 200)};
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    // The limit lives until the return expression has been evaluated, so it covers the whole model
    // run. The workspace belongs to the caller, which reads its context afterwards.
    const auto evaluate = [](const TProfile& p, double f, int lanes, TP2001Workspace& work) {
        const TLaneLimit limit(lanes);
        return all2001(temperateClimate(99.9), p.dist, p.hgt, p.zone, f, 10, 25, "V", work);
    };
    // Nine profiles, three frequencies and two lane limits give 54 comparisons, each with its own
    // one-lane run.
    for (std::size_t k = 0; k < profiles.size(); ++k)
        for (const double f : {0.4, 6.0, 38.0})
            for (const int lanes : {2, 4}) {
                // Each run has its own workspace, so the second cannot overwrite the context that
                // the first left for the comparison below.
                TP2001Workspace onePoint, laned;
                const TP2001Result one = evaluate(profiles[k], f, 1, onePoint);
                const TP2001Result many = evaluate(profiles[k], f, lanes, laned);
                const std::string what = "profile " + std::to_string(k) + ", " + std::to_string(f) + " GHz, up to " +
                                         std::to_string(lanes) + " lanes";
                for (const auto field : {&TP2001Result::basicLossDb, &TP2001Result::diffractionDb,
                                         &TP2001Result::fadeDb, &TP2001Result::freeSpaceDb, &TP2001Result::gasDb})
                    EXPECT_EQ(bits(one.*field), bits(many.*field)) << what;
                const TP2001Context &a = onePoint.context(), &b = laned.context();
                EXPECT_EQ(a.ilt, b.ilt) << what;
                EXPECT_EQ(a.ilr, b.ilr) << what;
                for (const auto field : {&TP2001Context::thetat, &TP2001Context::thetar, &TP2001Context::hte,
                                         &TP2001Context::hre, &TP2001Context::dlt, &TP2001Context::dlr})
                    EXPECT_EQ(bits(a.*field), bits(b.*field)) << what;
            }
}
