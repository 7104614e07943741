// tav-demo-geodata end to end: it writes every tile, map and the README, the
// same bytes on every run, relief and land cover that the program can load and
// that look like the area they stand for, tiles that join without seams, full
// climate grids, and it ends with a non-zero status when it cannot write.
// Each test program generates the data once (a few seconds), so the checks on
// the same output share a test.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "calc_runner.h"
#include "climate/dig_map_value.h"
#include "terrain/tiles.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kProjectMaps = std::string(TAV_SOURCE_DIR) + "data/ITU";

const std::vector<std::string> kTiles = {"N54E035", "N54E036", "N54E037", "N55E035", "N55E036", "N55E037"};

struct TMapExpectation {
    const char* file;
    double stepDeg;
};

const std::vector<TMapExpectation> kMaps = {
    {"ESARAIN_PR6_v5.txt", 1.125}, {"ESARAIN_MT_v5.txt", 1.125},
    {"ESARAIN_BETA_v5.txt", 1.125}, {"h0.txt", 1.5},
    {"surfwv_50_fixed.txt", 1.5},  {"DN_Median.txt", 1.5},
    {"DN_SupSlope.txt", 1.5},      {"DN_SubSlope.txt", 1.5},
    {"dndz_01.txt", 1.5},
};

std::string readWhole(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct TGeneratorRun {
    int exitStatus = -1;  // -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs the generator (no shell involved) with its output caught in files of the
// work folder, named after the process and `tag` since ctest may run several
// test processes at once.
TGeneratorRun runGenerator(const std::vector<std::string>& args, const std::string& tag)
{
    const std::string prefix = "demo_" + std::to_string(getpid()) + "_" + tag;
    const std::string outPath = prefix + "_stdout.txt";
    const std::string errPath = prefix + "_stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> argvText{TAV_DEMO_GEODATA_PATH};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argvText)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, TAV_DEMO_GEODATA_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {};
    int status = 0;
    waitpid(pid, &status, 0);
    TGeneratorRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readWhole(outPath), readWhole(errPath)};
    fs::remove(outPath);
    fs::remove(errPath);
    return run;
}

// A folder of its own per test process, since ctest may run tests side by side.
fs::path scratchFolder(const std::string& name)
{
    const fs::path folder = fs::temp_directory_path() / ("tav_demo_" + std::to_string(getpid()) + "_" + name);
    fs::remove_all(folder);
    return folder;
}

class DemoGeoData : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = scratchFolder("first");
        run_ = runGenerator({folder_.string(), kProjectMaps}, "first");
    }
    static void TearDownTestSuite() { fs::remove_all(folder_); }

    void SetUp() override { ASSERT_EQ(run_.exitStatus, 0) << "the generator failed: " << run_.err; }

    static std::string geoDataPath() { return folder_.string() + "/"; }

    static inline fs::path folder_;
    static inline TGeneratorRun run_;
};

TEST_F(DemoGeoData, WritesEveryFileMarkedAsDemoAndTheSameBytesOnEveryRun)
{
    for (const std::string& tile : kTiles) {
        EXPECT_TRUE(fs::is_regular_file(folder_ / "SRTM3" / (tile + ".hgt.zip"))) << tile;
        EXPECT_TRUE(fs::is_regular_file(folder_ / "LCV" / (tile + ".lcv.zip"))) << tile;
    }
    for (const TMapExpectation& map : kMaps)
        EXPECT_TRUE(fs::is_regular_file(folder_ / "ITU" / map.file)) << map.file;

    const std::string readme = readWhole(folder_ / "README.md");
    EXPECT_NE(readme.find("DEMO DATA"), std::string::npos);
    EXPECT_NE(readme.find("Never use them to plan a real link"), std::string::npos);
    const TGeneratorRun version = runGenerator({"--version"}, "version");
    ASSERT_EQ(version.exitStatus, 0);
    ASSERT_FALSE(version.out.empty());
    EXPECT_NE(readme.find("\n" + version.out), std::string::npos) << "the README must hold the version line";

    const fs::path second = scratchFolder("second");
    ASSERT_EQ(runGenerator({second.string(), kProjectMaps}, "second").exitStatus, 0);
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder_))
        if (entry.is_regular_file())
            files.push_back(fs::relative(entry.path(), folder_));
    EXPECT_EQ(files.size(), 6u + 6u + 14u + 1u);
    for (const fs::path& file : files)
        EXPECT_TRUE(readWhole(folder_ / file) == readWhole(second / file)) << file << " differs between runs";
    fs::remove_all(second);
}

