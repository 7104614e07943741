// The colour scale of the zone rasters: which margins are clear, which step a
// margin on an edge belongs to, the two colour families and the legend texts.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/zone_colour_scale.h"

namespace {

TEST(ZoneColourScale, MarginsNotAboveZeroAreClear)
{
    for (const double margin : {0.0, -0.0, -1e-9, -40.0, std::nan(""), -std::numeric_limits<double>::infinity()})
        for (const TZoneStation station : {TZoneStation::station1, TZoneStation::station2})
            EXPECT_EQ(zoneCellColour(station, margin), TRgba{}) << margin;
}

TEST(ZoneColourScale, EachMarginFallsInTheStepWhoseUpperEdgeItReaches)
{
    struct TCase {
        double marginDb;
        int step;
    };
    for (const TCase c : {TCase{1e-9, 0}, TCase{5, 0}, TCase{5.0001, 1}, TCase{10, 1}, TCase{10 + 1e-9, 2},
                          TCase{20, 2}, TCase{30, 3}, TCase{30.5, 4}, TCase{250, 4},
                          TCase{std::numeric_limits<double>::infinity(), 4}})
        for (const TZoneStation station : {TZoneStation::station1, TZoneStation::station2})
            EXPECT_EQ(zoneCellColour(station, c.marginDb), zoneColourScale(station)[std::size_t(c.step)].colour)
                << c.marginDb;
}

// Station 1 is red (no blue), station 2 fuchsia (blue equal to red); both
// darken as the margin grows, and every cell in a zone is half-transparent.
TEST(ZoneColourScale, FamiliesDarkenWithTheMargin)
{
    for (const TZoneStation station : {TZoneStation::station1, TZoneStation::station2}) {
        const TZoneColourScale& scale = zoneColourScale(station);
        for (std::size_t k = 0; k < scale.size(); ++k) {
            const TRgba c = scale[k].colour;
            EXPECT_EQ(c.alpha, kZoneCellAlpha);
            EXPECT_GT(c.red, c.green);
            if (station == TZoneStation::station1)
                EXPECT_EQ(c.green, c.blue);
            else
                EXPECT_EQ(c.red, c.blue);
            if (k > 0) {
                EXPECT_EQ(scale[k].fromDb, scale[k - 1].toDb);
                EXPECT_LT(c.red + c.green + c.blue, scale[k - 1].colour.red + scale[k - 1].colour.green +
                                                        scale[k - 1].colour.blue);
            }
        }
        EXPECT_EQ(scale.front().fromDb, 0);
        EXPECT_TRUE(std::isinf(scale.back().toDb));
    }
}

TEST(ZoneColourScale, LegendTexts)
{
    const TZoneColourScale& scale = zoneColourScale(TZoneStation::station2);
    EXPECT_EQ(zoneStepText(scale[0]), "0…5");
    EXPECT_EQ(zoneStepText(scale[2]), "10…20");
    EXPECT_EQ(zoneStepText(scale[4]), "> 30");
}

} // namespace
