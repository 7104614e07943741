// tav-calc batch, end to end: a table of links on the real tile gives the
// results, margin charts and coverage files of single runs, shards together
// give the whole table, a bad row gets its error while the others go on,
// Ctrl-C leaves whole rows, and a bad table or option is refused with status 2
// and nothing written.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/calc/csv_text.h"
#include "background_calc.h"
#include "calc_runner.h"
#include "core/number_format.h"
#include "core/real_geodata.h"
#include "io/id_file.h"

namespace {

const std::vector<std::string> kColumns{
    "stationName1", "latitude1",      "longitude1",      "frequencyGHz1", "txPowerDbm1",         "antennaHeightM1",
    "antennaGainDbi1", "sensitivityDbm1", "stationName2", "latitude2",     "longitude2",          "frequencyGHz2",
    "txPowerDbm2",  "antennaHeightM2", "antennaGainDbi2", "sensitivityDbm2", "season",            "polarisation",
    "availabilityPercent", "mapZoom"};

std::string number(double value) { return formatGeneral(value, 17); }

// The cells of one link in the order of kColumns.
std::vector<std::string> cellsOf(const TInputData& in) {
    std::vector<std::string> cells;
    for (std::size_t s : {1, 2}) {
        cells.push_back(in.stationName[s]);
        for (const auto* values : {&in.latitude, &in.longitude, &in.frequencyGHz, &in.txPowerDbm, &in.antennaHeightM,
                                   &in.antennaGainDbi, &in.sensitivityDbm})
            cells.push_back(number((*values)[s]));
    }
    cells.insert(cells.end(), {std::to_string(in.season), in.polarisation, number(in.availabilityPercent),
                               std::to_string(in.mapZoom)});
    return cells;
}

TInputData link(const char* name1, double lat1, double lon1, const char* name2, double lat2, double lon2,
                int mapZoom) {
    TInputData in = seaToCityLink();
    in.stationName = {"", name1, name2};
    in.latitude = {0, lat1, lat2};
    in.longitude = {0, lon1, lon2};
    in.mapZoom = mapZoom;
    return in;
}

// Ten links: on the real tile at several zooms (so in several tile blocks),
// one crossing north into a missing tile, one crossing east, one with a
// frequency out of range, in summer and winter, both polarisations.
std::vector<TInputData> tenLinks() {
    std::vector<TInputData> links{
        link("Sea", 57.60, 11.70, "City", 57.72, 11.98, 11),
        link("Harbour", 57.70, 11.95, "Hill, north", 57.65, 11.85, 11),
        link("South", 57.30, 11.90, "Coast", 57.45, 11.75, 12),
        link("Bay", 57.50, 11.95, "Point \"B\"", 57.40, 11.99, 10),
        link("Edge", 57.92, 11.60, "Beyond north", 58.06, 11.70, 11),
        link("Town", 57.70, 11.90, "Beyond east", 57.75, 12.10, 11),
        link("Bad", 57.60, 11.70, "Freq", 57.72, 11.98, 11),
        link("Wide", 57.55, 11.80, "View", 57.75, 11.90, 9),
        link("West", 57.10, 11.20, "Isle", 57.30, 11.40, 11),
        link("Long", 57.80, 11.60, "Winter", 57.62, 11.92, 11),
    };
    links[1].season = 1;
    links[1].polarisation = "V";
    links[2].frequencyGHz = {0, 13, 13};
    links[6].frequencyGHz[1] = 60;
    links[8].frequencyGHz = {0, 18, 18};
    links[9].season = 1;
    links[9].availabilityPercent = 99.99;
    return links;
}

std::string tableOf(const std::vector<TInputData>& links) {
    std::string text = csvLine(kColumns);
    for (const TInputData& in : links) text += csvLine(cellsOf(in));
    return text;
}

// A file of the test process's own folder, by absolute path.
std::string writtenFile(const std::string& name, const std::string& content) {
    std::ofstream(name, std::ios::binary) << content;
    return std::filesystem::absolute(name).string();
}

TCalcRun runInOwnFolder(const std::vector<std::string>& args) {
    const std::filesystem::path folder = std::filesystem::absolute("batch_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    TCalcRun run = runTavCalc(args, folder.string());
    std::filesystem::remove_all(folder);
    return run;
}

std::vector<TCsvRecord> recordsOf(const std::string& csv) {
    std::string error;
    const auto records = parseCsv(csv, error);
    EXPECT_TRUE(records) << error;
    return records.value_or(std::vector<TCsvRecord>{});
}

// The single run's text of each link result, under the names of the table
// ("marginDb12" for element 1 of "marginDb": [0, a, b]).
std::map<std::string, std::string> singleRunResults(const std::string& json) {
    std::map<std::string, std::string> values;
    const std::string results = json.substr(0, json.find("\"resultsPanel\""));
    const std::regex scalar("\"(\\w+)\": ([-0-9.eE+]+|null),?\n");
    const std::regex pair("\"(\\w+)\": \\[0, ([-0-9.eE+]+|null), ([-0-9.eE+]+|null)\\]");
    for (std::sregex_iterator m(results.begin(), results.end(), scalar), end; m != end; ++m)
        values[(*m)[1]] = (*m)[2];
    for (std::sregex_iterator m(results.begin(), results.end(), pair), end; m != end; ++m) {
        values[std::string((*m)[1]) + "12"] = (*m)[2];
        values[std::string((*m)[1]) + "21"] = (*m)[3];
    }
    return values;
}

// The warnings a single run printed, one after the other as a batch row holds them.
std::string warningsOnStandardError(const std::string& err) {
    const std::string prefix = "tav-calc: предупреждение: ";
    std::string warnings;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(prefix)) warnings += (warnings.empty() ? "" : " ") + line.substr(prefix.size());
    return warnings;
}

std::size_t columnIndex(const TCsvRecord& header, const std::string& name) {
    return static_cast<std::size_t>(std::find(header.fields.begin(), header.fields.end(), name) -
                                    header.fields.begin());
}

TEST(BatchCommand, TableGivesTheResultsOfSingleRunsToTheLastDigit) {
    SKIP_WITHOUT_GEODATA();
    const std::vector<TInputData> links = tenLinks();
    const std::string table = writtenFile("ten_links.csv", tableOf(links));
    const TCalcRun batch = runInOwnFolder({"batch", table, "--geodata", kGeoData, "--threads", "2"});
    ASSERT_EQ(batch.exitStatus, 0) << batch.err;
    EXPECT_NE(batch.err.find("Связи: 10 из 10"), std::string::npos) << "progress on standard error: " << batch.err;
    const std::vector<TCsvRecord> rows = recordsOf(batch.out);
    ASSERT_EQ(rows.size(), links.size() + 1) << batch.out;
    const TCsvRecord& header = rows.front();
    const std::size_t status = columnIndex(header, "status");
    ASSERT_EQ(status, header.fields.size() - 2);
    ASSERT_EQ(header.fields.back(), "warnings");

    for (std::size_t k = 0; k < links.size(); ++k) {
        const TCsvRecord& row = rows[k + 1];
        ASSERT_EQ(row.fields.size(), header.fields.size()) << "link " << k;
        EXPECT_EQ(row.fields[0], std::to_string(k + 2)) << "the row column is the line of the table";
        for (std::size_t c = 0; c < kColumns.size(); ++c) EXPECT_EQ(row.fields[c + 1], cellsOf(links[k])[c]);

        saveIDFile("single_table.dat", links[k]);
        const TCalcRun single = runInOwnFolder(
            {"--geodata", kGeoData, "--threads", "2", "--json", std::filesystem::absolute("single_table.dat").string()});
        if (single.exitStatus != 0) {
            EXPECT_TRUE(row.fields[status].starts_with("Строка " + std::to_string(k + 2) + ", столбец «frequencyGHz1»"))
                << row.fields[status];
            EXPECT_EQ(row.fields[columnIndex(header, "marginDb12")], "") << "no results for a refused row";
            continue;
        }
        EXPECT_EQ(row.fields[status], "ok") << "link " << k;
        EXPECT_EQ(row.fields.back(), warningsOnStandardError(single.err)) << "link " << k;
        const std::map<std::string, std::string> expected = singleRunResults(single.out);
        ASSERT_EQ(expected.size(), header.fields.size() - kColumns.size() - 3) << single.out;
        for (const auto& [name, value] : expected)
            EXPECT_EQ(row.fields[columnIndex(header, name)], value) << "link " << k << ": " << name;
    }
    EXPECT_EQ(links[6].frequencyGHz[1], 60) << "the one refused link is the seventh";
    EXPECT_NE(rows[5].fields.back().find("Нет рельефа (папка SRTM3) для плиток: N58E011."), std::string::npos)
        << "the link into the missing tile north says so";
}

TEST(BatchCommand, ShardsTogetherGiveTheWholeTable) {
    SKIP_WITHOUT_GEODATA();
    const std::string table = writtenFile("shard_links.csv", tableOf(tenLinks()));
    const std::vector<std::string> common{"batch", table, "--geodata", kGeoData, "--threads", "2"};
    const TCalcRun whole = runInOwnFolder(common);
    ASSERT_EQ(whole.exitStatus, 0) << whole.err;

    std::string concatenated;
    for (const char* shard : {"0/3", "1/3", "2/3"}) {
        std::vector<std::string> args = common;
        args.insert(args.end(), {"--shard", shard});
        const TCalcRun part = runInOwnFolder(args);
        ASSERT_EQ(part.exitStatus, 0) << shard << ": " << part.err;
        concatenated += part.out;
    }
    std::vector<TCsvRecord> rows = recordsOf(concatenated);
    ASSERT_FALSE(rows.empty());
    std::stable_sort(rows.begin() + 1, rows.end(), [](const TCsvRecord& a, const TCsvRecord& b) {
        return std::stoi(a.fields[0]) < std::stoi(b.fields[0]);
    });
    std::string sorted;
    for (const TCsvRecord& row : rows) sorted += csvLine(row.fields);
    EXPECT_EQ(sorted, whole.out);
}

// Regression: tiles were unpacked into "tmp/" of the working folder, and two
// runs there read each other's half-written tiles (rows "ok" off by tens of
// dB, or failed). Tiles are read in memory now: two runs side by side in one
// folder give the rows of a run alone, round after round.
TEST(BatchCommand, TwoRunsInOneWorkingFolderGiveTheRowsOfARunAlone) {
    SKIP_WITHOUT_GEODATA();
    const std::string table = writtenFile("shared_folder_links.csv", tableOf(tenLinks()));
    const std::vector<std::string> args{"batch", table, "--geodata", kGeoData, "--threads", "1"};
    const TCalcRun alone = runInOwnFolder(args);
    ASSERT_EQ(alone.exitStatus, 0) << alone.err;

    const std::filesystem::path shared = std::filesystem::absolute("shared_" + std::to_string(getpid()));
    std::filesystem::create_directories(shared);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        TBackgroundCalc first(args, shared.string()), second(args, shared.string());
        ASSERT_TRUE(first.started() && second.started());
        EXPECT_EQ(first.wait(), 0) << first.err();
        EXPECT_EQ(second.wait(), 0) << second.err();
        EXPECT_EQ(first.out(), alone.out);
        EXPECT_EQ(second.out(), alone.out);
    }
    EXPECT_TRUE(std::filesystem::is_empty(shared));  // nothing unpacked there
    std::filesystem::remove_all(shared);
}