// Counts, over one tile, the breaches of a flat water surface: neighbouring
// water samples more than a metre apart (a river falls slowly), and land at the
// water's edge lower than the water.
struct TWaterBreaches {
    int unevenWater = 0;
    int landBelowWater = 0;
};

TWaterBreaches waterBreaches(const TTerrainTile& height, const TCoverTile& cover)
{
    TWaterBreaches breaches;
    for (int row = 0; row < kTileSide; ++row)
        for (int col = 0; col < kTileSide; ++col) {
            const bool water = cover(row, col) == 0;
            for (const auto& [r, c] : {std::pair{row + 1, col}, std::pair{row, col + 1}}) {
                if (r == kTileSide || c == kTileSide)
                    continue;
                const bool otherWater = cover(r, c) == 0;
                const int step = height(r, c) - height(row, col);
                breaches.unevenWater += water && otherWater && std::abs(step) > 1;
                breaches.landBelowWater += water != otherWater && (water ? step : -step) < 0;
            }
        }
    return breaches;
}

// Every tile loads with the program's own readers; together they hold gentle
// hills cut by valleys, water lying flat, the land-cover classes of the area
// and nothing else, and no seams where neighbouring tiles meet (a seam would
// show as a cliff on any path crossing it).
TEST_F(DemoGeoData, TilesHoldGentleReliefFlatWaterAndTheLandCoverOfTheArea)
{
    std::map<std::string, TTerrainTile> heights;
    std::map<std::string, TCoverTile> covers;
    int lowest = 10000;
    int highest = -10000;
    std::set<int> codes;
    for (const std::string& tile : kTiles) {
        const TTerrainTile& height = heights[tile] = loadTerrainTile(geoDataPath(), tile);
        const TCoverTile& cover = covers[tile] = loadCoverTile(geoDataPath(), tile);
        const auto [low, high] = std::minmax_element(height.values().begin(), height.values().end());
        lowest = std::min<int>(lowest, *low);
        highest = std::max<int>(highest, *high);
        codes.insert(cover.values().begin(), cover.values().end());
        const TWaterBreaches breaches = waterBreaches(height, cover);
        EXPECT_EQ(breaches.unevenWater, 0) << tile << ": water samples more than 1 m off their neighbour in the water";
        EXPECT_EQ(breaches.landBelowWater, 0) << tile << ": land samples lower than the water beside them";
    }
    EXPECT_GE(lowest, 100);
    EXPECT_LE(highest, 320);
    EXPECT_LT(lowest, 150) << "the river valleys should cut well below the hills";
    EXPECT_GT(highest, 240) << "the hills should rise well above the valleys";
    EXPECT_EQ(codes, (std::set<int>{0, 1, 3, 4, 5, 6, 10, 11, 13, 14}));

    for (const auto& [west, east] : {std::pair{"N54E035", "N54E036"}, std::pair{"N55E036", "N55E037"}})
        for (int row = 0; row < kTileSide; ++row) {
            ASSERT_EQ(heights[west](row, kTileLast), heights[east](row, 0)) << west << " row " << row;
            ASSERT_EQ(covers[west](row, kTileLast), covers[east](row, 0)) << west << " row " << row;
        }
    for (int col = 0; col < kTileSide; ++col) {
        ASSERT_EQ(heights["N54E036"](0, col), heights["N55E036"](kTileLast, col)) << "column " << col;
        ASSERT_EQ(covers["N54E036"](0, col), covers["N55E036"](kTileLast, col)) << "column " << col;
    }
}

