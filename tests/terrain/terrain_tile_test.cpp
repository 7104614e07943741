/*
 * Writes small GeoData folders with zipped terrain tiles and checks what loadTerrainTile makes of
 * them. Good tiles must come back as a 1201 x 1201 grid in file order with voids filled, and a
 * missing archive as flat zero ground. An archive that exists but cannot be used must raise a
 * TavError whose text names it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "base/tav_error.h"
#include "terrain/tiles.h"
#include "terrain/zip_fixture.h"

namespace {

using ::testing::HasSubstr;

// The smallest 16-bit value, marking a sample without data. pattern() stays between -9000 and
// 10999, so it cannot produce a void by accident.
constexpr std::int16_t kVoid = -32768;

// Every sample distinct in its row and column and some of them negative.
std::int16_t pattern(int row, int col) { return static_cast<std::int16_t>((row * 37 + col * 11) % 20000 - 9000); }

// Runs the load and returns the text of the TavError it raises. Without one it records a failure
// and returns an empty string, so the caller can go on; exceptions of other types pass through.
std::string failureMessage(const std::function<void()>& load) {
    try {
        load();
    } catch (const TavError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no TavError";
    return {};
}

TEST(TerrainTile, ReadsBigEndianHeightsRowByRowFromTheNorth) {
    const TTempGeoData geo;
    geo.addTerrainTile("N57E011", terrainFileBytes(pattern));
    const TTerrainTile tile = loadTerrainTile(geo.geoDataPath(), "N57E011");
    // The sizes are asserted first because the loops below index the full grid.
    ASSERT_EQ(tile.outerSize(), 1201);
    ASSERT_EQ(tile.innerSize(), 1201);
    for (int row = 0; row < 1201; ++row)
        for (int col = 0; col < 1201; ++col) ASSERT_EQ(tile(row, col), pattern(row, col)) << row << ", " << col;
}

struct TVoidCase {
    const char* what;
    std::vector<std::pair<int, int>> voids;  // (row, col)
    int row, col;                             // the sample to check
    std::int16_t expected;
};

TEST(TerrainTile, VoidsTakeTheSampleBeforeThemInFileOrder) {
    // A filled void serves in turn as the source for the next, so a run takes the last real sample
    // before it, even across a row end: the four voids from (4, 1199) to (5, 1) become pattern(4,
    // 1198) = 148 + 13178 - 9000 = 4326. With nothing before it, the first sample becomes 0.
    const TVoidCase cases[] = {
        {"first sample", {{0, 0}}, 0, 0, 0},
        {"first sample and its run", {{0, 0}, {0, 1}, {0, 2}}, 0, 2, 0},
        {"inside a row", {{3, 7}}, 3, 7, pattern(3, 6)},
        {"first column takes the end of the row above", {{5, 0}}, 5, 0, pattern(4, 1200)},
        {"run across a row end", {{4, 1199}, {4, 1200}, {5, 0}, {5, 1}}, 5, 1, pattern(4, 1198)},
        {"last sample", {{1200, 1200}}, 1200, 1200, pattern(1200, 1199)},
    };
    for (const TVoidCase& c : cases) {
        const TTempGeoData geo;
        geo.addTerrainTile("N01E001", terrainFileBytes([&c](int row, int col) {
                               for (const auto& [voidRow, voidCol] : c.voids)
                                   if (row == voidRow && col == voidCol) return kVoid;
                               return pattern(row, col);
                           }));
        const TTerrainTile tile = loadTerrainTile(geo.geoDataPath(), "N01E001");
        EXPECT_EQ(tile(c.row, c.col), c.expected) << c.what;
    }
}

TEST(TerrainTile, AllVoidsGiveZeros) {
    const TTempGeoData geo;
    // The first void becomes 0 and that value carries through the whole file.
    geo.addTerrainTile("S10W005", terrainFileBytes([](int, int) { return kVoid; }));
    const TTerrainTile tile = loadTerrainTile(geo.geoDataPath(), "S10W005");
    EXPECT_EQ(tile, TTerrainTile(1201, 1201));
}

TEST(TerrainTile, MissingArchiveIsFlatGroundAtSeaLevel) {
    const TTempGeoData geo;
    EXPECT_EQ(loadTerrainTile(geo.geoDataPath(), "N57E011"), TTerrainTile(1201, 1201));
}

TEST(TerrainTile, LongerFileTailIsIgnored) {
    const TTempGeoData geo;
    // The extra bytes follow the grid, so even the last sample must be unaffected by them.
    geo.addTerrainTile("N00E000", terrainFileBytes(pattern) + std::string(1000, '\x7f'));
    EXPECT_EQ(loadTerrainTile(geo.geoDataPath(), "N00E000")(1200, 1200), pattern(1200, 1200));
}

struct TBadArchiveCase {
    const char* what;
    // Puts the faulty archive into a fresh folder, so one case cannot influence the next.
    std::function<void(const TTempGeoData&)> write;
    const char* messagePart;
};

TEST(TerrainTile, BadArchivesRaiseAnErrorNamingTheArchive) {
    const TBadArchiveCase cases[] = {
        {"damaged archive",
         [](const TTempGeoData& geo) { std::ofstream(geo.terrainArchive("N03E004")) << "this is not a zip archive"; },
         "не читается"},
        {"entry missing",
         [](const TTempGeoData& geo) { writeZip(geo.terrainArchive("N03E004"), {{"N03E005.hgt", "xx"}}); },
         "нет файла N03E004.hgt"},
        {"entry only in a subfolder",
         [](const TTempGeoData& geo) { writeZip(geo.terrainArchive("N03E004"), {{"sub/N03E004.hgt", "xx"}}); },
         "нет файла N03E004.hgt"},
        {"tile file beyond 64 MiB",
         [](const TTempGeoData& geo) {
             // One byte over 64 * 1024 * 1024; a run of zeros keeps the archive itself small.
             writeZip(geo.terrainArchive("N03E004"), {{"N03E004.hgt", std::string((64 << 20) + 1, 0)}});
         },
         "отклонён"},
        {"file shorter than its grid",
         [](const TTempGeoData& geo) {
             // Dropping one byte leaves 1201 * 1201 * 2 - 1 = 2884801, the size the message must
             // quote.
             writeZip(geo.terrainArchive("N03E004"), {{"N03E004.hgt", terrainFileBytes(pattern).substr(1)}});
         },
         "2884801 байт"},
    };
    for (const TBadArchiveCase& c : cases) {
        const TTempGeoData geo;
        c.write(geo);
        const std::string message = failureMessage([&geo] { loadTerrainTile(geo.geoDataPath(), "N03E004"); });
        // The archive name is required in each case, on top of the text specific to the fault.
        EXPECT_THAT(message, HasSubstr("N03E004.hgt.zip")) << c.what;
        EXPECT_THAT(message, HasSubstr(c.messagePart)) << c.what;
    }
}

}  // namespace
