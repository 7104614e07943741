// tav-calc batch, end to end: a table of links on the real tile gives the
// results, margin charts and coverage files of single runs, tables as
// spreadsheets save them and tables without mapZoom give the same rows,
// shards share the blocks of tiles and merge into the file of one run, a
// bad row gets its error while the others go on (exit status 1), Ctrl-C and
// SIGTERM leave whole rows in OUT.partial that --resume completes, and a bad
// table or option is refused with status 2 and nothing written.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "background_calc.h"
#include "calc_runner.h"
#include "core/number_format.h"
#include "core/real_geodata.h"
#include "io/id_file.h"
#include "network/csv_text.h"

namespace {

// The order is shared knowledge: cellsOf() fills its cells in it, withCell() addresses columns by
// position (2 is longitude1, 19 is mapZoom), and removing mapZoom relies on its being last. In a
// CSV result these 20 names follow the "row" column, so the first computed column has index 1 + 20
// = 21. Adding or moving a name means changing those places too.
const std::vector<std::string> kColumns{
    "stationName1", "latitude1",      "longitude1",      "frequencyGHz1", "txPowerDbm1",         "antennaHeightM1",
    "antennaGainDbi1", "sensitivityDbm1", "stationName2", "latitude2",     "longitude2",          "frequencyGHz2",
    "txPowerDbm2",  "antennaHeightM2", "antennaGainDbi2", "sensitivityDbm2", "season",            "polarisation",
    "availabilityPercent", "mapZoom"};

// Seventeen significant digits are enough to tell any two doubles apart, so a value written to a
// table and read back is the same value. The comparisons with single runs to the last digit depend
// on that.
std::string number(double value) { return formatGeneral(value, 17); }

// The cells of one link in the order of kColumns.
std::vector<std::string> cellsOf(const TInputData& in) {
    std::vector<std::string> cells;
    // Stations are numbered 1 and 2; element 0 of the arrays in TInputData is a filler, so the
    // loop starts at 1.
    for (std::size_t s : {1, 2}) {
        cells.push_back(in.stationName[s]);
        // The list holds pointers to the arrays, in the column order that follows the station
        // name. They must share one type for the braced list to compile.
        for (const auto* values : {&in.latitude, &in.longitude, &in.frequencyGHz, &in.txPowerDbm, &in.antennaHeightM,
                                   &in.antennaGainDbi, &in.sensitivityDbm})
            cells.push_back(number((*values)[s]));
    }
    // Season and mapZoom are integers and go through to_string; the availability is a double and
    // needs the full digits of number().
    cells.insert(cells.end(), {std::to_string(in.season), in.polarisation, number(in.availabilityPercent),
                               std::to_string(in.mapZoom)});
    return cells;
}

// Builds on seaToCityLink(): what the parameters do not cover (frequencies, powers, heights,
// season and so on) stays as that link has it. Two links with the same coordinates and zoom
// therefore differ in their names alone, which the export test uses to compare margins.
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
    // The changes below go by position in the list above, and tests also pick links by index: 4 is
    // the one running into the northern tile, 6 the refused one. Inserting a link in the middle
    // would shift them.
    links[1].season = 1;
    links[1].polarisation = "V";
    links[2].frequencyGHz = {0, 13, 13};
    links[6].frequencyGHz[1] = 60;
    links[8].frequencyGHz = {0, 18, 18};
    links[9].season = 1;
    links[9].availabilityPercent = 99.99;
    return links;
}

// An empty list gives a table of the header alone. csvLine() deals with names such as "Hill,
// north" or "Point \"B\"", so the text can be read back with parseCsv().
std::string tableOf(const std::vector<TInputData>& links) {
    std::string text = csvLine(kColumns);
    for (const TInputData& in : links) text += csvLine(cellsOf(in));
    return text;
}

// A file of the test process's own folder, by absolute path.
std::string writtenFile(const std::string& name, const std::string& content) {
    // The stream is a temporary, closed at the end of this statement, so the content is in the
    // file before the path is handed to a program that reads it.
    std::ofstream(name, std::ios::binary) << content;
    return std::filesystem::absolute(name).string();
}

// Runs the program in a fresh folder which is deleted afterwards, so files written under relative
// names are lost. Input that the test writes and output it wants to read later must be given by
// absolute path. The process id in the name keeps test processes running side by side apart.
TCalcRun runInOwnFolder(const std::vector<std::string>& args) {
    const std::filesystem::path folder = std::filesystem::absolute("batch_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    TCalcRun run = runTavCalc(args, folder.string());
    std::filesystem::remove_all(folder);
    return run;
}

// A text that does not parse is recorded as a failure without ending the test, and an empty list
// comes back. Callers therefore check the number of records before they index into them.
std::vector<TCsvRecord> recordsOf(const std::string& csv, char separator = ',') {
    std::string error;
    const auto records = parseCsv(csv, error, separator);
    EXPECT_TRUE(records) << error;
    return records.value_or(std::vector<TCsvRecord>{});
}

// The single run's text of each link result, under the names of the table
// ("marginDb12" for element 1 of "marginDb": [0, a, b]).
std::map<std::string, std::string> singleRunResults(const std::string& json) {
    std::map<std::string, std::string> values;
    // The link results come before "resultsPanel"; cutting there keeps fields of later parts from
    // overwriting results of the same name. When the key is absent, find() gives npos and the
    // whole text is used.
    const std::string results = json.substr(0, json.find("\"resultsPanel\""));
    // The line feed at the end ties a match to a scalar that closes its line, as the indented JSON
    // prints it. Text values do not match, just numbers and null. The expressions and the searched
    // string are named variables because the iterators below refer to them while they run.
    const std::regex scalar("\"(\\w+)\": ([-0-9.eE+]+|null),?\n");
    // The literal 0 is the filler in front of the two stations' values. For example "marginDb":
    // [0, 12.5, 13.1] becomes marginDb12 = 12.5 and marginDb21 = 13.1, the column names of the
    // result table.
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
    // Lines without the prefix, such as progress, are skipped. Two warnings A and B become "A B":
    // the blank goes between them and not in front of the first, so the text can be compared with
    // a cell as it stands.
    std::string warnings;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(prefix)) warnings += (warnings.empty() ? "" : " ") + line.substr(prefix.size());
    return warnings;
}

// A name the header lacks gives fields.size(), one past the last column, so ask for columns the
// table is known to have, or check the result before using it as an index.
std::size_t columnIndex(const TCsvRecord& header, const std::string& name) {
    return static_cast<std::size_t>(std::find(header.fields.begin(), header.fields.end(), name) -
                                    header.fields.begin());
}

