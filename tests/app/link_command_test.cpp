// tav-calc FILE.dat, end to end: the results panel of a preset, the JSON form
// and the zone grids of a link on the real tile, and bad input refused with
// status 2, a message and nothing on standard output.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "background_calc.h"
#include "calc_runner.h"
#include "core/real_geodata.h"
#include "core/input_check.h"
#include "io/id_file.h"

namespace {

const std::string kBounds = "57.78,57.54,12.04,11.64";

// The path of an input-data file written for a test.
std::string savedInput(const std::string& name, const TInputData& input)
{
    saveIDFile(name, input);
    return std::filesystem::absolute(name).string();
}

// Runs tav-calc in a working folder of this test process: it reads
// geoData.cfg there, and ctest runs several test processes in this folder at
// once.
// `geoDataCfg`, when given, is written to the folder as geoData.cfg.
TCalcRun runInOwnFolder(const std::vector<std::string>& args, const std::string& geoDataCfg = {})
{
    const std::filesystem::path folder = std::filesystem::absolute("calc_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    if (!geoDataCfg.empty())
        std::ofstream(folder / "geoData.cfg") << geoDataCfg << "\n";
    TCalcRun run = runTavCalc(args, folder.string());
    std::filesystem::remove_all(folder);
    return run;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(LinkCommand, PresetPrintsTheResultsPanelOfBothDirections)
{
    SKIP_WITHOUT_GEODATA();
    const TCalcRun run = runInOwnFolder({"--geodata", kGeoData, "--preset", "МВ", "--threads", "2"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // The preset's link lies near Moscow, where the test folder has no terrain.
    EXPECT_EQ(run.err, "tav-calc: предупреждение: Нет рельефа (папка SRTM3) для плиток: N54E036, N55E035, N55E036. "
                       "Модель считает их ровным морем на высоте 0 м, даже над сушей. Постройте рельеф из ЦМР: "
                       "«Инструменты → Построить GeoData…» или tav-geodata terrain --out ПАПКА_GEODATA РАСТР.\n");
    const std::vector<std::string> lines = linesOf(run.out);
    const std::vector<std::string> captions = {
        "Результаты", "Расстояние, км", "Азимут, гр.", "Угол места, гр.", "Потенциал, дБ",
        "Перекр. зоны Фр., %", "Расст. до перекр., км", "Потери, дБ:", "Свободное пространство", "Дифракция",
        "Растительность", "Замирания", "Атмосфера", "Суммарные", "Антенны вне оси", "Запас, дБ", "RSSI, дБ"};
    ASSERT_EQ(lines.size(), captions.size()) << run.out;
    for (std::size_t k = 0; k < captions.size(); ++k)
        EXPECT_TRUE(lines[k].starts_with(captions[k])) << lines[k];
    EXPECT_TRUE(std::regex_match(lines[4], std::regex("Потенциал, дБ +146 +146"))) << lines[4];
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("Результаты +1->2 +2->1"))) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("Расстояние, км +[0-9]+\\.[0-9]{2}"))) << lines[1];
    EXPECT_TRUE(std::regex_match(lines[15], std::regex("Запас, дБ +-?[0-9]+\\.[0-9] +-?[0-9]+\\.[0-9]"))) << lines[15];
}

TEST(LinkCommand, WithoutGeodataOptionTheFolderComesFromGeoDataCfg)
{
    SKIP_WITHOUT_GEODATA();
    const std::string file = savedInput("link_cfg.dat", seaToCityLink());
    const TCalcRun configured = runInOwnFolder({"--bounds", kBounds, file}, kGeoData);
    EXPECT_EQ(configured.exitStatus, 0) << configured.err;
    EXPECT_NE(configured.out.find("Расстояние, км          21.34"), std::string::npos) << configured.out;

    const TCalcRun unconfigured = runInOwnFolder({"--bounds", kBounds, file});
    EXPECT_EQ(unconfigured.exitStatus, 2);
    EXPECT_TRUE(unconfigured.out.empty());
    EXPECT_NE(unconfigured.err.find("geoData.cfg"), std::string::npos) << unconfigured.err;
}

// The object "linkResults" of a JSON report.
std::string linkResultsOf(const std::string& json)
{
    const std::size_t start = json.find("\"linkResults\"");
    return start == std::string::npos ? std::string() : json.substr(start, json.find('}', start) - start);
}

// Regression: a link longer than its map view at its zoom was computed with
// the station outside the view's tiles on blank terrain. The tiles the path
// needs are loaded with the view's: the link equals one with bounds holding
// both tiles, and the missing tile it crosses is named.
TEST(LinkCommand, PathBeyondItsViewLoadsTheTilesItCrosses)
{
    SKIP_WITHOUT_GEODATA();
    TInputData link = seaToCityLink();
    link.latitude = {0, 57.85, 58.2};
    link.longitude = {0, 11.55, 11.6};
    link.mapZoom = 14;  // a view of about 2 km around 58.03 N: tile N58E011 only
    const std::string file = savedInput("link_beyond_view.dat", link);
    const TCalcRun run = runInOwnFolder({"--geodata", kGeoData, "--json", file});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const TCalcRun bounded = runInOwnFolder({"--geodata", kGeoData, "--bounds", "58.5,57.5,11.9,11.1", "--json", file});
    ASSERT_EQ(bounded.exitStatus, 0) << bounded.err;
    EXPECT_FALSE(linkResultsOf(run.out).empty());
    EXPECT_EQ(linkResultsOf(run.out), linkResultsOf(bounded.out));
    EXPECT_NE(run.err.find("предупреждение: Нет рельефа (папка SRTM3) для плиток: N58E011."), std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("\"warnings\": [\"Нет рельефа (папка SRTM3) для плиток: N58E011."), std::string::npos)
        << run.out;
}

TEST(LinkCommand, JsonHoldsResultsClimateProfileAndMarginChart)
{
    SKIP_WITHOUT_GEODATA();
    const std::string file = savedInput("link_json.dat", seaToCityLink());
    const TCalcRun run = runInOwnFolder({"--geodata", kGeoData, "--bounds", kBounds, "--json", file});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    for (const char* key :
         {"\"linkResults\"", "\"pathLengthKm\"", "\"azimuthDeg\": [0, 51, 231]", "\"elevationDeg\"",
          "\"potentialDb\": [0, 145, 145]", "\"fresnelOverlapPercent\"", "\"overlapIndex\"", "\"overlapDistanceKm\"",
          "\"freeSpaceLossDb\"", "\"diffractionLossDb\"", "\"diffractionWithVegetationDb\"", "\"vegetationLossDb\"",
          "\"fadingDb\"", "\"atmosphereLossDb\"", "\"totalLossDb\"", "\"marginDb\"", "\"rssiDbm\"",
          "\"resultsPanel\"", "\"Label30\": \"21.34\"", "\"climate\"", "\"availAdj\"", "\"ae\"", "\"ap\"",
          "\"pathProfile\"", "\"intervals\": 214", "\"terrain\"", "\"totalReversed\"", "\"zoneReversed\"",
          "\"marginChart\"", "\"Chart2LineSeries1\": [[0, ", "\"Chart2LineSeries2\": [["}) {
        EXPECT_NE(run.out.find(key), std::string::npos) << key;
    }
    EXPECT_EQ(run.out.find("\"zoneGrid\""), std::string::npos) << "no zones were asked for";
    EXPECT_TRUE(run.out.starts_with("{\n"));
    EXPECT_TRUE(run.out.ends_with("}\n"));
}

TEST(LinkCommand, ZonesGoToTheCsvFileOnTheRequestedGrid)
{
    SKIP_WITHOUT_GEODATA();
    const TInputData link = seaToCityLink();
    const std::string file = savedInput("link_zones.dat", link);
    const std::string csvPath = std::filesystem::absolute("zones.csv").string();
    struct Case {
        std::vector<std::string> gridOption;
        int side;
    };
    for (const Case& c : {Case{{}, 65}, Case{{"--zone-grid", "129"}, 129}}) {
        SCOPED_TRACE(c.side);
        std::filesystem::remove(csvPath);
        std::vector<std::string> args{"--geodata", kGeoData, "--bounds", kBounds, "--zones", "2",
                                      "--zones-csv", csvPath, "--json", file};
        args.insert(args.begin(), c.gridOption.begin(), c.gridOption.end());
        const TCalcRun run = runInOwnFolder(args);
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_NE(run.out.find("\"zoneGrid\""), std::string::npos);
        EXPECT_NE(run.out.find("\"side\": " + std::to_string(c.side)), std::string::npos);

        std::ifstream csv(csvPath);
        std::string line;
        ASSERT_TRUE(std::getline(csv, line));
        EXPECT_EQ(line, "latitude,longitude,margin1,margin2");
        int rows = 0, nearStation2 = 0, inZone = 0;
        double lastLat = 0, lastLon = 0;
        while (std::getline(csv, line)) {
            ++rows;
            double lat = 0, lon = 0, margin1 = 0, margin2 = 0;
            char comma = 0;
            std::istringstream fields(line);
            fields >> lat >> comma >> lon >> comma >> margin1 >> comma >> margin2;
            ASSERT_TRUE(fields) << line;
            EXPECT_EQ(margin1, 0) << "zone 1 was not asked for";
            inZone += margin2 > 0;
            if (greatCircleDistanceKm(link.latitude[2], link.longitude[2], lat, lon) < 0.99) {
                ++nearStation2;
                EXPECT_EQ(margin2, 10) << line;
            }
            if (rows == 1) {
                EXPECT_EQ(lat, 57.78);
                EXPECT_EQ(lon, 11.64);
            }
            lastLat = lat;
            lastLon = lon;
        }
        EXPECT_EQ(rows, c.side * c.side);
        EXPECT_NEAR(lastLat, 57.54, 1e-11);
        EXPECT_NEAR(lastLon, 12.04, 1e-11);
        EXPECT_GT(nearStation2, 0);
        EXPECT_GT(inZone, nearStation2);
    }
}

TEST(LinkCommand, BadInputExitsWithStatusTwoAndPrintsNothing)
{
    SKIP_WITHOUT_GEODATA();
    const std::string good = savedInput("link_good.dat", seaToCityLink());
    TInputData tooHigh = seaToCityLink();
    tooHigh.frequencyGHz[2] = 60;
    const std::string badFrequency = savedInput("link_bad_frequency.dat", tooHigh);
    TInputData close = seaToCityLink();
    close.latitude[2] = close.latitude[1] + 0.0003;
    close.longitude[2] = close.longitude[1];
    const std::string tooClose = savedInput("link_too_close.dat", close);
    std::ofstream("link_broken.dat") << "55.5\nnot a number\n";
    const std::string broken = std::filesystem::absolute("link_broken.dat").string();
    TInputData farNorth = seaToCityLink();
    farNorth.latitude[1] = 1e308;
    const std::string hugeLatitude = savedInput("link_huge_latitude.dat", farNorth);
    TInputData tower = seaToCityLink();
    tower.obstacles[0] = TObstacle{2, 1e12, 4, 3};
    const std::string hugeObstacle = savedInput("link_huge_obstacle.dat", tower);

    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* message;
    };
    const std::vector<std::string> g{"--geodata", kGeoData, "--bounds", kBounds};
    auto with = [&g](std::vector<std::string> more) {
        std::vector<std::string> args = g;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    const Case cases[] = {
        {"no input", with({}), "Не задан файл"},
        {"file and preset", with({good, "--preset", "МВ"}), "нужно что-то одно"},
        {"two files", with({good, good}), "Лишний аргумент"},
        {"unknown preset", with({"--preset", "КВ"}), "МВ, ДМВ, СМВ, ММВ"},
        {"missing file", with({"absent.dat"}), "absent.dat"},
        {"malformed file", with({broken}), "link_broken.dat"},
        {"zones 3", with({"--zones", "3", good}), "«--zones»"},
        {"csv without zones", with({"--zones-csv", "z.csv", good}), "«--zones-csv»"},
        {"zone grid of 100", with({"--zones", "1", "--zone-grid", "100", good}), "«--zone-grid»: «100» — допустимо 65, 129, 257 или 513"},
        {"zone grid without zones", with({"--zone-grid", "129", good}), "«--zone-grid» требует «--zones»"},
        {"no threads", with({"--threads", "0", good}), "«--threads»"},
        {"part of a thread", with({"--threads", "1.5", good}), "«--threads»"},
        {"three edges", {"--geodata", kGeoData, "--bounds", "58,57,12", good}, "«--bounds»"},
        {"south above north", {"--geodata", kGeoData, "--bounds", "57,58,12,11", good}, ""},
        {"no GeoData folder", {"--geodata", "no_such_folder", good}, "no_such_folder"},
        {"frequency out of range", with({badFrequency}), "Частота"},
        {"stations too close", with({tooClose}), "0.05"},
        {"unknown option", with({"--zone", "1", good}), "«--zone»"},
        // Regression: the area of the map was placed first and reported "север -nan°".
        {"latitude 1e308", {"--geodata", kGeoData, hugeLatitude}, "Поле «Широта» станции 1: значение 1E308 вне"},
        // Regression: an obstacle 1e12 m high overflowed the rain slice index and made the margins NaN.
        {"obstacle 1e12 m high", with({hugeObstacle}), "м вне пределов модели: она должна быть от -20000 до 20000 м"},
        {"bounds of the whole globe", {"--geodata", kGeoData, "--bounds", "90,-90,179,-180", good},
         "Область карты слишком велика"},
        // Regression: bounds of another area computed the link over blank terrain, status 0.
        {"bounds of an area without the link", {"--geodata", kGeoData, "--bounds", "56.9,56.5,11.8,11.6", good},
         "«--bounds»: Станция 1 (широта 57.60000°, долгота 11.70000°) вне загруженной области"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TCalcRun run = runInOwnFolder(c.args);
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(run.err.empty());
    }
}

// Regression: a climate map of 1e308 values made tav-calc print
// "marginDb": [0, null, null] and NaN with exit status 0. The map is named
// with the value and its node, nothing goes to standard output and no export
// is written.
TEST(LinkCommand, ClimateMapOfAbsurdValuesIsRefusedAndNoNumberIsWritten)
{
    SKIP_WITHOUT_GEODATA();
    const std::filesystem::path geoData = std::filesystem::absolute("absurd_map_geodata_" + std::to_string(getpid()));
    std::filesystem::remove_all(geoData);
    std::filesystem::create_directories(geoData / "ITU");
    for (const char* tiles : {"SRTM3", "LCV"})
        std::filesystem::create_directory_symlink(kGeoData + tiles, geoData / tiles);
    for (const auto& map : std::filesystem::directory_iterator(kGeoData + "ITU"))
        std::filesystem::copy_file(map.path(), geoData / "ITU" / map.path().filename());
    std::istringstream median(readWholeText((geoData / "ITU/DN_Median.txt").string()));
    std::string absurd;
    for (std::string number; median >> number;)
        absurd += "1e308 ";
    std::ofstream(geoData / "ITU/DN_Median.txt") << absurd << "\n";
    const std::string file = savedInput("link_absurd_map.dat", seaToCityLink());
    const std::string exported = std::filesystem::absolute("absurd_map.geojson").string();
    for (const bool json : {false, true}) {
        std::vector<std::string> args{"--geodata", geoData.string(), "--bounds", kBounds, "--export", exported, file};
        if (json)
            args.push_back("--json");
        const TCalcRun run = runInOwnFolder(args);
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_NE(run.err.find("DN_Median.txt»: значение 1e+308 в узле 1 (широта 90°, долгота 0°)"), std::string::npos)
            << run.err;
        EXPECT_FALSE(std::filesystem::exists(exported));
    }
    std::filesystem::remove_all(geoData);
}

// Regression: an antipodal link ran for about 18 minutes with no sign of life
// and Ctrl-C killed it wherever it was. A link of 1670 km over open sea (no
// tiles needed) with the finest zone grid (paths of up to 1670 km from every
// cell) is long enough to show progress, a warning, and a clean stop.
TEST(LinkCommand, LongLinkWarnsShowsProgressAndStopsCleanlyOnInterrupt)
{
    SKIP_WITHOUT_GEODATA();
    TInputData oceanLink = seaToCityLink();
    oceanLink.latitude = {0, 0.5, 0.5};
    oceanLink.longitude = {0, 10, 25};
    const std::string file = savedInput("link_ocean.dat", oceanLink);
    const std::string csvPath = std::filesystem::absolute("ocean_zones_" + std::to_string(getpid()) + ".csv").string();
    TBackgroundCalc calc({"--geodata", kGeoData, "--bounds", "1,0,25,10", "--zones", "1", "--zone-grid", "513",
                          "--zones-csv", csvPath, file});
    ASSERT_TRUE(calc.started());
    ASSERT_TRUE(calc.waitForError("Зона станции 1: ", std::chrono::seconds(120))) << calc.err();
    EXPECT_EQ(calc.interrupt(), 2);
    const std::string err = calc.err();
    EXPECT_NE(err.find("предупреждение: Трасса длиной 1667.9 км"), std::string::npos) << err;
    EXPECT_NE(err.find("Расчёт остановлен (Ctrl-C): ничего не записано."), std::string::npos) << err;
    EXPECT_EQ(calc.out(), "");
    EXPECT_FALSE(std::filesystem::exists(csvPath));
}

} // namespace
