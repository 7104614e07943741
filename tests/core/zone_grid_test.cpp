// Laying the zone grid at every offered side: edges, steps, sizes, and the
// margins emptied when the side changes.

#include <gtest/gtest.h>

#include "core/zone_grid.h"

namespace {

TEST(ZoneGrid, EverySideSpansTheAreaEdgeToEdge)
{
    for (int side : kZoneGridSides) {
        SCOPED_TRACE(side);
        TZoneGrid grid;
        grid.layGrid(57.78, 57.54, 12.04, 11.64, side);
        EXPECT_EQ(grid.side, side);
        ASSERT_EQ(grid.gridLat.size(), static_cast<std::size_t>(side));
        ASSERT_EQ(grid.gridLon.size(), static_cast<std::size_t>(side));
        // A side of n nodes has n - 1 steps between the edges: 65 nodes over 0.24 degrees give
        // 0.24 / 64 = 0.00375. The comparison is exact, so the grid must work out the step by this
        // same expression.
        EXPECT_EQ(grid.latStep, (57.78 - 57.54) / (side - 1));
        EXPECT_EQ(grid.gridLat.front(), 57.78);
        EXPECT_EQ(grid.gridLon.front(), 11.64);
        EXPECT_NEAR(grid.gridLat.back(), 57.54, 1e-11);  // 512 repeated steps: about a micrometre
        EXPECT_NEAR(grid.gridLon.back(), 12.04, 1e-11);
        EXPECT_EQ(grid.margin1.side(), side);
        EXPECT_EQ(grid.margin2.values().size(), static_cast<std::size_t>(side * side));
    }
}

TEST(ZoneGrid, ChangingTheSideEmptiesTheMarginsKeepingItKeepsThem)
{
    // Cell (64, 64) is the last corner of the default side of 65. Laying the grid anew with that
    // side moves the edges but leaves the 3 in place, whereas side 129 starts again from zeros.
    TZoneGrid grid;
    grid.margin1.at(64, 64) = 3;
    grid.layGrid(1, 0, 1, 0);
    EXPECT_EQ(grid.margin1.at(64, 64), 3);
    grid.layGrid(1, 0, 1, 0, 129);
    EXPECT_EQ(grid.margin1, TZoneMargins(129));
    EXPECT_EQ(grid.margin1.at(128, 128), 0);
}

TEST(ZoneMargins, RowsRunNorthToSouthInOneRowMajorVector)
{
    TZoneMargins margins(129);
    margins.at(1, 2) = 5;
    // The index is row * side + column, here 1 * 129 + 2 = 131.
    EXPECT_EQ(margins.values()[129 + 2], 5);
}

} // namespace
