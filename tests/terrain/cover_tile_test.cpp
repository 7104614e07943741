#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/tav_error.h"
#include "terrain/tiles.h"
#include "terrain/zip_fixture.h"

namespace {

// Mixes row and column so that a wrong source row or column shows.
std::uint8_t sourceCode(int row, int col) { return static_cast<std::uint8_t>((row * 31 + col * 17) % 251); }

struct TResampleCase {
    int res;
    std::vector<std::pair<int, int>> tileToSource;  // tile index k -> source index
};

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
        const TTempGeoData geo;
        geo.addCoverTile("N55E037", coverFileBytes(c.res, sourceCode));
        const TCoverTile tile = loadCoverTile(geo.geoDataPath(), "N55E037");
        ASSERT_EQ(tile.outerSize(), 1201);
        ASSERT_EQ(tile.innerSize(), 1201);
        for (const auto& [row, sourceRow] : c.tileToSource)
            for (const auto& [col, sourceCol] : c.tileToSource)
                EXPECT_EQ(tile(row, col), sourceCode(sourceRow, sourceCol))
                    << "res " << c.res << ", tile " << row << ", " << col;
    }
}

TEST(CoverTile, AnyOtherSizeIsReadAsThirtyArcSecondsFromItsStart) {
    const TTempGeoData geo;
    const std::string grid = coverFileBytes(120, sourceCode);
    writeZip(geo.coverArchive("N01E002"), {{"N01E002.lcv", grid + std::string(20000 - grid.size(), '\x0e')}});
    const TCoverTile tile = loadCoverTile(geo.geoDataPath(), "N01E002");
    EXPECT_EQ(tile(15, 25), sourceCode(2, 2));
    EXPECT_EQ(tile(1200, 1200), sourceCode(120, 120));
}

TEST(CoverTile, FileShorterThanTheSmallestGridFails) {
    const TTempGeoData geo;
    writeZip(geo.coverArchive("N01E002"), {{"N01E002.lcv", std::string(121 * 121 - 1, '\x01')}});
    try {
        loadCoverTile(geo.geoDataPath(), "N01E002");
        FAIL() << "no TavError";
    } catch (const TavError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("N01E002.lcv.zip"));
        EXPECT_THAT(error.what(), ::testing::HasSubstr("14640 байт"));
    }
}

TEST(CoverTile, MissingArchiveIsWaterThroughout) {
    const TTempGeoData geo;
    EXPECT_EQ(loadCoverTile(geo.geoDataPath(), "N55E037"), TCoverTile(1201, 1201));
}

TEST(CoverTile, ExtractedFileIsDeletedAfterReading) {
    const TTempGeoData geo;
    geo.addCoverTile("S01W001", coverFileBytes(360, sourceCode));
    loadCoverTile(geo.geoDataPath(), "S01W001");
    EXPECT_FALSE(std::filesystem::exists("tmp/S01W001.lcv"));
}

}  // namespace