// The table is computed once, then each link is saved to a file and run alone, and the two results
// are compared as text. Comparing text rather than parsed numbers makes a difference in the last
// digit or in the formatting a failure.
TEST(BatchCommand, TableGivesTheResultsOfSingleRunsToTheLastDigit) {
    SKIP_WITHOUT_GEODATA();
    const std::vector<TInputData> links = tenLinks();
    const std::string table = writtenFile("ten_links.csv", tableOf(links));
    const TCalcRun batch = runInOwnFolder({"batch", table, "--geodata", kGeoData, "--threads", "2"});
    // Status 1 means the table was worked through but some row failed; here that is the link with
    // 60 GHz.
    ASSERT_EQ(batch.exitStatus, 1) << "finished with failed rows: " << batch.err;
    EXPECT_NE(batch.err.find("строк с ошибкой: 1 из 10"), std::string::npos) << batch.err;
    EXPECT_NE(batch.err.find("Связи: 10 из 10"), std::string::npos) << "progress on standard error: " << batch.err;
    const std::vector<TCsvRecord> rows = recordsOf(batch.out);
    ASSERT_EQ(rows.size(), links.size() + 1) << batch.out;
    const TCsvRecord& header = rows.front();
    const std::size_t status = columnIndex(header, "status");
    // Status is the last column but one and warnings the last. The checks below use fields.back()
    // for the warnings, and the column count further down subtracts both.
    ASSERT_EQ(status, header.fields.size() - 2);
    ASSERT_EQ(header.fields.back(), "warnings");

    for (std::size_t k = 0; k < links.size(); ++k) {
        const TCsvRecord& row = rows[k + 1];
        ASSERT_EQ(row.fields.size(), header.fields.size()) << "link " << k;
        EXPECT_EQ(row.fields[0], std::to_string(k + 2)) << "the row column is the line of the table";
        for (std::size_t c = 0; c < kColumns.size(); ++c) EXPECT_EQ(row.fields[c + 1], cellsOf(links[k])[c]);

        // One file name serves all rounds: each link overwrites the one before, and the single run
        // has ended before the next is saved.
        saveIDFile("single_table.dat", links[k]);
        const TCalcRun single = runInOwnFolder(
            {"--geodata", kGeoData, "--threads", "2", "--json", std::filesystem::absolute("single_table.dat").string()});
        // The single run decides which links are to be refused. If it refuses one, the batch row
        // must hold the error and no results; if it accepts one, the row must be "ok". A link
        // refused in one way of running and accepted in the other therefore fails the test.
        if (single.exitStatus != 0) {
            EXPECT_TRUE(row.fields[status].starts_with("Строка " + std::to_string(k + 2) + ", столбец «frequencyGHz1»"))
                << row.fields[status];
            EXPECT_EQ(row.fields[columnIndex(header, "marginDb12")], "") << "no results for a refused row";
            continue;
        }
        EXPECT_EQ(row.fields[status], "ok") << "link " << k;
        EXPECT_EQ(row.fields.back(), warningsOnStandardError(single.err)) << "link " << k;
        const std::map<std::string, std::string> expected = singleRunResults(single.out);
        // The loop below looks up the names of the single run and would not notice a result column
        // that run lacks, so the counts are compared first. The 3 stands for the columns row,
        // status and warnings, which are neither inputs nor link results.
        ASSERT_EQ(expected.size(), header.fields.size() - kColumns.size() - 3) << single.out;
        for (const auto& [name, value] : expected)
            EXPECT_EQ(row.fields[columnIndex(header, name)], value) << "link " << k << ": " << name;
    }
    EXPECT_EQ(links[6].frequencyGHz[1], 60) << "the one refused link is the seventh";
    // rows[5] is links[4], which goes from 57.92° N to 58.06° N. Tiles are named by their
    // south-west corner, so its northern end lies in N58E011.
    EXPECT_NE(rows[5].fields.back().find("Нет рельефа (папка SRTM3) для плиток: N58E011."), std::string::npos)
        << "the link into the missing tile north says so";
}

std::string absolutePath(const std::string& name) { return std::filesystem::absolute(name).string(); }

// The "areaLoads" of a summary report.
int areaLoadsOf(const TCalcRun& run) {
    // The number starts 11 characters after the match, the length of "areaLoads: ", and stoi stops
    // at the line end. The result is -1 when the output has no such entry. The summary is on
    // standard output when the rows themselves go to a file by --out.
    const std::size_t at = run.out.find("areaLoads: ");
    return at == std::string::npos ? -1 : std::stoi(run.out.substr(at + 11));
}

