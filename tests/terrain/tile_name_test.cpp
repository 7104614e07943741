/*
 * Checks that tileName writes latitude and longitude as a hemisphere letter plus zero-padded
 * digits, two and three of them.
 */
#include <gtest/gtest.h>

#include "terrain/tiles.h"

namespace {

struct TTileNameCase {
    int lat, lon;
    const char* name;
};

TEST(TileName, PrefixesAndDigitsForBothHemispheres) {
    // Zero takes N and E; a negative value takes S or W and its magnitude, so -9, -80 gives
    // S09W080.
    const TTileNameCase cases[] = {
        {55, 37, "N55E037"},  {5, 100, "N05E100"},  {-9, -80, "S09W080"}, {-10, -5, "S10W005"},
        {0, 0, "N00E000"},    {-1, -1, "S01W001"},  {0, 180, "N00E180"},  {0, -180, "N00W180"},
        {9, 9, "N09E009"},    {10, 10, "N10E010"},  {89, 99, "N89E099"},  {-90, -99, "S90W099"},
        {57, 11, "N57E011"},  {0, -10, "N00W010"},  {0, -100, "N00W100"}, {-89, 179, "S89E179"},
    };
    for (const TTileNameCase& c : cases) EXPECT_EQ(tileName(c.lat, c.lon), c.name) << c.lat << ", " << c.lon;
}

}  // namespace