// The climate maps are the project's real ITU maps, byte for byte, and differ
// from place to place.
TEST_F(DemoGeoData, ClimateMapsAreTheRealMapsOfTheProject)
{
    for (const TMapExpectation& map : kMaps) {
        EXPECT_TRUE(readWhole(folder_ / "ITU" / map.file) == readWhole(fs::path(kProjectMaps) / map.file)) << map.file;
        const std::string path = (folder_ / "ITU" / map.file).string();
        EXPECT_NE(digMapValue(path, map.stepDeg, 55.0, 36.5), digMapValue(path, map.stepDeg, 0.0, 20.0)) << map.file;
    }
}

// A global grid of one value in the maps' text layout.
void writeConstantMap(const fs::path& path, double stepDeg, const char* value)
{
    const int rows = static_cast<int>(180 / stepDeg) + 1, columns = static_cast<int>(360 / stepDeg) + 1;
    std::ofstream map(path);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            map << (column == 0 ? "" : " ") << value;
        map << "\n";
    }
}

// The demo folder once held constant maps, one value of central European
// Russia each; with the real maps the results panel of the demo link (the
// "СМВ" set that `make run` starts with) changes, on the same terrain.
TEST_F(DemoGeoData, RealMapsChangeTheResultsPanelFromConstantMaps)
{
    const char* constants[] = {"34", "500", "0.27", "2.3", "4.5", "38", "13", "7", "-250"};  // in the order of kMaps
    const fs::path constant = scratchFolder("constant");
    fs::copy(folder_, constant, fs::copy_options::recursive);
    for (std::size_t k = 0; k < kMaps.size(); ++k)
        writeConstantMap(constant / "ITU" / kMaps[k].file, kMaps[k].stepDeg, constants[k]);
    const TCalcRun real = runTavCalc({"--geodata", geoDataPath(), "--preset", "СМВ"});
    const TCalcRun flat = runTavCalc({"--geodata", constant.string() + "/", "--preset", "СМВ"});
    fs::remove_all(constant);
    ASSERT_EQ(real.exitStatus, 0) << real.err;
    ASSERT_EQ(flat.exitStatus, 0) << flat.err;
    const auto line = [](const std::string& table, const std::string& caption) {
        const std::size_t at = table.find("\n" + caption);
        return at == std::string::npos ? std::string() : table.substr(at + 1, table.find('\n', at + 1) - at - 1);
    };
    EXPECT_EQ(line(real.out, "Расстояние"), line(flat.out, "Расстояние")) << "the same path";
    EXPECT_NE(line(real.out, "Суммарные"), line(flat.out, "Суммарные")) << real.out << "\n" << flat.out;
    EXPECT_NE(line(real.out, "Запас"), line(flat.out, "Запас")) << real.out << "\n" << flat.out;
}

TEST(DemoGeoDataCommand, RefusesAMissingOrUnwritableFolder)
{
    const TGeneratorRun noArgument = runGenerator({}, "usage");
    EXPECT_EQ(noArgument.exitStatus, 2);
    EXPECT_NE(noArgument.err.find("usage"), std::string::npos);

    // A folder that would have to be made inside a plain file.
    const fs::path blocker = scratchFolder("blocker");
    std::ofstream(blocker) << "not a folder";
    const TGeneratorRun blocked = runGenerator({(blocker / "GeoData").string(), kProjectMaps}, "blocked");
    EXPECT_EQ(blocked.exitStatus, 1);
    EXPECT_FALSE(blocked.err.empty());
    fs::remove(blocker);
}

}  // namespace