TEST(BatchCommand, ShardsShareTheBlocksAndMergeIntoTheWholeTable) {
    SKIP_WITHOUT_GEODATA();
    // Each link twice, so every tile block has several links to keep together.
    std::vector<TInputData> links = tenLinks();
    // The table now has 20 rows, and the link with the refused frequency is in it twice, which is
    // why the whole run ends with status 1.
    std::ranges::copy(tenLinks(), std::back_inserter(links));
    const std::string table = writtenFile("shard_links.csv", tableOf(links));
    const std::vector<std::string> common{"batch", table, "--geodata", kGeoData, "--threads", "2"};
    std::vector<std::string> wholeArgs = common;
    wholeArgs.insert(wholeArgs.end(), {"--out", absolutePath("shard_whole.csv")});
    const TCalcRun whole = runInOwnFolder(wholeArgs);
    ASSERT_EQ(whole.exitStatus, 1) << whole.err;

    int shardLoads = 0;
    // The positions matter further down: elements 0 to 4 are the command, the table and the
    // output, and the parts of shards 0, 1 and 2 become elements 5, 6 and 7.
    std::vector<std::string> mergeArgs{"merge", "--table", table, "--out", absolutePath("shard_merged.csv")};
    for (const char* shard : {"0/3", "1/3", "2/3"}) {
        const std::string part = absolutePath("shard_part" + std::string(1, shard[0]) + ".csv");
        std::vector<std::string> args = common;
        args.insert(args.end(), {"--shard", shard, "--out", part});
        const TCalcRun run = runInOwnFolder(args);
        // A shard ends with 0 or 1 depending on whether a refused link falls to it, and both are
        // fine here. Status 2 would mean that the shard was refused or stopped.
        ASSERT_NE(run.exitStatus, 2) << shard << ": " << run.err;
        shardLoads += areaLoadsOf(run);
        mergeArgs.push_back(part);
    }
    // A block is loaded again only for a group split between shards: at most
    // once per shard boundary.
    EXPECT_LE(shardLoads, areaLoadsOf(whole) + 2);
    const TCalcRun merged = runInOwnFolder(mergeArgs);
    // Merging ends with 0 although the rows of the two refused links are among those merged:
    // failed rows inside the parts do not make the merge itself fail.
    ASSERT_EQ(merged.exitStatus, 0) << merged.err;
    EXPECT_EQ(readWholeText(absolutePath("shard_merged.csv")), readWholeText(absolutePath("shard_whole.csv")));

    // A part missing, a part given twice, a part not finished: refused, nothing written.
    std::filesystem::remove(absolutePath("shard_merged.csv"));
    // The third part gets a copy under a .partial name, the name an unfinished run leaves behind.
    // The content is complete, so the refusal has to come from the name.
    std::filesystem::copy_file(mergeArgs[7], mergeArgs[7] + ".partial");
    // The first five elements, without the parts: each case below puts its own list of parts after
    // them.
    const std::vector<std::string> base(mergeArgs.begin(), mergeArgs.begin() + 5);
    struct TCase {
        std::vector<std::string> parts;
        std::string message;
    };
    const TCase cases[] = {
        {{mergeArgs[5], mergeArgs[6]}, "нет ни в одной части"},
        {{mergeArgs[5], mergeArgs[6], mergeArgs[7], mergeArgs[7]}, "есть в двух частях"},
        {{mergeArgs[5], mergeArgs[6], mergeArgs[7] + ".partial"}, "не закончена"},
        {{mergeArgs[5], mergeArgs[6], absolutePath("shard_absent.csv")}, "не найден"},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> args = base;
        args.insert(args.end(), c.parts.begin(), c.parts.end());
        const TCalcRun run = runInOwnFolder(args);
        EXPECT_EQ(run.exitStatus, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The merged file of the successful run was deleted before the loop, so a file found here
        // or under the .partial name would have been written by a merge that was refused.
        EXPECT_FALSE(std::filesystem::exists(absolutePath("shard_merged.csv"))) << c.message;
        EXPECT_FALSE(std::filesystem::exists(absolutePath("shard_merged.csv.partial"))) << c.message;
    }
}

// Regression: tiles were unpacked into "tmp/" of the working folder, and two
// runs there read each other's half-written tiles (rows "ok" off by tens of
// dB, or failed). Tiles are read in memory now: two runs side by side in one
// folder give the rows of a run alone, round after round.
TEST(BatchCommand, TwoRunsInOneWorkingFolderGiveTheRowsOfARunAlone) {
    SKIP_WITHOUT_GEODATA();
    const std::string table = writtenFile("shared_folder_links.csv", tableOf(tenLinks()));
    const std::vector<std::string> args{"batch", table, "--geodata", kGeoData, "--threads", "1"};
    // The reference for the rounds below: the same arguments with nothing else running in the
    // folder.
    const TCalcRun alone = runInOwnFolder(args);
    ASSERT_EQ(alone.exitStatus, 1) << "finished, one row in error: " << alone.err;

    const std::filesystem::path shared = std::filesystem::absolute("shared_" + std::to_string(getpid()));
    std::filesystem::create_directories(shared);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Both are started before either is waited for, so they run at the same time in one
        // folder. Their standard output goes to files in the test's own folder, under names that
        // differ per instance, so it neither mixes nor fills the shared folder, which must be
        // empty at the end.
        TBackgroundCalc first(args, shared.string()), second(args, shared.string());
        ASSERT_TRUE(first.started() && second.started());
        // The output may be compared once wait() has returned; before that the file can still be
        // growing. Status 1 is again the one refused link of the table.
        EXPECT_EQ(first.wait(), 1) << first.err();
        EXPECT_EQ(second.wait(), 1) << second.err();
        EXPECT_EQ(first.out(), alone.out);
        EXPECT_EQ(second.out(), alone.out);
    }
    EXPECT_TRUE(std::filesystem::is_empty(shared));  // nothing unpacked there
    std::filesystem::remove_all(shared);
}

std::string withoutBlanks(std::string text) {
    // A single run prints indented JSON and a batch run prints one line per link, so the same
    // object differs in its blanks. Blanks inside strings go as well, which does no harm because
    // both sides are treated alike.
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
}

// The object "marginChart" of a JSON text, blanks removed.
std::string marginChartOf(const std::string& json) {
    // The object is taken to end at the first closing brace, so this works as long as the chart
    // holds no nested object. A text without the chart gives an empty string, and the caller
    // asserts that its expected chart is not empty, so two missing charts cannot pass as equal.
    const std::size_t start = json.find("\"marginChart\"");
    if (start == std::string::npos) return {};
    return withoutBlanks(json.substr(start, json.find('}', start) - start + 1));
}

