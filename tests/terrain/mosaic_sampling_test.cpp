/*
 * Checks how TMosaicSampler turns a latitude and longitude into a mosaic position and reads
 * terrain and cover there. Both tests use one synthetic tile with its south-west corner at (0, 0),
 * so a position is simply degrees times 1200. Terrain is interpolated and continued past the
 * edges, while cover is taken from the nearest cell and held at the edge.
 */
#include <gtest/gtest.h>

#include "terrain/map_fixture.h"
#include "terrain/mosaic_sampling.h"

namespace {

// Linear in row and column, but with a bump on row 1 and on column 1199 so
// that using the wrong pair of edge lines changes an extrapolated height.
std::int16_t bumpy(int row, int col) {
    return static_cast<std::int16_t>(2 * row + 3 * col + (row == 1 ? 50 : 0) + (col == 1199 ? 40 : 0));
}

// One row off changes the code by 7 and one column off by 1 (modulo 251), so a wrong neighbour
// shows up.
std::uint8_t coverCode(int row, int col) { return static_cast<std::uint8_t>((row * 7 + col) % 251); }

struct TTerrainCase {
    const char* what;
    double lat, lon;  // chosen so that the mosaic position is exact in binary
    double expectedM;
};

TEST(MosaicSampling, TerrainIsBilinearInsideAndExtrapolatedOutside) {
    const THeightMap map = syntheticMap(0, 0, 1, 1, bumpy, coverCode);
    // The edge cases continue the line through the two outermost samples. In the east case, at row
    // 600, columns 1199 and 1200 hold 4837 and 4800, so 10.375 columns past 1199 gives 4837 - 37 *
    // 10.375 = 4453.125.
    const TTerrainCase cases[] = {
        {"on a sample", 0.5, 0.5, 3000},
        {"on a row between two columns", 0.5, 0.5 + 1.0 / 4096, 3000 + 3 * 0.29296875},
        {"on a column between two rows", 0.5 + 1.0 / 4096, 0.5, 3000 + 2 * 0.29296875},
        {"inside a cell", 0.5 + 1.0 / 4096, 0.5 + 1.0 / 4096, 3000 + 5 * 0.29296875},
        {"on the last row", 1.0, 0.5, 2400 + 1800},
        {"on the last column", 0.5, 1.0, 1200 + 3600},
        {"on the first row, first column", 0.0, 0.0, 0},
        {"below: rows 0 and 1", -1.0 / 128, 0.5, 1800 - 52 * 9.375},
        {"above: rows 1199 and 1200", 1 + 1.0 / 128, 0.5, 2 * 1209.375 + 1800},
        {"west: columns 0 and 1", 0.5, -1.0 / 128, 1200 - 3 * 9.375},
        {"east: columns 1199 and 1200", 0.5, 1 + 1.0 / 128, 4837 - 37 * 10.375},
        {"far outside: south-west", -2.0, -3.0, 0 + 52 * -2400.0 + 3 * -3600.0},
    };
    const TMosaicSampler mosaics(map);
    for (const TTerrainCase& c : cases)
        EXPECT_NEAR(mosaics.terrain(mosaics.position(c.lat, c.lon)), c.expectedM, 1e-9) << c.what;
}

struct TCoverCase {
    const char* what;
    double lat, lon;
    int row, col;
};

TEST(MosaicSampling, CoverIsTheNearestCellWithHalvesToEvenAndEdgesOutside) {
    const THeightMap map = syntheticMap(0, 0, 1, 1, bumpy, coverCode);
    // Longitudes past 180 must not wrap: 181.5 taken as -178.5 would land on column 0 instead of
    // 1200.
    const TCoverCase cases[] = {
        {"row and column 112.5 round to 112", 3.0 / 32, 3.0 / 32, 112, 112},
        {"row 37.5 rounds to 38", 1.0 / 32, 3.0 / 32, 38, 112},
        {"just above a half", 3.0 / 32 + 1e-6, 3.0 / 32, 113, 112},
        {"south of the mosaic", -5.0, 0.5, 0, 600},
        {"north of the mosaic", 3.0, 0.5, 1200, 600},
        {"west of the mosaic", 0.5, -181.0, 600, 0},
        {"east of the mosaic, beyond 180", 0.5, 181.5, 600, 1200},
    };
    const TMosaicSampler mosaics(map);
    for (const TCoverCase& c : cases)
        EXPECT_EQ(mosaics.cover(mosaics.position(c.lat, c.lon)), coverCode(c.row, c.col)) << c.what;
}

}  // namespace