std::string withoutBlanks(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
}

// The object "marginChart" of a JSON text, blanks removed.
std::string marginChartOf(const std::string& json) {
    const std::size_t start = json.find("\"marginChart\"");
    if (start == std::string::npos) return {};
    return withoutBlanks(json.substr(start, json.find('}', start) - start + 1));
}

TEST(BatchCommand, JsonLinesCarryTheMarginChartOfSingleRuns) {
    SKIP_WITHOUT_GEODATA();
    const std::vector<TInputData> links{tenLinks()[0], tenLinks()[2]};
    const std::string table = writtenFile("margin_links.csv", tableOf(links));
    const std::string out = std::filesystem::absolute("margins.jsonl").string();
    const TCalcRun batch = runInOwnFolder({"batch", table, "--geodata", kGeoData, "--out", out, "--margins"});
    ASSERT_EQ(batch.exitStatus, 0) << batch.err;
    std::istringstream lines(readWholeText(out));
    for (const TInputData& in : links) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_NE(line.find("\"stationName1\": \"" + in.stationName[1] + "\""), std::string::npos) << line;
        EXPECT_NE(line.find("\"status\": \"ok\""), std::string::npos) << line;
        saveIDFile("single_margins.dat", in);
        const TCalcRun single =
            runInOwnFolder({"--geodata", kGeoData, "--json", std::filesystem::absolute("single_margins.dat").string()});
        ASSERT_EQ(single.exitStatus, 0) << single.err;
        const std::string expected = marginChartOf(single.out);
        ASSERT_FALSE(expected.empty()) << single.out;
        EXPECT_EQ(marginChartOf(line), expected);
    }
    std::string extra;
    EXPECT_FALSE(std::getline(lines, extra)) << "one line per link";
}

