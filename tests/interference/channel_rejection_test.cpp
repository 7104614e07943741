// Frequency-dependent rejection, polarisation discrimination, noise and the
// power sum, as tables of cases.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "interference/channel_rejection.h"
#include "interference/receiver_noise.h"

namespace {

struct TFdrCase {
    const char* what;
    TChannel interferer, victim;
    std::optional<double> fdrDb;
};

TEST(ChannelRejection, FrequencyRejectionOfFlatSpectra) {
    const TRejectionRules rules;
    const std::vector<TFdrCase> cases{
        {"co-channel", {18.0, 28}, {18.0, 28}, 0.0},
        {"half overlap", {18.014, 28}, {18.0, 28}, 10 * std::log10(2.0)},
        {"wide interferer over a narrow victim", {18.0, 56}, {18.0, 28}, 10 * std::log10(2.0)},
        {"narrow interferer inside a wide victim", {18.0, 7}, {18.0, 28}, 0.0},
        {"next channel: edges touch", {18.028, 28}, {18.0, 28}, 30.0},
        {"one and a half widths apart", {18.042, 28}, {18.0, 28}, 30.0},
        {"two widths apart", {18.056, 28}, {18.0, 28}, 50.0},
        {"five sums of widths apart", {18.28, 28}, {18.0, 28}, 50.0},
        {"beyond five sums of widths", {18.2801, 28}, {18.0, 28}, std::nullopt},
    };
    for (const TFdrCase& c : cases) {
        const std::optional<double> fdr = frequencyRejectionDb(c.interferer, c.victim, rules);
        ASSERT_EQ(fdr.has_value(), c.fdrDb.has_value()) << c.what;
        if (fdr) {
            EXPECT_NEAR(*fdr, *c.fdrDb, 1e-9) << c.what;
        }
    }
    EXPECT_EQ(frequencyRejectionDb({18.028, 28}, {18.0, 28}, {12, 45, 25}), 12.0) << "the adjacent option";
    EXPECT_EQ(frequencyRejectionDb({18.1, 28}, {18.0, 28}, {12, 45, 25}), 45.0) << "the far option";
}

TEST(ChannelRejection, PolarisationDiscrimination) {
    const TRejectionRules rules{30, 50, 22};
    EXPECT_EQ(polarisationRejectionDb("V", "V", rules), 0);
    EXPECT_EQ(polarisationRejectionDb("H", "H", rules), 0);
    EXPECT_EQ(polarisationRejectionDb("V", "H", rules), 22);
    EXPECT_EQ(polarisationRejectionDb("H", "V", rules), 22);
}

TEST(ReceiverNoise, NoiseDegradationAndPowerSum) {
    EXPECT_NEAR(noiseDbm(28, 6), -174 + 10 * std::log10(28e6) + 6, 1e-12);
    EXPECT_NEAR(thresholdDegradationDb(-100, -100), 10 * std::log10(2.0), 1e-12);
    EXPECT_NEAR(thresholdDegradationDb(-110, -100), 0.41392685158225, 1e-12) << "I/N = -10 dB";
    const std::vector<double> equal{-90, -90};
    EXPECT_NEAR(powerSumDbm(equal), -90 + 10 * std::log10(2.0), 1e-12);
    const std::vector<double> faint{-400, -1000};
    EXPECT_NEAR(powerSumDbm(faint), -400, 1e-12) << "no underflow";
    EXPECT_TRUE(std::isinf(powerSumDbm({})));
}

}  // namespace
