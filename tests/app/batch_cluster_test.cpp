// tav-calc batch as a cluster runs it: shards share a table on one tile
// equally and merge into the file of one run; parts and OUT.partial are tied
// to the table and options they come from (an edited table is refused by
// merge and by --resume, a finished run asked to resume ends at once); one
// writer per output; merge never writes over its inputs; a stop while the
// table is read or the export written ends at once; the rows of a result
// file are bounded in length.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/calc/batch_result_rows.h"
#include "background_calc.h"
#include "calc_runner.h"
#include "core/real_geodata.h"
#include "network/csv_text.h"

namespace {

// `count` links of 2-40 km on the tile N57E011 from a fixed seed, without
// mapZoom: each loads its path's area, all of them the one tile.
// `heightM` is the antenna height of station 1.
std::string oneTileTable(int count, int heightM = 20) {
    std::string text =
        "stationName1,latitude1,longitude1,frequencyGHz1,txPowerDbm1,antennaHeightM1,antennaGainDbi1,"
        "sensitivityDbm1,stationName2,latitude2,longitude2,frequencyGHz2,txPowerDbm2,antennaHeightM2,"
        "antennaGainDbi2,sensitivityDbm2,season,polarisation,availabilityPercent\n";
    std::mt19937 random(2001);
    const auto uniform = [&random](double low, double high) {
        return low + (high - low) * static_cast<double>(random() % 100000) / 100000.0;
    };
    for (int k = 0; k < count; ++k) {
        const double lat = uniform(57.3, 57.7), lon = uniform(11.35, 11.65);
        const double dLat = uniform(-0.08, 0.08), dLon = uniform(-0.15, 0.15);
        text += csvLine({"A" + std::to_string(k), std::to_string(lat - dLat), std::to_string(lon - dLon), "5.25", "30",
                         std::to_string(heightM), "15", "-85", "B" + std::to_string(k), std::to_string(lat + dLat),
                         std::to_string(lon + dLon), "6.4", "30", "30", "15", "-85", std::to_string(k % 2),
                         k % 3 ? "V" : "H", "99.9"});
    }
    return text;
}

void writeFile(const std::string& name, const std::string& content) {
    std::ofstream(name, std::ios::binary) << content;
}

std::size_t lineCount(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

std::vector<std::string> batchArgs(const std::string& table, const std::string& out,
                                   std::vector<std::string> more = {}) {
    std::vector<std::string> args{"batch", table, "--geodata", kGeoData, "--threads", "2", "--out", out};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

std::vector<std::string> mergeArgs(const std::string& out, const std::vector<std::string>& parts) {
    std::vector<std::string> args{"merge", "--table", "links.csv", "--out", out};
    args.insert(args.end(), parts.begin(), parts.end());
    return args;
}

// Regression: a table on one block of tiles went to the first task whole;
// the others wrote a header only.
TEST(BatchCluster, OneTileTableIsSharedEquallyByFourTasksAndMergesIntoOneRun) {
    SKIP_WITHOUT_GEODATA();
    const TProcessWorkFolder ownFolder;
    writeFile("links.csv", oneTileTable(40));
    ASSERT_EQ(runTavCalc(batchArgs("links.csv", "whole.csv")).exitStatus, 0);
    std::vector<std::string> parts;
    for (int k = 0; k < 4; ++k) {
        parts.push_back("part" + std::to_string(k) + ".csv");
        const TCalcRun run = runTavCalc(batchArgs("links.csv", parts.back(), {"--shard", std::to_string(k) + "/4"}));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(lineCount(readWholeText(parts.back())), 11u) << parts.back() << ": a header and 10 rows";
    }
    const TCalcRun merged = runTavCalc(mergeArgs("merged.csv", parts));
    ASSERT_EQ(merged.exitStatus, 0) << merged.err;
    EXPECT_EQ(readWholeText("merged.csv"), readWholeText("whole.csv"));
    EXPECT_EQ(readWholeText("merged.csv.source"), readWholeText("whole.csv.source")) << "the source of one run";
}

// Regression: merge took parts of the table before an edit (old heights in
// the result, exit 0), and --resume mixed old rows with new ones.
TEST(BatchCluster, PartsAndPartialFilesOfAnotherTableOrOptionsAreRefused) {
    SKIP_WITHOUT_GEODATA();
    const TProcessWorkFolder ownFolder;
    writeFile("links.csv", oneTileTable(6));
    for (const char* shard : {"0", "1"})
        ASSERT_EQ(runTavCalc(batchArgs("links.csv", std::string("part") + shard + ".csv",
                                       {"--shard", std::string(shard) + "/2"}))
                      .exitStatus,
                  0);
    ASSERT_EQ(runTavCalc(batchArgs("links.csv", "whole.csv")).exitStatus, 0);
    const std::string wholeText = readWholeText("whole.csv");
    // A stopped run: the header and two rows, with the source of the run.
    const auto stoppedRun = [&wholeText] {
        std::size_t end = 0;
        for (int line = 0; line < 3; ++line) end = wholeText.find('\n', end) + 1;
        writeFile("resumed.csv.partial", wholeText.substr(0, end));
        std::filesystem::copy_file("whole.csv.source", "resumed.csv.partial.source",
                                   std::filesystem::copy_options::overwrite_existing);
    };
    ASSERT_EQ(runTavCalc(batchArgs("links.csv", "margins0.jsonl", {"--shard", "0/2", "--margins"})).exitStatus, 0);
    ASSERT_EQ(runTavCalc(batchArgs("links.csv", "margins1.jsonl", {"--shard", "1/2"})).exitStatus, 0);
    writeFile("unsourced.csv", readWholeText("part1.csv"));

    struct TCase {
        const char* what;
        std::string table;  // links.csv holds it for the run
        std::vector<std::string> args;
        std::string message;
    };
    const std::string edited = oneTileTable(6, 30);  // every height of station 1 + 10 m
    const TCase cases[] = {
        {"merge after an edit", edited, mergeArgs("merged.csv", {"part0.csv", "part1.csv"}),
         "Часть «part0.csv» — не от этого расчёта: таблица связей изменилась"},
        {"resume after an edit", edited, batchArgs("links.csv", "resumed.csv", {"--resume"}),
         "«resumed.csv.partial» — не от этого расчёта: таблица связей изменилась"},
        {"resume as another shard", oneTileTable(6), batchArgs("links.csv", "resumed.csv", {"--resume", "--shard", "1/2"}),
         "другая доля «--shard» (было: «0/1», сейчас: «1/2»)"},
        {"merge of parts with other options", oneTileTable(6), mergeArgs("merged.jsonl", {"margins0.jsonl", "margins1.jsonl"}),
         "Часть «margins1.jsonl» — не от этого расчёта: другие параметры расчёта (было: «zones=- margins=no», "
         "сейчас: «zones=- margins=yes»)"},
        {"merge of a part that says nothing of its source", oneTileTable(6),
         mergeArgs("merged.csv", {"part0.csv", "unsourced.csv"}), "нет файла «unsourced.csv.source»"},
    };
    for (const TCase& c : cases) {
        writeFile("links.csv", c.table);
        stoppedRun();
        const std::string partial = readWholeText("resumed.csv.partial");
        const TCalcRun run = runTavCalc(c.args);
        EXPECT_EQ(run.exitStatus, 2) << c.what;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
        EXPECT_FALSE(std::filesystem::exists("merged.csv") || std::filesystem::exists("merged.jsonl")) << c.what;
        EXPECT_FALSE(std::filesystem::exists("resumed.csv")) << c.what;
        EXPECT_EQ(readWholeText("resumed.csv.partial"), partial) << c.what << ": the kept rows untouched";
    }
    // The same table and options: resumed into the file of one run.
    writeFile("links.csv", oneTileTable(6));
    const TCalcRun resumed = runTavCalc(batchArgs("links.csv", "resumed.csv", {"--resume"}));
    EXPECT_EQ(resumed.exitStatus, 0) << resumed.err;
    EXPECT_EQ(readWholeText("resumed.csv"), wholeText);
}

// Regression: a requeued task whose output was finished computed it all again.
TEST(BatchCluster, FinishedRunAskedToResumeEndsAtOnceAfterCheckingItsTable) {
    SKIP_WITHOUT_GEODATA();
    const TProcessWorkFolder ownFolder;
    writeFile("links.csv", oneTileTable(4));
    ASSERT_EQ(runTavCalc(batchArgs("links.csv", "out.csv")).exitStatus, 0);
    const std::string finished = readWholeText("out.csv");
    const auto written = std::filesystem::last_write_time("out.csv");
    const TCalcRun again = runTavCalc(batchArgs("links.csv", "out.csv", {"--resume"}));
    EXPECT_EQ(again.exitStatus, 0) << again.err;
    EXPECT_NE(again.err.find("«out.csv» уже посчитан целиком"), std::string::npos) << again.err;
    EXPECT_EQ(again.err.find("Связи:"), std::string::npos) << "nothing computed: " << again.err;
    EXPECT_EQ(std::filesystem::last_write_time("out.csv"), written);

    writeFile("links.csv", oneTileTable(4, 30));
    const TCalcRun edited = runTavCalc(batchArgs("links.csv", "out.csv", {"--resume"}));
    EXPECT_EQ(edited.exitStatus, 2);
    EXPECT_NE(edited.err.find("таблица связей изменилась"), std::string::npos) << edited.err;
    EXPECT_EQ(readWholeText("out.csv"), finished);
}

// Regression: two --resume runs on one output both wrote it (rows repeated
// and out of order, exit 0).
TEST(BatchCluster, SecondWriterIsRefusedAtOnceWhileTheFirstFinishesWithTheRightRows) {
    SKIP_WITHOUT_GEODATA();
    const TProcessWorkFolder ownFolder;
    writeFile("links.csv", oneTileTable(3000));
    const std::vector<std::string> args = batchArgs("links.csv", "out.csv", {"--resume"});
    TBackgroundCalc first(args);
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(first.waitForError("Чтение таблицы", std::chrono::seconds(60))) << first.err();
    // Held still with its lock, so that the second run surely comes while it writes.
    kill(first.pid(), SIGSTOP);
    const auto start = std::chrono::steady_clock::now();
    const TCalcRun second = runTavCalc(args);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "refused at once";
    EXPECT_EQ(second.exitStatus, 2);
    EXPECT_NE(second.err.find("«out.csv» уже пишет другой расчёт («процесс " + std::to_string(first.pid())),
              std::string::npos)
        << second.err;
    const TCalcRun merge = runTavCalc(mergeArgs("out.csv", {"absent.csv"}));
    EXPECT_EQ(merge.exitStatus, 2);
    EXPECT_NE(merge.err.find("уже пишет другой расчёт"), std::string::npos) << merge.err;
    kill(first.pid(), SIGCONT);

    EXPECT_EQ(first.wait(), 0) << first.err();
    const std::vector<TCsvRecord> rows = [] {
        std::string error;
        return parseCsv(readWholeText("out.csv"), error).value_or(std::vector<TCsvRecord>{});
    }();
    ASSERT_EQ(rows.size(), 3001u);
    for (std::size_t k = 1; k < rows.size(); ++k) EXPECT_EQ(rows[k].fields[0], std::to_string(k + 1));
    EXPECT_FALSE(std::filesystem::exists("out.csv.lock")) << "the lock file goes with its run";
}

// Regression: merge --out onto the table or a part replaced it with results.
TEST(BatchCluster, MergeOntoTheTableOrAPartIsRefusedWithTheFileUnchanged) {
    SKIP_WITHOUT_GEODATA();
    const TProcessWorkFolder ownFolder;
    writeFile("links.csv", oneTileTable(2));
    ASSERT_EQ(runTavCalc(batchArgs("links.csv", "part.csv")).exitStatus, 0);
    std::filesystem::create_hard_link("part.csv", "same_part.csv");
    struct TCase {
        std::string out, file, message;
    };
    const TCase cases[] = {
        {"./links.csv", "links.csv", "«./links.csv» — это сама таблица связей"},
        {"part.csv", "part.csv", "«part.csv» — это часть «part.csv»"},
        {"same_part.csv", "part.csv", "«same_part.csv» — это часть «part.csv»"},
    };
    for (const TCase& c : cases) {
        const std::string before = readWholeText(c.file);
        const TCalcRun run = runTavCalc(mergeArgs(c.out, {"part.csv"}));
        EXPECT_EQ(run.exitStatus, 2) << c.out;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(readWholeText(c.file), before) << c.out;
    }
}

// Regression: Ctrl-C or SIGTERM while a long table was first read ended the
// process by the signal, with no message. (How soon it ends is a figure of
// the README, not of a test: a sanitised build is several times slower.)
TEST(BatchCluster, StopWhileTheTableIsReadEndsTheRunWithAMessage) {
    SKIP_WITHOUT_GEODATA();
    const TProcessWorkFolder ownFolder;
    {
        const std::string rows = oneTileTable(1000);
        const std::string body = rows.substr(rows.find('\n') + 1);
        std::ofstream table("long.csv", std::ios::binary);
        table << rows.substr(0, rows.find('\n') + 1);
        for (int copy = 0; copy < 400; ++copy) table << body;  // 400,000 rows
    }
    for (const int signal : {SIGINT, SIGTERM}) {
        TBackgroundCalc calc(batchArgs("long.csv", "out.csv"));
        ASSERT_TRUE(calc.started());
        ASSERT_TRUE(calc.waitForError("Чтение таблицы", std::chrono::seconds(30))) << calc.err();
        EXPECT_EQ(calc.interrupt(signal), 2) << signal;
        const std::string err = calc.err();
        EXPECT_NE(err.find("Остановлено при чтении"), std::string::npos) << err;
        EXPECT_NE(err.find("«long.csv»"), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists("out.csv"));
    }
}

// Regression: SIGTERM while the files of --export were written finished them
// (a KMZ still running 30 s later), exit status 0.
TEST(BatchCluster, StopWhileExportingEndsTheRunKeepingTheResult) {
    SKIP_WITHOUT_GEODATA();
    const TProcessWorkFolder ownFolder;
    writeFile("links.csv", oneTileTable(20000));
    for (const int signal : {SIGINT, SIGTERM}) {
        TBackgroundCalc calc(batchArgs("links.csv", "out.csv", {"--export", "net.kml", "--export", "net.kmz"}));
        ASSERT_TRUE(calc.started());
        ASSERT_TRUE(calc.waitForError("Связи: 20000 из 20000", std::chrono::seconds(300))) << calc.err();
        EXPECT_EQ(calc.interrupt(signal), 2) << signal;
        const std::string err = calc.err();
        EXPECT_NE(err.find("остановлена; файл не записан"), std::string::npos) << err;
        EXPECT_NE(err.find("Результаты расчёта целиком в «out.csv»"), std::string::npos) << err;
        EXPECT_EQ(lineCount(readWholeText("out.csv")), 20001u) << "the finished result kept";
        EXPECT_FALSE(std::filesystem::exists("net.kmz")) << "no half-written export";
        for (const auto& entry : std::filesystem::directory_iterator("."))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".net.")) << entry.path() << " left behind";
        std::filesystem::remove("net.kml");
    }
}

// Regression: a JSON-lines file with a huge last line took memory by its length.
TEST(BatchCluster, ResultRowLongerThanTheBoundEndsTheWholeRowsAsACutRowDoes) {
    const TProcessWorkFolder ownFolder;
    const std::string row = "{\"row\": 2, \"status\": \"ok\", \"warnings\": []}\n";
    for (const bool lineFeed : {false, true}) {
        writeFile("tail.jsonl", row + std::string(2u << 20, 'x') + (lineFeed ? "\n" : "") + row);
        TResultRowReader reader("tail.jsonl", TResultLayout{TBatchFormat::jsonLines, {}, {}});
        const std::optional<TResultRecord> first = reader.next();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->line, 2);
        EXPECT_FALSE(reader.next());
        EXPECT_TRUE(reader.cut());
        EXPECT_EQ(reader.wholeBytes(), row.size());
    }
}

}  // namespace