bool startsWith(const std::filesystem::path& file, std::string_view magic) {
    return readWholeText(file.string()).starts_with(magic);
}

TEST(BatchCommand, ZonesGoToTheExportFolderAsSingleRunsWriteThem) {
    SKIP_WITHOUT_GEODATA();
    const std::vector<TInputData> links{tenLinks()[0], link("Mast 1/A", 57.70, 11.95, "Холм \"Б\"", 57.65, 11.85, 11),
                                        link("Blocked", 57.60, 11.70, "Tif", 57.72, 11.98, 11)};
    const std::string table = writtenFile("zone_links.csv", tableOf(links));
    const std::filesystem::path folder = std::filesystem::absolute("zones_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "row4_Blocked_Tif.tif");  // a folder where the file goes
    const TCalcRun batch = runInOwnFolder({"batch", table, "--geodata", kGeoData, "--zones", "12", "--zone-grid", "65",
                                           "--export-dir", folder.string()});
    ASSERT_EQ(batch.exitStatus, 0) << batch.err;
    const std::vector<TCsvRecord> rows = recordsOf(batch.out);
    ASSERT_EQ(rows.size(), 4u);

    for (const char* stem : {"row2_Sea_City", "row3_Mast_1_A_Холм__Б_"}) {
        EXPECT_TRUE(startsWith(folder / (std::string(stem) + ".tif"), "II*")) << stem;
        EXPECT_TRUE(startsWith(folder / (std::string(stem) + ".kmz"), "PK")) << stem;
    }
    saveIDFile("single_zones.dat", links[0]);
    const std::string singleTif = std::filesystem::absolute("single_zones.tif").string();
    const TCalcRun single = runInOwnFolder({"--geodata", kGeoData, "--zones", "12", "--zone-grid", "65", "--export",
                                            singleTif, std::filesystem::absolute("single_zones.dat").string()});
    ASSERT_EQ(single.exitStatus, 0) << single.err;
    EXPECT_EQ(readWholeText((folder / "row2_Sea_City.tif").string()), readWholeText(singleTif));

    const TCsvRecord& blocked = rows[3];
    const std::string& blockedStatus = blocked.fields[columnIndex(rows[0], "status")];
    EXPECT_TRUE(blockedStatus.starts_with("Строка 4: ")) << blockedStatus;
    EXPECT_NE(blockedStatus.find("row4_Blocked_Tif.tif"), std::string::npos) << blockedStatus;
    EXPECT_EQ(blocked.fields[columnIndex(rows[0], "marginDb12")], rows[1].fields[columnIndex(rows[0], "marginDb12")])
        << "the results of a link whose file failed are kept";
    std::filesystem::remove_all(folder);
}

// The result cells of a one-link table: what follows "row" and the input columns.
std::vector<std::string> resultCellsOf(const TCalcRun& run, std::size_t inputColumns) {
    const std::vector<TCsvRecord> rows = recordsOf(run.out);
    if (rows.size() != 2) return {};
    return {rows[1].fields.begin() + static_cast<std::ptrdiff_t>(1 + inputColumns), rows[1].fields.end()};
}

// Regression: the obstacles of the defaults file (distances along its own
// path) were applied to every link of the table. The file fills columns only.
TEST(BatchCommand, ObstaclesOfTheDefaultsFileReachNoRow) {
    SKIP_WITHOUT_GEODATA();
    const std::vector<TInputData> links{link("Sea", 57.60, 11.70, "City", 57.72, 11.98, 11),
                                        link("Harbour", 57.70, 11.95, "Hill", 57.65, 11.85, 11)};
    TInputData defaults = links[0];
    defaults.obstacles[0] = TObstacle{1, 300, 12, 3};  // a 300 m ridge over most of its own path
    saveIDFile("defaults_ridge.dat", defaults);
    const std::string table = writtenFile("ridge_links.csv", tableOf(links));
    const TCalcRun without = runInOwnFolder({"batch", table, "--geodata", kGeoData});
    const TCalcRun with = runInOwnFolder(
        {"batch", table, "--geodata", kGeoData, "--defaults", std::filesystem::absolute("defaults_ridge.dat").string()});
    ASSERT_EQ(without.exitStatus, 0) << without.err;
    ASSERT_EQ(with.exitStatus, 0) << with.err;
    EXPECT_EQ(with.out, without.out);
}

TEST(BatchCommand, ColumnsComeInAnyOrderAndMissingOnesFromTheDefaultsFile) {
    SKIP_WITHOUT_GEODATA();
    TInputData defaults = seaToCityLink();
    defaults.mapZoom = 11;
    saveIDFile("defaults.dat", defaults);
    const std::string defaultsFile = std::filesystem::absolute("defaults.dat").string();
    const TCalcRun canonical = runInOwnFolder({"batch", writtenFile("full.csv", tableOf({defaults})), "--geodata", kGeoData});
    ASSERT_EQ(canonical.exitStatus, 0) << canonical.err;
    const std::vector<std::string> expected = resultCellsOf(canonical, kColumns.size());
    ASSERT_FALSE(expected.empty()) << canonical.out;

    std::vector<std::string> reversedHeader = kColumns, reversedCells = cellsOf(defaults);
    std::reverse(reversedHeader.begin(), reversedHeader.end());
    std::reverse(reversedCells.begin(), reversedCells.end());
    struct TCase {
        const char* what;
        std::string table;
        std::size_t columns;
        bool withDefaults;
    };
    const TCase cases[] = {
        {"columns reversed", csvLine(reversedHeader) + csvLine(reversedCells), kColumns.size(), false},
        {"two columns, the rest from the defaults",
         "longitude2,latitude2\n" + number(defaults.longitude[2]) + "," + number(defaults.latitude[2]) + "\n", 2, true},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> args{"batch", writtenFile("variant.csv", c.table), "--geodata", kGeoData};
        if (c.withDefaults) args.insert(args.end(), {"--defaults", defaultsFile});
        const TCalcRun run = runInOwnFolder(args);
        ASSERT_EQ(run.exitStatus, 0) << c.what << ": " << run.err;
        EXPECT_EQ(resultCellsOf(run, c.columns), expected) << c.what << "\n" << run.out;
    }
}

TEST(BatchCommand, BadRowsGetTheirErrorAndTheOthersGoOn) {
    SKIP_WITHOUT_GEODATA();
    const TInputData good = link("A", 57.60, 11.70, "B", 57.72, 11.98, 11);
    const auto withCell = [&](std::size_t column, const std::string& value) {
        std::vector<std::string> cells = cellsOf(good);
        cells[column] = value;
        return csvLine(cells);
    };
    struct TBadRow {
        std::string line;
        std::string status;
    };
    const TBadRow bad[] = {
        {withCell(2, "11,7"), "Строка 3, столбец «longitude1»: «11,7» не является числом"},
        {withCell(16, "2"), "Строка 4, столбец «season»: «2» — допустимо 0 (лето) или 1 (зима)"},
        {withCell(17, "X"), "Строка 5, столбец «polarisation»: «X» — допустимо V"},
        {withCell(18, "100"), "Строка 6, столбец «availabilityPercent»: значение 100 вне допустимого диапазона"},
        {withCell(19, "25"), "Строка 7, столбец «mapZoom»: «25» — нужно целое от 0 до 24"},
        {"A,57.6\n", "Строка 8: 2 полей, а в заголовке 20"},
        {csvLine(cellsOf(link("A", 57.6, 11.7, "B", 57.6, 11.7, 11))), "Строка 9: "},
        {withCell(19, "2"), "Строка 10: Область карты слишком велика"},
    };
    std::string table = tableOf({good});
    for (const TBadRow& row : bad) table += row.line;
    table += csvLine(cellsOf(good));
    const std::string out = std::filesystem::absolute("bad_rows_out.csv").string();
    const TCalcRun run =
        runInOwnFolder({"batch", writtenFile("bad_rows.csv", table), "--geodata", kGeoData, "--out", out});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("written: 10"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("failed: 8"), std::string::npos) << run.out;

    const std::vector<TCsvRecord> rows = recordsOf(readWholeText(out));
    ASSERT_EQ(rows.size(), 11u);
    const std::size_t status = columnIndex(rows[0], "status");
    EXPECT_EQ(rows[1].fields[status], "ok");
    EXPECT_EQ(rows[10].fields[status], "ok");
    EXPECT_EQ(rows[1].fields[1 + kColumns.size()], rows[10].fields[1 + kColumns.size()]) << "same link, same length";
    for (std::size_t k = 0; k < std::size(bad); ++k)
        EXPECT_TRUE(rows[k + 2].fields[status].starts_with(bad[k].status)) << rows[k + 2].fields[status];
}

TEST(BatchCommand, InterruptLeavesWholeRowsInTableOrder) {
    SKIP_WITHOUT_GEODATA();
    std::vector<TInputData> links;
    for (int copy = 0; copy < 3; ++copy) std::ranges::copy(tenLinks(), std::back_inserter(links));
    const std::string table = writtenFile("interrupted_links.csv", tableOf(links));
    const std::filesystem::path folder = std::filesystem::absolute("interrupted_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string out = (folder / "results.csv").string();
    TBackgroundCalc calc({"batch", table, "--geodata", kGeoData, "--threads", "2", "--out", out, "--zones", "12",
                          "--zone-grid", "129", "--export-dir", (folder / "zones").string()},
                         folder.string());
    ASSERT_TRUE(calc.started());
    ASSERT_TRUE(calc.waitForError("Связи: ", std::chrono::seconds(120))) << calc.err();
    EXPECT_EQ(calc.interrupt(), 2);
    EXPECT_NE(calc.err().find("Расчёт остановлен: записано "), std::string::npos) << calc.err();

    const std::string written = readWholeText(out);
    EXPECT_TRUE(written.ends_with("\n")) << "no half row";
    const std::vector<TCsvRecord> rows = recordsOf(written);
    ASSERT_GE(rows.size(), 1u);
    EXPECT_LT(rows.size(), links.size() + 1) << "stopped before the end";
    for (std::size_t k = 1; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k].fields.size(), rows[0].fields.size()) << "row " << k;
        EXPECT_EQ(rows[k].fields[0], std::to_string(k + 1)) << "rows in table order";
    }
    std::filesystem::remove_all(folder);
}