TEST(BatchCommand, JsonLinesCarryTheMarginChartOfSingleRuns) {
    SKIP_WITHOUT_GEODATA();
    // Two links with different frequencies. Both are valid, so the batch run must end with 0.
    const std::vector<TInputData> links{tenLinks()[0], tenLinks()[2]};
    const std::string table = writtenFile("margin_links.csv", tableOf(links));
    const std::string out = std::filesystem::absolute("margins.jsonl").string();
    const TCalcRun batch = runInOwnFolder({"batch", table, "--geodata", kGeoData, "--out", out, "--margins"});
    ASSERT_EQ(batch.exitStatus, 0) << batch.err;
    std::istringstream lines(readWholeText(out));
    for (const TInputData& in : links) {
        std::string line;
        // Lines and links are walked in step, which requires the rows in table order. The check of
        // the station name below shows that the line belongs to this link before its chart is
        // compared.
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
    // The loop reads as many lines as there are links; one more successful read would mean a
    // surplus line.
    EXPECT_FALSE(std::getline(lines, extra)) << "one line per link";
}

// Compares the first bytes of a file: a little-endian TIFF starts with "II*" and a ZIP archive,
// which a KMZ is, with "PK".
bool startsWith(const std::filesystem::path& file, std::string_view magic) {
    return readWholeText(file.string()).starts_with(magic);
}

// Three links cover three things: a plain name whose TIFF is compared byte for byte with a single
// run, names with characters unfit for file names, and a link whose file cannot be written.
TEST(BatchCommand, ZonesGoToTheExportFolderAsSingleRunsWriteThem) {
    SKIP_WITHOUT_GEODATA();
    const std::vector<TInputData> links{tenLinks()[0], link("Mast 1/A", 57.70, 11.95, "Холм \"Б\"", 57.65, 11.85, 11),
                                        link("Blocked", 57.60, 11.70, "Tif", 57.72, 11.98, 11)};
    const std::string table = writtenFile("zone_links.csv", tableOf(links));
    const std::filesystem::path folder = std::filesystem::absolute("zones_" + std::to_string(getpid()));
    // Clears what an earlier process with the same id may have left, so that the files found later
    // come from this run.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "row4_Blocked_Tif.tif");  // a folder where the file goes
    const TCalcRun batch = runInOwnFolder({"batch", table, "--geodata", kGeoData, "--zones", "12", "--zone-grid", "65",
                                           "--export-dir", folder.string()});
    ASSERT_EQ(batch.exitStatus, 1) << batch.err;
    const std::vector<TCsvRecord> rows = recordsOf(batch.out);
    ASSERT_EQ(rows.size(), 4u);

    // The number in a file name is the table line. Blank, slash and quotation mark each become an
    // underscore and Cyrillic letters stay: Mast 1/A gives Mast_1_A, and Холм "Б" gives Холм__Б_
    // with two underscores where the blank and the quote meet.
    for (const char* stem : {"row2_Sea_City", "row3_Mast_1_A_Холм__Б_"}) {
        EXPECT_TRUE(startsWith(folder / (std::string(stem) + ".tif"), "II*")) << stem;
        EXPECT_TRUE(startsWith(folder / (std::string(stem) + ".kmz"), "PK")) << stem;
    }
    saveIDFile("single_zones.dat", links[0]);
    const std::string singleTif = std::filesystem::absolute("single_zones.tif").string();
    // Zones and grid size must be those of the batch run above, or the bytes of the two TIFF files
    // could not be equal.
    const TCalcRun single = runInOwnFolder({"--geodata", kGeoData, "--zones", "12", "--zone-grid", "65", "--export",
                                            singleTif, std::filesystem::absolute("single_zones.dat").string()});
    ASSERT_EQ(single.exitStatus, 0) << single.err;
    EXPECT_EQ(readWholeText((folder / "row2_Sea_City.tif").string()), readWholeText(singleTif));

    const TCsvRecord& blocked = rows[3];
    const std::string& blockedStatus = blocked.fields[columnIndex(rows[0], "status")];
    EXPECT_TRUE(blockedStatus.starts_with("Строка 4: ")) << blockedStatus;
    EXPECT_NE(blockedStatus.find("row4_Blocked_Tif.tif"), std::string::npos) << blockedStatus;
    // This link has the coordinates and settings of the first one under other names, so its margin
    // must be the same number. A row refused while the table is read has empty result cells
    // instead.
    EXPECT_EQ(blocked.fields[columnIndex(rows[0], "marginDb12")], rows[1].fields[columnIndex(rows[0], "marginDb12")])
        << "the results of a link whose file failed are kept";
    std::filesystem::remove_all(folder);
}

// The result cells of a one-link table: what follows "row" and the input columns.
std::vector<std::string> resultCellsOf(const TCalcRun& run, std::size_t inputColumns) {
    const std::vector<TCsvRecord> rows = recordsOf(run.out);
    // Anything but a header and one row gives an empty list. Callers assert that the expected list
    // is not empty, so two failed runs do not compare as equal.
    if (rows.size() != 2) return {};
    // The number of input columns is a parameter because tables differ in it: with 2 columns the
    // results begin at index 3, with the full 20 at index 21.
    return {rows[1].fields.begin() + static_cast<std::ptrdiff_t>(1 + inputColumns), rows[1].fields.end()};
}

// Regression: the obstacles of the defaults file (distances along its own
// path) were applied to every link of the table. The file fills columns only.
TEST(BatchCommand, ObstaclesOfTheDefaultsFileReachNoRow) {
    SKIP_WITHOUT_GEODATA();
    const std::vector<TInputData> links{link("Sea", 57.60, 11.70, "City", 57.72, 11.98, 11),
                                        link("Harbour", 57.70, 11.95, "Hill", 57.65, 11.85, 11)};
    // The table has every column of kColumns, so the defaults file has nothing to fill in and the
    // two outputs must agree byte for byte. An obstacle that reached a row would change its losses
    // and show here.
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
    // The reference is a table with the columns in their usual order, made from the same link that
    // the defaults file holds, so the link computed is the same in the variants below.
    const TCalcRun canonical = runInOwnFolder({"batch", writtenFile("full.csv", tableOf({defaults})), "--geodata", kGeoData});
    ASSERT_EQ(canonical.exitStatus, 0) << canonical.err;
    const std::vector<std::string> expected = resultCellsOf(canonical, kColumns.size());
    ASSERT_FALSE(expected.empty()) << canonical.out;

    // Header and cells are reversed alike, so each value still stands under its own name. A
    // program reading by position instead of by name would give other results or an error.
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
        // Just the two-column table gets the defaults file; the reversed one has to do without it,
        // since it has all the columns.
        if (c.withDefaults) args.insert(args.end(), {"--defaults", defaultsFile});
        const TCalcRun run = runInOwnFolder(args);
        ASSERT_EQ(run.exitStatus, 0) << c.what << ": " << run.err;
        // The compared lists begin after the input columns, so the different width and order of
        // the inputs play no part.
        EXPECT_EQ(resultCellsOf(run, c.columns), expected) << c.what << "\n" << run.out;
    }
}

// The table as a Russian spreadsheet saves it: semicolons, decimal commas,
// CRLF, with or without the byte-order mark.
std::string spreadsheetTable(const std::vector<TInputData>& links, bool byteOrderMark) {
    // The cells are taken by value because they are rewritten for the spreadsheet's dialect.
    const auto line = [](std::vector<std::string> cells) {
        std::string text;
        for (std::string& cell : cells) {
            // A cell made up of digits, point, sign and exponent counts as a number, and a cell
            // with another character as a name. So 57.6 becomes 57,6, while "Hill, north" and the
            // header names stay as they are.
            const bool name = cell.find_first_not_of("0123456789.-e+") != std::string::npos;
            if (!name) std::replace(cell.begin(), cell.end(), '.', ',');
            // Only a quotation mark calls for quoting here. A comma does not, because the
            // separator is a semicolon; a name with a semicolon would need it, and the links used
            // have none.
            if (cell.find('"') != std::string::npos) cell = csvField(cell);  // quoted, its quotes doubled
            // The separator is added once the text is no longer empty, so the first cell must not
            // be empty, or the semicolon after it would be lost. The first cell here is a station
            // name or its heading.
            text += (text.empty() ? "" : ";") + cell;
        }
        return text + "\r\n";
    };
    // The mark is the three bytes EF BB BF and comes once, in front of the header. If the reader
    // kept it, the first column name would not be recognised.
    std::string text = byteOrderMark ? "\xEF\xBB\xBF" + line(kColumns) : line(kColumns);
    for (const TInputData& in : links) text += line(cellsOf(in));
    return text;
}

