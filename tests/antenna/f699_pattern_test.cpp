// ITU-R F.699-8 gains at angles in every segment of both cases, worked out by
// hand from the Recommendation's formulas (20 log(D/λ) = Gmax - 7.7).

#include <gtest/gtest.h>

#include "antenna/f699_pattern.h"
#include "base/tav_error.h"

namespace {

// One expected gain. The angle may be negative or above 180 degrees, which checks symmetry and
// folding; segment only labels a failure.
struct TF699Case {
    double gMaxDbi;
    double offAxisDeg;
    double gainDbi;
    const char* segment;
};

// Gmax 38 dBi: D/λ = 32.734 (<= 100), G1 = 24.725, φm = 2.2261, 100 λ/D = 3.0549.
// Gmax 50 dBi: D/λ = 130.32 (> 100), G1 = 33.725, φm = 0.61914, φr = 0.85316.
const TF699Case kCases[] = {
    {38, 0, 38, "boresight"},
    {38, 0.5, 37.330300434226494, "main lobe"},
    {38, -0.5, 37.330300434226494, "main lobe, other side"},
    {38, 2.5, 24.725, "first side lobe"},
    {38, 10, 11.849999999999994, "side lobes 52 - 10 log(D/λ) - 25 log φ"},
    {38, 90, -5.150000000000002, "far side lobes 10 - 10 log(D/λ)"},
    {38, 270, -5.150000000000002, "far side lobes, folded to 90"},
    {50, 0.3, 46.17895178196108, "main lobe"},
    {50, 0.8, 33.724999999999994, "first side lobe"},
    {50, 5, 14.525749891599528, "side lobes 32 - 25 log φ"},
    {50, 120, -10, "back lobes"},
};

// Runs one table through both the gain and the attenuation function, so the two cannot drift
// apart: at 38 dBi and 10 degrees the gain is 11.85 dBi and the attenuation 26.15 dB.
TEST(F699Pattern, GainFollowsTheSegmentsOfBothCases)
{
    for (const TF699Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.gMaxDbi << " dBi at " << c.offAxisDeg << " deg: " << c.segment);
        const TF699Antenna antenna = f699Antenna(c.gMaxDbi);
        EXPECT_NEAR(f699GainDbi(antenna, c.offAxisDeg), c.gainDbi, 1e-9);
        EXPECT_NEAR(f699AttenuationDb(antenna, c.offAxisDeg), c.gMaxDbi - c.gainDbi, 1e-9);
    }
}

// Gains chosen for round results: 47.7 - 7.7 = 40 dB gives 10^(40/20) = 100, and 27.7 - 7.7 = 20
// dB gives 10.
TEST(F699Pattern, SizeFollowsTheGain)
{
    EXPECT_NEAR(f699Antenna(47.7).dOverLambda, 100, 1e-9);
    EXPECT_NEAR(f699Antenna(27.7).dOverLambda, 10, 1e-9);
}

TEST(F699Pattern, CutsHoldTheAttenuationAtWholeDegrees)
{
    const TF699Antenna antenna = f699Antenna(38);
    const TPatternCuts cuts = f699Cuts(antenna);
    // Boresight must be exactly zero, hence no tolerance here.
    EXPECT_EQ(cuts.horizontalDb[0], 0);
    EXPECT_NEAR(cuts.horizontalDb[10], 38 - 11.849999999999994, 1e-9);
    // Index 350 is 10 degrees to the other side, so the vertical cut must hold the same loss as
    // the horizontal one at 10.
    EXPECT_NEAR(cuts.verticalDb[350], 38 - 11.849999999999994, 1e-9);
}

TEST(F699Pattern, GainTooSmallForADirectionalAntennaIsRefused)
{
    // 7.7 dBi is the edge, where D/λ is exactly 1; the edge itself must be refused too.
    for (double gain : {7.7, 0.0, -3.0}) {
        try {
            f699Antenna(gain);
            // Reached only when nothing was thrown. It does not end the test, so the remaining
            // gains are still tried.
            ADD_FAILURE() << gain;
        } catch (const TavError& e) {
            EXPECT_NE(std::string(e.what()).find("F.699"), std::string::npos) << e.what();
        }
    }
}

} // namespace
