/*
 * Writes land-cover archives with known bytes into a temporary data folder, loads them by tile
 * name and checks what comes back. Good files of four resolutions must all give a 1201 by 1201
 * tile whose cells follow from a formula over source row and column. Files of other sizes must
 * raise a TavError that names the archive and the size, and a tile without an archive must still
 * load. The archive has to be in place before the load.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>


#include "base/tav_error.h"
#include "terrain/tiles.h"
#include "terrain/zip_fixture.h"

namespace {

// Mixes row and column so that a wrong source row or column shows.
std::uint8_t sourceCode(int row, int col) { return static_cast<std::uint8_t>((row * 31 + col * 17) % 251); }

struct TResampleCase {
    // Steps along one side of the grid. The file holds one byte more per side, so 120 gives 121 *
    // 121 = 14641 bytes.
    int res;
    std::vector<std::pair<int, int>> tileToSource;  // tile index k -> source index
};

// Tile index k comes from source index k * res / 1200, rounded to the nearest. For 3600 that is
// 3k, so 777 reads 2331.
TEST(CoverTile, ResamplesEveryResolutionToThreeArcSeconds) {
    const TResampleCase cases[] = {
        {1200, {{0, 0}, {1, 1}, {5, 5}, {777, 777}, {1200, 1200}}},
        {3600, {{0, 0}, {1, 3}, {5, 15}, {777, 2331}, {1200, 3600}}},
        // 3k / 10, halves to even: 1.5 -> 2, 4.5 -> 4, 7.5 -> 8.
        {360, {{0, 0}, {1, 0}, {2, 1}, {4, 1}, {5, 2}, {15, 4}, {25, 8}, {35, 10}, {1199, 360}, {1200, 360}}},
        // k / 10, halves to even: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2.
        {120, {{0, 0}, {5, 0}, {6, 1}, {15, 2}, {25, 2}, {35, 4}, {1194, 119}, {1195, 120}, {1200, 120}}},
    };
    for (const TResampleCase& c : cases) {
        // A new folder for each case, since all of them write the same tile name.
        const TTempGeoData geo;
        geo.addCoverTile("N55E037", coverFileBytes(c.res, sourceCode));
        const TCoverTile tile = loadCoverTile(geo.geoDataPath(), "N55E037");
        ASSERT_EQ(tile.outerSize(), 1201);
        ASSERT_EQ(tile.innerSize(), 1201);
        // The one list serves rows and columns, and each row is paired with each column, so an
        // error on either axis shows.
        for (const auto& [row, sourceRow] : c.tileToSource)
            for (const auto& [col, sourceCol] : c.tileToSource)
                EXPECT_EQ(tile(row, col), sourceCode(sourceRow, sourceCol))
                    << "res " << c.res << ", tile " << row << ", " << col;
    }
}

// Regression: a file of no grid's size was read as the 30" grid from its
// start, so a tile with 1,000 stray bytes gave other vegetation in silence.
TEST(CoverTile, FileOfNoGridsSizeIsRefusedNamingTheFile) {
    const std::string grid = coverFileBytes(120, sourceCode);
    const std::string largest = coverFileBytes(3600, sourceCode);
    struct Case {
        const char* what;
        std::string bytes;
        const char* size;
    };
    // The sizes follow from the grids: 14641 + 1000 = 15641, 14641 - 1 = 14640 and 1201 * 1201 + 1
    // = 1442402. Above 3601 * 3601 = 12967201 the message gives only that bound, not the file's
    // own size.
    const Case cases[] = {
        {"30\" grid with 1,000 stray bytes", grid + std::string(1000, '\x0e'), "15641 байт"},
        {"one byte short of the 30\" grid", grid.substr(1), "14640 байт"},
        {"3 arc-seconds and one byte", coverFileBytes(1200, sourceCode) + "x", "1442402 байт"},
        {"beyond the largest grid", largest + "xy", "больше 12967201 байт"},
        {"empty", "", "0 байт"},
    };
    for (const Case& c : cases) {
        const TTempGeoData geo;
        writeZip(geo.coverArchive("N01E002"), {{"N01E002.lcv", c.bytes}});
        // The message has to be examined, so the exception is caught here; returning without one
        // is recorded as a failure and the next case still runs.
        try {
            loadCoverTile(geo.geoDataPath(), "N01E002");
            ADD_FAILURE() << c.what << ": no TavError";
        } catch (const TavError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr("N01E002.lcv.zip")) << c.what;
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.size)) << c.what;
        }
    }
}

TEST(CoverTile, MissingArchiveIsWaterThroughout) {
    const TTempGeoData geo;
    EXPECT_EQ(loadCoverTile(geo.geoDataPath(), "N55E037"), TCoverTile(1201, 1201));
}

}  // namespace