// The result cells of every row, without the row's input as written.
std::vector<std::vector<std::string>> resultRowsOf(const std::string& csv, char separator = ',') {
    std::vector<std::vector<std::string>> rows;
    for (const TCsvRecord& record : recordsOf(csv, separator)) {
        // The row number is kept in front, so the comparison also covers the order of the rows.
        // The 20 input cells after it are left out because the dialects write them differently.
        std::vector<std::string> cells{record.fields.front()};
        cells.insert(cells.end(), record.fields.begin() + 1 + static_cast<std::ptrdiff_t>(kColumns.size()),
                     record.fields.end());
        rows.push_back(cells);
    }
    return rows;
}

TEST(BatchCommand, TablesAsSpreadsheetsSaveThemAndWithoutMapZoomGiveTheSameResults) {
    SKIP_WITHOUT_GEODATA();
    // Link 3 is included for its name with quotation marks and link 1 for its name with a comma:
    // the two cases in which the separator and the quoting rules matter.
    std::vector<TInputData> links{tenLinks()[0], tenLinks()[1], tenLinks()[3]};
    links[1].stationName[2] = "Hill, north";  // the comma of a name stays
    const std::string pointTable = writtenFile("point.csv", tableOf(links));
    const TCalcRun expected = runInOwnFolder({"batch", pointTable, "--geodata", kGeoData});
    ASSERT_EQ(expected.exitStatus, 0) << expected.err;
    ASSERT_EQ(recordsOf(expected.out).size(), links.size() + 1);

    std::string withoutZoom;
    for (const TCsvRecord& record : recordsOf(tableOf(links))) {
        // Each record, the header included, is parsed, shortened by its last field and written
        // again. Cutting the text at its last comma would instead depend on how the cells are
        // quoted.
        std::vector<std::string> fields = record.fields;
        fields.pop_back();  // mapZoom is the last column
        withoutZoom += csvLine(fields);
    }
    struct TCase {
        const char* what;
        std::string table;
    };
    const TCase cases[] = {
        {"semicolons, decimal commas, CRLF", spreadsheetTable(links, false)},
        {"the same with a byte-order mark", spreadsheetTable(links, true)},
    };
    // The results come in the table's own dialect, so they open in the same
    // spreadsheet: semicolons and decimal commas, the inputs as written.
    std::vector<std::vector<std::string>> pointRows = resultRowsOf(expected.out);
    // The expected rows come from the table with points, so their numbers get decimal commas by
    // the same character test that spreadsheetTable() uses. Names and texts keep their points and
    // commas.
    for (std::vector<std::string>& row : pointRows)
        for (std::string& cell : row)
            if (cell.find_first_not_of("0123456789.-e+") == std::string::npos)
                std::replace(cell.begin(), cell.end(), '.', ',');
    for (const TCase& c : cases) {
        const TCalcRun run = runInOwnFolder({"batch", writtenFile("spreadsheet.csv", c.table), "--geodata", kGeoData});
        ASSERT_EQ(run.exitStatus, 0) << c.what << ": " << run.err;
        EXPECT_EQ(resultRowsOf(run.out, ';'), pointRows) << c.what;
        // The name appears between semicolons, without quotes and with its comma unchanged.
        // resultRowsOf() drops the input cells, so the echo of the inputs is checked separately
        // here and below.
        EXPECT_NE(run.out.find(";Hill, north;"), std::string::npos) << run.out;
        std::string latitude = number(links[0].latitude[1]);
        std::replace(latitude.begin(), latitude.end(), '.', ',');
        EXPECT_NE(run.out.find(";" + latitude + ";"), std::string::npos) << "inputs echoed as written: " << run.out;
        // This covers the whole output, texts included, so it suits links whose rows carry no
        // warning: a sentence with a full stop would fail it as well.
        EXPECT_EQ(run.out.find('.'), std::string::npos) << "no decimal point: " << run.out;
    }
    // Without mapZoom a link loads the area of its path: fewer tiles, the same
    // results (the result columns follow one input column fewer).
    const TCalcRun pathOnly = runInOwnFolder({"batch", writtenFile("no_zoom.csv", withoutZoom), "--geodata", kGeoData});
    ASSERT_EQ(pathOnly.exitStatus, 0) << pathOnly.err;
    const std::vector<TCsvRecord> pathRows = recordsOf(pathOnly.out), zoomRows = recordsOf(expected.out);
    ASSERT_EQ(pathRows.size(), zoomRows.size());
    // Without mapZoom the results begin at index 20 (the row number and 19 inputs), with it at
    // index 21. The header is compared too, as k starts at 0, which shows that the result columns
    // have the same names and order.
    for (std::size_t k = 0; k < pathRows.size(); ++k)
        EXPECT_TRUE(std::equal(pathRows[k].fields.begin() + static_cast<std::ptrdiff_t>(kColumns.size()),
                               pathRows[k].fields.end(),
                               zoomRows[k].fields.begin() + 1 + static_cast<std::ptrdiff_t>(kColumns.size())))
            << "row " << k << "\n" << pathOnly.out << "\n" << expected.out;
}

TEST(BatchCommand, TextOfTheTableIsCheckedAndQuotedShort) {
    SKIP_WITHOUT_GEODATA();
    TInputData named = tenLinks()[0];
    // A tab and a carriage return in one name and a line feed in the other: the names expected are
    // MastA and LineB, with the characters removed and not replaced by blanks.
    named.stationName = {"", "Mast\tA\r", "Line\nB"};
    const TCalcRun stripped = runInOwnFolder({"batch", writtenFile("names.csv", tableOf({named})), "--geodata", kGeoData,
                                              "--json"});
    ASSERT_EQ(stripped.exitStatus, 0) << stripped.err;
    EXPECT_NE(stripped.out.find("\"stationName1\": \"MastA\""), std::string::npos)
        << "the names repeated lose their control characters: " << stripped.out;
    // The same names now go into a file name, which must be formed from the stripped text:
    // row2_MastA_LineB.
    const TCalcRun zones = runInOwnFolder({"batch", writtenFile("names.csv", tableOf({named})), "--geodata", kGeoData,
                                           "--zones", "1", "--zone-grid", "65", "--export-dir",
                                           absolutePath("names_zones")});
    ASSERT_EQ(zones.exitStatus, 0) << zones.err;
    EXPECT_TRUE(std::filesystem::exists(absolutePath("names_zones/row2_MastA_LineB.tif")))
        << "tabs and line ends leave the station names, as in the window";
    std::filesystem::remove_all(absolutePath("names_zones"));

    // Takes the cells of a valid row and replaces the first name by bytes that are not UTF-8: CC
    // announces a continuation byte, and E0 is not one.
    std::vector<std::string> cp1251Cells = cellsOf(named);
    cp1251Cells[0] = "\xCC\xE0\xF7\xF2\xE0";  // "Мачта" in Windows-1251
    // The named row spans lines 2 and 3 (a line feed inside quotes).
    const std::string cp1251 = writtenFile("cp1251.csv", csvLine(kColumns) + csvLine(cellsOf(named)) + csvLine(cp1251Cells));
    // One column name of 100000 bytes. The message may quote its first 40 characters and give its
    // length, but not repeat it whole.
    const std::string hugeHeader = writtenFile("huge_header.csv", std::string(100000, 'x') + "\n");
    struct TCase {
        std::string table;
        std::string message;
    };
    const TCase cases[] = {
        {cp1251, "«" + cp1251 + "», строка 4: текст не в кодировке UTF-8 (возможно, Windows-1251). Сохраните таблицу в UTF-8."},
        {hugeHeader, "неизвестный столбец «" + std::string(40, 'x') + "…» (100000 байт)."},
    };
    for (const TCase& c : cases) {
        const TCalcRun run = runInOwnFolder({"batch", c.table, "--geodata", kGeoData});
        EXPECT_EQ(run.exitStatus, 2) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err.substr(0, 400);
        // Bounds the message as a whole, so the long name must not turn up in some other part of
        // it either.
        EXPECT_LT(run.err.size(), 2000u);
    }
}

// Eight faulty rows stand between two copies of a good one. The second copy shows that the run
// goes on after the errors and that nothing of them spoils a later row.
TEST(BatchCommand, BadRowsGetTheirErrorAndTheOthersGoOn) {
    SKIP_WITHOUT_GEODATA();
    const TInputData good = link("A", 57.60, 11.70, "B", 57.72, 11.98, 11);
    // Gives the good row with one cell exchanged; the index counts in kColumns, so 16 is season,
    // 17 polarisation, 18 availabilityPercent and 19 mapZoom. Going through csvLine() keeps a
    // value with a comma, such as 11,7, in one cell.
    const auto withCell = [&](std::size_t column, const std::string& value) {
        std::vector<std::string> cells = cellsOf(good);
        cells[column] = value;
        return csvLine(cells);
    };
    struct TBadRow {
        std::string line;
        std::string status;
    };
    // The entry at index i lands on line i + 3, after the header and the good row, and the
    // expected texts carry those line numbers, so a new entry belongs at the end. A mapZoom of 25
    // is out of range, while 2 is a permitted zoom and fails later, because the map area becomes
    // too large.
    const TBadRow bad[] = {
        {withCell(2, "11,7"), "Строка 3, столбец «longitude1»: «11,7» не является числом"},
        {withCell(16, "2"), "Строка 4, столбец «season»: «2» — допустимо 0 (лето) или 1 (зима)"},
        {withCell(17, "X"), "Строка 5, столбец «polarisation»: «X» — допустимо V"},
        {withCell(18, "100"), "Строка 6, столбец «availabilityPercent»: значение «100» вне допустимого диапазона"},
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
    ASSERT_EQ(run.exitStatus, 1) << run.err;
    // Ten rows in all: the eight bad ones and the good row before and after them. The report
    // counts the same ten as written, since a failed row is written too, with its error as the
    // status.
    EXPECT_NE(run.err.find("строк с ошибкой: 8 из 10"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("written: 10"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("failed: 8"), std::string::npos) << run.out;

    const std::vector<TCsvRecord> rows = recordsOf(readWholeText(out));
    ASSERT_EQ(rows.size(), 11u);
    const std::size_t status = columnIndex(rows[0], "status");
    EXPECT_EQ(rows[1].fields[status], "ok");
    EXPECT_EQ(rows[10].fields[status], "ok");
    // Index 21 is the first result column, after the row number and the 20 inputs. Equal values
    // show that the good row is computed the same way after the failures as before them.
    EXPECT_EQ(rows[1].fields[1 + kColumns.size()], rows[10].fields[1 + kColumns.size()]) << "same link, same length";
    // bad[k] belongs to rows[k + 2], past the header and the first good row. The texts are
    // compared by their beginning, so a message may go on with further detail.
    for (std::size_t k = 0; k < std::size(bad); ++k)
        EXPECT_TRUE(rows[k + 2].fields[status].starts_with(bad[k].status)) << rows[k + 2].fields[status];
}

// What ogrinfo prints about a file and whether it read it without complaint.
struct TOgrInfo {
    // False until a run proves otherwise, so a command that could not be started counts as not
    // clean.
    bool clean = false;
    std::string text;
};

TOgrInfo ogrInfo(const std::string& file) {
    // Standard error is joined to standard output because complaints are looked for in the same
    // text. The single quotes pass a path with blanks to the shell as one argument; a path that
    // itself contains a single quote would break the command.
    const std::string command = "ogrinfo -ro -al '" + file + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    TOgrInfo info;
    std::array<char, 4096> chunk{};
    while (const std::size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) info.text.append(chunk.data(), n);
    // Reached after fread() has returned 0, that is, at the end of the output. Closing earlier
    // could cut ogrinfo off while it still writes and spoil its exit status.
    const int status = pclose(pipe);
    // The exit status alone is not enough, since a reader can end with 0 after printing a warning.
    // The words are sought in the whole text, so data containing them would count as a complaint
    // too.
    info.clean = status == 0 && info.text.find("ERROR") == std::string::npos &&
                 info.text.find("Warning") == std::string::npos;
    return info;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search goes on one character after each match, so overlapping matches count: "aa" occurs
    // twice in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Every row read is a line with the results under the names of the result
// table; the row refused while reading (a frequency out of range) has no
// stations to draw.
TEST(BatchCommand, ExportedNetworkFilesReadCleanlyWithOgrinfo) {
    SKIP_WITHOUT_GEODATA();
    // A shell that does not find the command returns a nonzero status, and the test is then
    // skipped, not failed.
    if (std::system("ogrinfo --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "ogrinfo is not installed";
    const std::string table = writtenFile("export_links.csv", tableOf(tenLinks()));
    const std::string base = std::filesystem::absolute("network_export").string();
    // One run writes the result table and the three exports, so they can be compared with each
    // other without computing the links again.
    const TCalcRun run = runInOwnFolder({"batch", table, "--geodata", kGeoData, "--threads", "2", "--out",
                                         base + ".csv", "--export", base + ".geojson", "--export", base + ".kml",
                                         "--export", base + ".kmz"});
    ASSERT_EQ(run.exitStatus, 1) << "finished, the 60 GHz row in error: " << run.err;
    for (const char* extension : {".geojson", ".kml", ".kmz"}) {
        // A KMZ is the KML zipped: read with the KML driver, which finds its extended data.
        const std::string extensionText = extension;
        // GDAL's /vsizip/ prefix opens a member inside an archive, here doc.kml in the KMZ,
        // without unpacking it to disk.
        const TOgrInfo info =
            ogrInfo(extensionText == ".kmz" ? "/vsizip/" + base + extensionText + "/doc.kml" : base + extensionText);
        EXPECT_TRUE(info.clean) << extension << ":\n" << info.text;
        // Nine is the ten links less the one refused for its frequency; the field counts below
        // rest on the same number.
        EXPECT_EQ(occurrences(info.text, "LINESTRING"), 9u) << extension << ": a line per row with stations";
        // Each reader names the types its own way: the names and the values are what must agree.
        for (const char* field : {"marginDb12", "marginDb21", "rssiDbm12", "pathLengthKm", "status", "row",
                                  "frequencyGHz1"})
            EXPECT_EQ(occurrences(info.text, std::string("\n  ") + field + " ("), 9u) << extension << ": " << field;
        EXPECT_EQ(occurrences(info.text, " = ok\n"), 9u) << extension;
    }
    // The margins of the GeoJSON are those of the result table, to the digit.
    const std::vector<TCsvRecord> rows = recordsOf(readWholeText(base + ".csv"));
    const std::size_t margin12 = columnIndex(rows.front(), "marginDb12");
    const std::string geoJson = readWholeText(base + ".geojson");
    // rows[1] is the first link. Its cell is searched for as text, so a margin rounded or
    // formatted differently in the export would not be found.
    EXPECT_NE(geoJson.find("\"marginDb12\": " + rows[1].fields[margin12]), std::string::npos);
    // The table's columns of numbers are JSON numbers, its names strings.
    for (const char* column : {"latitude1", "frequencyGHz2", "availabilityPercent", "season"})
    {
        // Two counts work together: no value of the column opens with a quotation mark, and the
        // column does occur nine times. Without the second, a missing column would pass the first.
        EXPECT_EQ(occurrences(geoJson, std::string("\"") + column + "\": \""), 0u) << column << " written as text";
        EXPECT_EQ(occurrences(geoJson, std::string("\"") + column + "\": "), 9u) << column;
    }
    EXPECT_EQ(occurrences(geoJson, "\"stationName1\": \""), 9u);
    EXPECT_NE(readWholeText(base + ".kml").find("<LineStyle><color>"), std::string::npos) << "lines styled by margin";
}

TEST(BatchCommand, ExportOfAnotherFormatIsRefusedBeforeComputing) {
    // The table has a header and no rows, and the test does not ask for the terrain data, because
    // the refusal comes from the name of the export file alone.
    const TCalcRun run = runInOwnFolder(
        {"batch", writtenFile("export_bad.csv", tableOf({})), "--geodata", kGeoData, "--export", "net.tif"});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find("«--export»: «net.tif»"), std::string::npos) << run.err;
}

TEST(BatchCommand, StoppedRunKeepsWholeRowsAndResumeEndsWithTheUninterruptedFile) {
    SKIP_WITHOUT_GEODATA();
    std::vector<TInputData> links;
    for (int copy = 0; copy < 2; ++copy) std::ranges::copy(tenLinks(), std::back_inserter(links));
    const std::string table = writtenFile("interrupted_links.csv", tableOf(links));
    const std::filesystem::path folder = std::filesystem::absolute("interrupted_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string out = (folder / "results.csv").string();
    // The zone files add work to each row, and the run must still be going when the signal
    // arrives: the check below wants fewer rows than the table has.
    const std::vector<std::string> args{"batch", table, "--geodata", kGeoData, "--threads", "2", "--out", out,
                                        "--zones", "12", "--zone-grid", "129", "--export-dir",
                                        (folder / "zones").string()};
    // Both rounds use the same folder and no --resume, so the second starts anew although the
    // first left a .partial file. What is resumed after the loop is the file left by SIGTERM.
    for (const int signal : {SIGINT, SIGTERM}) {
        TBackgroundCalc calc(args, folder.string());
        ASSERT_TRUE(calc.started());
        // The progress line shows that the computing of links has begun, so the signal does not
        // fall into the reading of the table, where a stop ends in another message.
        ASSERT_TRUE(calc.waitForError("Связи: ", std::chrono::seconds(120))) << calc.err();
        EXPECT_EQ(calc.interrupt(signal), 2) << signal;
        EXPECT_NE(calc.err().find("Расчёт остановлен: записано "), std::string::npos) << calc.err();
        EXPECT_NE(calc.err().find("--resume"), std::string::npos) << calc.err();
        EXPECT_FALSE(std::filesystem::exists(out)) << "nothing under the final name";

        const std::string written = readWholeText(out + ".partial");
        EXPECT_TRUE(written.ends_with("\n")) << "no half row";
        const std::vector<TCsvRecord> rows = recordsOf(written);
        // The header alone is enough: a run stopped before its first row was written is a valid
        // outcome.
        ASSERT_GE(rows.size(), 1u);
        EXPECT_LT(rows.size(), links.size() + 1) << "stopped before the end";
        for (std::size_t k = 1; k < rows.size(); ++k) {
            EXPECT_EQ(rows[k].fields.size(), rows[0].fields.size()) << "row " << k;
            EXPECT_EQ(rows[k].fields[0], std::to_string(k + 1)) << "rows in table order";
        }
    }
    // A row cut by a killed process is dropped, then the run goes on.
    std::ofstream(out + ".partial", std::ios::binary | std::ios::app) << "21,Cut";
    std::vector<std::string> resumed = args;
    resumed.push_back("--resume");
    const TCalcRun finished = runTavCalc(resumed, folder.string());
    EXPECT_EQ(finished.exitStatus, 1) << finished.err;
    EXPECT_FALSE(std::filesystem::exists(out + ".partial"));
    // Read now, because the uninterrupted run below uses the same arguments and writes over this
    // file.
    const std::string resumedText = readWholeText(out);
    const TCalcRun uninterrupted = runTavCalc(args, folder.string());
    EXPECT_EQ(uninterrupted.exitStatus, 1) << uninterrupted.err;
    EXPECT_EQ(resumedText, readWholeText(out));
    std::filesystem::remove_all(folder);
}

// The status of a kept row is read from its own column, not from the last
// one (the warnings): kept rows that were ok are not counted as failures.
TEST(BatchCommand, ResumedRowsThatWereOkStayOk) {
    SKIP_WITHOUT_GEODATA();
    const std::string table = writtenFile("resume_ok.csv", tableOf({seaToCityLink(), seaToCityLink()}));
    const std::filesystem::path folder = std::filesystem::absolute("resume_ok_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string out = (folder / "results.csv").string();
    const std::vector<std::string> args{"batch", table, "--geodata", kGeoData, "--out", out};
    const TCalcRun whole = runTavCalc(args, folder.string());
    ASSERT_EQ(whole.exitStatus, 0) << whole.err;
    const std::string wholeText = readWholeText(out);
    // The finished file has to go: with it in place, a --resume run would report that the work is
    // done and not look at a partial one.
    std::filesystem::remove(out);
    // The inner search finds the end of the header and the outer one the end of the first row; the
    // + 1 keeps that line feed, so the partial file ends with a whole row.
    std::ofstream(out + ".partial", std::ios::binary) << wholeText.substr(0, wholeText.find('\n', wholeText.find('\n') + 1) + 1);
    std::filesystem::rename(out + ".source", out + ".partial.source");  // what a stopped run leaves

    std::vector<std::string> resumed = args;
    resumed.push_back("--resume");
    const TCalcRun finished = runTavCalc(resumed, folder.string());
    EXPECT_EQ(finished.exitStatus, 0) << finished.err;
    // The summary counts kept and newly computed rows together, so an "ok" row misread on resuming
    // would show up here and in the exit status.
    EXPECT_NE(finished.out.find("failed: 0"), std::string::npos) << finished.out;
    EXPECT_EQ(readWholeText(out), wholeText);
    std::filesystem::remove_all(folder);
}

// A row computed over a missing terrain tile says so in its row, in the
// summary ("warned") and on standard error, also when a resumed run kept it.
TEST(BatchCommand, RowsWithDataWarningsAreCountedAlsoWhenKeptByResume) {
    SKIP_WITHOUT_GEODATA();
    TInputData intoMissingTile = seaToCityLink();
    intoMissingTile.latitude = {0, 57.60, 57.62};
    intoMissingTile.longitude = {0, 11.90, 12.06};  // east of 12° E the shared folder has no terrain
    const std::string table = writtenFile("warned_links.csv", tableOf({intoMissingTile, seaToCityLink()}));
    // Both formats are tried because a kept row is read back from the file, and CSV and JSON lines
    // hold the warnings in different ways. The folder is made and removed in each round.
    for (const char* name : {"results.csv", "results.jsonl"}) {
        const std::filesystem::path folder = std::filesystem::absolute("warned_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        const std::string out = (folder / name).string();
        const std::vector<std::string> args{"batch", table, "--geodata", kGeoData, "--out", out};
        const TCalcRun whole = runTavCalc(args, folder.string());
        // A warning does not make a row fail: its results are there and the exit status stays 0.
        ASSERT_EQ(whole.exitStatus, 0) << whole.err;
        EXPECT_NE(whole.out.find("warned: 1"), std::string::npos) << name << ": " << whole.out;
        EXPECT_NE(whole.err.find("строк с предупреждениями о данных связи: 1 из 2"), std::string::npos) << whole.err;
        const std::string wholeText = readWholeText(out);
        EXPECT_NE(wholeText.find("N57E012"), std::string::npos) << name;

        // The warned row kept, the other computed again.
        std::filesystem::remove(out);
        // CSV starts with a header, so its first row ends at the second line feed; JSON lines have
        // no header, and the first line feed ends the first row.
        const std::size_t firstRowEnd = std::string(name).ends_with(".csv")
                                            ? wholeText.find('\n', wholeText.find('\n') + 1)
                                            : wholeText.find('\n');
        std::ofstream(out + ".partial", std::ios::binary) << wholeText.substr(0, firstRowEnd + 1);
        std::filesystem::rename(out + ".source", out + ".partial.source");  // what a stopped run leaves
        std::vector<std::string> resumed = args;
        resumed.push_back("--resume");
        const TCalcRun finished = runTavCalc(resumed, folder.string());
        EXPECT_EQ(finished.exitStatus, 0) << finished.err;
        // The row computed again has no warning of its own, so the count of 1 must come from the
        // row that was kept, read back from the partial file.
        EXPECT_NE(finished.out.find("warned: 1"), std::string::npos) << name << ": " << finished.out;
        EXPECT_EQ(readWholeText(out), wholeText) << name;
        std::filesystem::remove_all(folder);
    }
}

// None of the cases gets as far as needing terrain, so the current folder serves as --geodata and
// the test runs without the real tiles. Each case has one fault, so the expected message can come
// from that fault alone.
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
    // Shards count from 0, so of three the last is 2/3 and 3/3 is out of range. Relative names
    // such as absent.csv refer to the temporary folder in which runInOwnFolder() starts the
    // program, and that folder is empty.
    const TCase cases[] = {
        {{"batch", "--geodata", "."}, "Не задана таблица связей"},
        {{"batch", "absent.csv", "--geodata", "."}, "«absent.csv» не найдена"},
        {{"batch", empty, "--geodata", "."}, "пуста"},
        {{"batch", huge, "--geodata", "."}, "строка 2: запись длиннее 1 МиБ"},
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
        // Standard output stays empty on a refusal, so a caller piping the results gets neither a
        // header nor part of a table.
        EXPECT_TRUE(run.out.empty()) << c.message << ": " << run.out;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace
