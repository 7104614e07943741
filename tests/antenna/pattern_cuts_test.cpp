// The loss off boresight from the two cuts: linear between whole degrees,
// angles wrapped round the circle.

#include <gtest/gtest.h>

#include "antenna/pattern_cuts.h"

namespace {

// Ramps with different slopes, 0.1 and 0.01 dB per degree, so a loss shows which cut it came from.
// They do not close round the circle: the horizontal one drops from 35.9 dB at 359 degrees to 0.
TPatternCuts rampCuts()
{
    TPatternCuts cuts;
    for (int deg = 0; deg < kPatternCutDegrees; ++deg) {
        cuts.horizontalDb[static_cast<std::size_t>(deg)] = deg / 10.0;
        cuts.verticalDb[static_cast<std::size_t>(deg)] = deg / 100.0;
    }
    return cuts;
}

struct TLookupCase {
    double horizontalDeg;
    double verticalDeg;
    double lossDb;
};

TEST(PatternCuts, LossIsTheSumOfBothCutsLinearBetweenWholeDegrees)
{
    const TPatternCuts cuts = rampCuts();
    // Wrapping comes before the lookup: -1 vertical is 359 degrees, or 3.59 dB. At 359.5
    // horizontal the neighbours are 35.9 and 0, so the midpoint is 17.95 dB.
    const TLookupCase cases[] = {
        {0, 0, 0},
        {90, 0, 9},
        {0, 90, 0.9},
        {90, 10, 9.1},
        {12.25, 0, 1.225},
        {-90, 0, 27},           // 270 clockwise
        {450, 0, 9},            // once round and 90
        {359.5, 0, 35.9 / 2},  // between 359 and 0
        {0, -1, 3.59},
    };
    for (const TLookupCase& c : cases)
        EXPECT_NEAR(offBoresightLossDb(cuts, c.horizontalDeg, c.verticalDeg), c.lossDb, 1e-12)
            << c.horizontalDeg << " / " << c.verticalDeg;
}

TEST(PatternCuts, WholeDegreesGiveTheTableValueExactly)
{
    const TPatternCuts cuts = rampCuts();
    EXPECT_EQ(cutAttenuationDb(cuts.horizontalDb, 37), cuts.horizontalDb[37]);
    // In double arithmetic -1e-300 + 360 rounds to exactly 360, one past the last entry, yet the
    // lookup must give entry 0.
    EXPECT_EQ(cutAttenuationDb(cuts.horizontalDb, -1e-300), cuts.horizontalDb[0]);
}

} // namespace