TEST(BatchCommand, BadTableOrOptionsExitWithStatusTwoAndWriteNothing) {
    const std::string good = writtenFile("one_link.csv", tableOf({seaToCityLink()}));
    const std::string noZoom = writtenFile("no_zoom.csv", "latitude1,unknown\n");
    const std::string repeated = writtenFile("repeated.csv", "season,season\n");
    const std::string openQuote = writtenFile("open_quote.csv", csvLine(kColumns) + "\"A,1\n");
    const std::string empty = writtenFile("empty.csv", "");
    const std::string huge = writtenFile("huge.csv", csvLine(kColumns));
    std::filesystem::resize_file(huge, 300u << 20);  // sparse: nothing is written
    struct TCase {
        std::vector<std::string> args;
        std::string message;
    };
    const TCase cases[] = {
        {{"batch", "--geodata", "."}, "Не задана таблица связей"},
        {{"batch", "absent.csv", "--geodata", "."}, "«absent.csv» не найдена"},
        {{"batch", empty, "--geodata", "."}, "пуста"},
        {{"batch", huge, "--geodata", "."}, "больше 256 МиБ"},
        {{"batch", noZoom, "--geodata", "."}, "неизвестный столбец «unknown»"},
        {{"batch", repeated, "--geodata", "."}, "столбец «season» встречается дважды"},
        {{"batch", writtenFile("partial.csv", "latitude1\n"), "--geodata", "."}, "нет столбцов «stationName1», «longitude1»"},
        {{"batch", openQuote, "--geodata", "."}, "строка 2: поле в кавычках не закрыто"},
        {{"batch", good, "--geodata", ".", "--shard", "3/3"}, "«--shard»: «3/3»"},
        {{"batch", good, "--geodata", ".", "--shard", "1"}, "«--shard»"},
        {{"batch", good, "--geodata", ".", "--out", "r.txt"}, ".csv или .jsonl"},
        {{"batch", good, "--geodata", ".", "--out", good}, "это сама таблица связей"},
        {{"batch", good, "--geodata", ".", "--margins"}, "«--margins»"},
        {{"batch", good, "--geodata", ".", "--defaults", "absent.dat"}, "«--defaults»"},
        {{"batch", good, "--geodata", ".", "--zones", "1"}, "«--export-dir ПАПКА»"},
        {{"batch", good, "--geodata", ".", "--export-dir", "zones"}, "без «--zones»"},
        {{"batch", good, "--geodata", ".", "--zones", "1", "--export-dir", good}, "папку «" + good + "»"},
    };
    for (const TCase& c : cases) {
        const TCalcRun run = runInOwnFolder(c.args);
        EXPECT_EQ(run.exitStatus, 2) << c.message;
        EXPECT_TRUE(run.out.empty()) << c.message << ": " << run.out;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace
