// The complete model's five maps: TropoClim's nearest cell centre (borders,
// the date line, the poles), codes that are not zones, a folder of an earlier
// version that lacks them, and the cache that keeps them per folder.

#include "climate/complete_model_maps.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "base/tav_error.h"
#include "climate/climate_map_cache.h"
#include "climate/itu_map_files.h"
#include "map_fixture.h"

namespace {

// Zone code of TropoClim cell (row k from the north, column m from the west):
// a pattern that tells neighbouring cells apart.
int codeOf(int k, int m) { return (k * 3 + m) % 7; }

// Fixture that writes a full set of five readable maps into the test's own folder; a test then
// spoils, removes or rewrites one of them, so what it sees comes from that file alone.
class CompleteModelMapsTest : public MapFolderTest {
protected:
    // writeMap doesn't fit here: it writes nodes on both edges, 361 by 721 at half a degree, while
    // this grid holds cell centres, 360 by 720. Codes are text so that a test can write one that
    // is no whole number.
    void writeTropoClim(const std::function<std::string(int, int)>& code) const {
        std::string text;
        for (int k = 0; k < 360; ++k)
            for (int m = 0; m < 720; ++m) text += code(k, m) + (m < 719 ? " " : "\n");
        writeText("ITU/TropoClim.txt", text);
    }
    void writeAll(double foEs) const {
        writeTropoClim([](int k, int m) { return std::to_string(codeOf(k, m)); });
        // Starts at kFoEs0p1 because the zone map, written above, has another grid and must not be
        // overwritten by this loop.
        for (std::size_t map = kFoEs0p1; map < kCompleteModelMapCount; ++map)
            writeMap(kCompleteModelMapFiles[map].name, 1.5, [foEs](int, int) { return foEs; });
    }
};

TEST_F(CompleteModelMapsTest, TropoClimTakesTheNearestCellCentre) {
    writeAll(5);
    const TCompleteModelMaps maps = readCompleteModelMaps(geoDataPath());
    // Row is (90 - lat) / 0.5 and column (lon + 180) / 0.5, rounded down: 53.6 gives 72.8, row 72,
    // and -5.1 gives 349.8, column 349. A whole result is a border and belongs to the lower index,
    // so 53.5 (73.0) is still row 72; longitude 180 wraps to column 0.
    const struct {
        const char* what;
        double lat, lon;
        int k, m;
    } cases[] = {
        {"first cell centre", 89.75, -179.75, 0, 0},
        {"last cell centre", -89.75, 179.75, 359, 719},
        {"inside a cell", 53.6, -5.1, 72, 349},
        {"border: northern row, western column", 53.5, -5, 72, 349},
        {"north pole", 90, 0, 0, 359},
        {"south pole", -90, 0, 359, 359},
        {"longitude 181 is 179 W (a border: the western column)", 10.2, 181, 159, 1},
        {"longitude -181 is 179 E", 10.2, -181, 159, 717},
        {"longitude 180 is 180 W", 10.2, 180, 159, 0},
    };
    // Cell (72, 349) has code 565 % 7 = 5; the next row would give 1 and the next column 6.
    for (const auto& c : cases) EXPECT_EQ(maps.tropoClim.zoneAt(c.lat, c.lon), codeOf(c.k, c.m)) << c.what;
}

TEST_F(CompleteModelMapsTest, ACodeThatIsNoZoneIsRefusedNamingIt) {
    writeAll(5);
    writeTropoClim([](int k, int m) { return k == 2 && m == 3 ? std::string("2.5") : std::string("1"); });
    try {
        readCompleteModelMaps(geoDataPath());
        FAIL() << "a zone code 2.5 was accepted";
    } catch (const TavError& e) {
        // Nodes are counted from one along the rows: 2 * 720 + 3 + 1 = 1444.
        EXPECT_NE(std::string(e.what()).find("значение 2.5 в узле 1444 не является кодом климатической зоны"),
                  std::string::npos) << e.what();
    }
    // The codes of codeOf, 0 to 6, are accepted, so 7 tests the first whole number above them.
    writeTropoClim([](int k, int m) { return k == 0 && m == 1 ? std::string("7") : std::string("1"); });
    EXPECT_THROW(readCompleteModelMaps(geoDataPath()), TavError);
}

TEST_F(CompleteModelMapsTest, AFolderWithoutThemNamesTheMapAndTheCommand) {
    writeAll(5);
    std::filesystem::remove(pathOf("ITU/FoEs10.txt"));
    try {
        readCompleteModelMaps(geoDataPath());
        FAIL() << "a folder without FoEs10 was accepted";
    } catch (const TavError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("нет карты МСЭ-R «ITU/FoEs10.txt»"), std::string::npos) << message;
        // Drops the final "/" of geoDataPath(), since the command in the message shows the folder
        // without it.
        const std::string folder = geoDataPath().substr(0, geoDataPath().size() - 1);
        EXPECT_NE(message.find("tav-geodata itu --out " + folder + " --replace"), std::string::npos) << message;
    }
}

TEST_F(CompleteModelMapsTest, AnFoEsOfZeroIsDamage) {
    writeAll(0);
    EXPECT_THROW(readCompleteModelMaps(geoDataPath()), TavError);
}

TEST_F(CompleteModelMapsTest, TheCacheKeepsThemUntilAFileChanges) {
    writeAll(5);
    TClimateMapCache cache;
    // Asks the cache afresh on each call, so every check below goes through its test for changed
    // files. Index 3 is the 50 % map, the last of the four.
    const auto foEs50 = [&] { return digMapValue(cache.completeModelMaps(geoDataPath()).foEs[3], 9, 9); };
    EXPECT_EQ(foEs50(), 5);
    const std::string name = kCompleteModelMapFiles[kFoEs50].name;
    const auto written = std::filesystem::last_write_time(pathOf(name));
    // "6" is as long as "5", so the file size stays the same and only the write time can reveal
    // the change.
    writeMap(name, 1.5, [](int, int) { return 6.0; });
    std::filesystem::last_write_time(pathOf(name), written);
    EXPECT_EQ(foEs50(), 5) << "the maps were read again";
    // The file already holds 6; moving its time alone must trigger the new read.
    std::filesystem::last_write_time(pathOf(name), written + std::chrono::seconds(1));
    EXPECT_EQ(foEs50(), 6);
}

TEST(CompleteModelMapFiles, GridsHoldTheirValueCounts) {
    // Cells have no closing row or column, but node grids do: 180 / 1.5 + 1 = 121 rows, 360 / 1.5
    // + 1 = 241 columns.
    EXPECT_EQ(kCompleteModelMapFiles[kTropoClim].gridValues(), 360u * 720u);
    EXPECT_EQ(kCompleteModelMapFiles[kFoEs1].gridValues(), 121u * 241u);
    EXPECT_EQ(kItuMapFiles[kPr6].gridValues(), 161u * 321u);
}

}  // namespace
